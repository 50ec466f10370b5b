-- The sample game's scripts begin here. The client runs this file, looks up the functions below once, and calls Main.
local Codec = require("Net.Codec")
local Login = require("Login.Login")
local Scene = require("Scene.Scene")
local Version = require("Version")

-- The screens of lists, which the game opens from its menus.
Lists = require("Screens.Lists")

-- Whether the client is between losing the connection and having its scene back.
local reconnecting = false

function Main()
    print("Mirel sample, content " .. Version.text)
    Login.Start()
end

function OnReceiveProcMsg(body)
    -- Each part reads the body with a reader of its own.
    local id, _, reader = Codec.Decode(body)
    Login.Receive(id, reader)
    Scene.Receive(id, select(3, Codec.Decode(body)))
end

function OnNetConnectStateChange(connected)
    print("Mirel sample: connected " .. tostring(connected))
    -- A reconnection signs in again through OnNetReconnecting.
    if not reconnecting then
        Login.OnConnectStateChange(connected)
    end
end

function OnNetReConnectStateChange(active)
    print("Mirel sample: reconnection " .. tostring(active))
    reconnecting = active
    Login.SetStatus(active and "Reconnecting…" or "")
end

-- 1: connect now; 2: connected again; 3: another 30 seconds have passed.
function OnNetReconnecting(kind)
    print("Mirel sample: reconnecting, " .. tostring(kind))
    if kind == 1 then
        Login.Reconnect()
    elseif kind == 2 then
        Scene.AskToBePutBack()
    elseif kind == 3 then
        print("Mirel sample: the server has not come back for another 30 seconds")
    end
end

function OnApplicationFocus(focus) end
function OnApplicationPause(paused) end
function OnSceneStartLoad(sceneId)
    print("Mirel sample: scene " .. tostring(sceneId) .. " starts loading")
end
function OnSceneLoaded()
    print("Mirel sample: the scene has loaded")
    Scene.OnSceneLoaded()
end
function OnObjUseSkill(id, position) end
function OnObjMobUseSkill(skillId) end
function OnLevelWasLoaded(index, name)
    print("Mirel sample: level " .. tostring(name) .. " loaded")
    Login.OnLevelLoaded(name)
end

function OnApplicationQuit()
    print("Mirel sample: goodbye")
end
