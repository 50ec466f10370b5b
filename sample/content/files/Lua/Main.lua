-- The sample game's scripts begin here. The client runs this file, looks up the functions below once, and calls Main.
local Login = require("Login.Login")
local Version = require("Version")

-- The screens of lists, which the game opens from its menus.
Lists = require("Screens.Lists")

function Main()
    print("Mirel sample, content " .. Version.text)
    Login.Start()
end

function OnReceiveProcMsg(body)
    Login.Receive(body)
end

function OnNetConnectStateChange(connected)
    Login.OnConnectStateChange(connected)
end

function OnNetReConnectStateChange(reconnecting)
    Login.SetStatus(reconnecting and "Reconnecting…" or "")
end

-- 1: connect now; 2: connected again; 3: another 30 seconds have passed.
function OnNetReconnecting(kind)
    if kind == 1 then
        Login.Connect()
    end
end

function OnApplicationFocus(focus) end
function OnApplicationPause(paused) end
function OnSceneStartLoad(sceneId) end
function OnSceneLoaded() end
function OnObjUseSkill(id, position) end
function OnObjMobUseSkill(skillId) end
function OnLevelWasLoaded(index, name) end

function OnApplicationQuit()
    print("Mirel sample: goodbye")
end
