-- The client runs this file, looks up the functions below once, and then calls Main.
local taps = 0

local function OnPanelLoaded(prefab)
    local ui = prefab.gameObject:GetComponent("UIComponent")
    local greeting = ui:GetComponent("Greeting", typeof("Text"))
    local button = ui:GetComponent("Button", typeof("IButton"))
    button.clickCallBack = function(object)
        taps = taps + 1
        greeting.text = "Tapped " .. taps
        print("Hello: " .. greeting.text)
    end
    print("Hello: the panel is open")
end

function Main()
    GameCenter.instance:DestroyGameInitUI()
    UIManager.LoadUIAsync("HelloPanel", "Normal", 1, OnPanelLoaded)
end

-- This game has no server and no fights, so it leaves these empty; without them the log warns of each.
function OnReceiveProcMsg(body) end
function OnNetConnectStateChange(connected) end
function OnNetReConnectStateChange(reconnecting) end
function OnNetReconnecting(kind) end
function OnSceneStartLoad(sceneId) end
function OnSceneLoaded() end
function OnObjUseSkill(objectId, position) end
function OnObjMobUseSkill(skillId) end
function OnApplicationFocus(focus) end
function OnApplicationPause(pause) end
