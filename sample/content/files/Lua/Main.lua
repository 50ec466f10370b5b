-- The sample game's scripts begin here. The client runs this file, looks up the functions below once, and calls Main.
local Codec = require("Net.Codec")
local Login = require("Login.Login")
local Scene = require("Scene.Scene")
local SkillBar = require("Fight.SkillBar")
local Version = require("Version")

-- The stage modes; the city's menu opens them through Modes.MainLine(), Modes.Unlimited() and Modes.Dungeon().
Modes = require("Modes.Modes")
-- The scripts' side of the heroes: which skills each of the squad fights with.
HeroMgr = require("Modes.HeroMgr")

-- The screens of lists, which the game opens from its menus.
Lists = require("Screens.Lists")
-- The screens of the hero, the tabs, the slots and the tutorial, and the city's menu, which opens every screen.
Hero = require("Screens.Hero")
Tabs = require("Screens.Tabs")
Slots = require("Screens.Slots")
Guide = require("Screens.Guide")
-- The super list, the chat and the graphic effects.
Chat = require("Screens.Chat")
SuperList = require("Screens.SuperList")
Effects = require("Screens.Effects")
Menu = require("Screens.Menu")

-- Whether the client is between losing the connection and having its scene back.
local reconnecting = false

function Main()
    print("Mirel sample, content " .. Version.text)
    Modes.Install()
    Login.Start()
end

function OnReceiveProcMsg(body)
    -- Each part reads the body with a reader of its own.
    local id, _, reader = Codec.Decode(body)
    Chat.Receive(id, select(3, Codec.Decode(body)))
    Login.Receive(id, reader)
    Scene.Receive(id, select(3, Codec.Decode(body)))
    Modes.Receive(id, select(3, Codec.Decode(body)))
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
    if sceneId ~= Scene.kCity then Menu.Hide() end
    Modes.CloseResult()
end
function OnSceneLoaded()
    print("Mirel sample: the scene has loaded")
    -- The city's own stage loads the city a second time; its screen comes with that load.
    local inCity = Scene.inCity
    Scene.OnSceneLoaded()
    if inCity and Scene.inCity then Menu.Show() end
    SkillBar.OnSceneLoaded(Scene.ordered)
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
