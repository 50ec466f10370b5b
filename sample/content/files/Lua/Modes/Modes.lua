-- The stage modes as the sample plays them. Each mode has an opener that asks the server for its scene; the server
-- then leads the party. The root calls back when a wave is down and when a stage ends: the scripts put the main
-- player at the result's place and show the result.
local Codec = require("Net.Codec")

local Modes = {}

local scenes = {city = 1001, dungeon = 2001, mainLine = 3001, unlimited = 3002}
local ids = {
    fly = 0xd320,               -- pt_req_fly_planes_d320: asks the server for a scene
    mainResult = 0xf086,        -- pt_main_scene_result_f086: the main line's result
    unlimitedResult = 0xf153,   -- pt_single_boss_result_f153: the unlimited mode's result
}
-- What the last results said, and how often the callbacks ran; the result panel shows the last.
Modes.wavesDown = 0
Modes.mainResults = 0
Modes.unlimitedResults = 0
Modes.lastResult = nil

local panel = nil
local pending = nil

local function Fly(scene)
    print("Mirel sample: asking for scene " .. scene)
    NetMsgMng.SendLuaMsg(Codec.Encode(ids.fly, 0, Codec.Writer():U32(scene)))
end

function Modes.MainLine() Fly(scenes.mainLine) end
function Modes.Unlimited() Fly(scenes.unlimited) end
function Modes.Dungeon() Fly(scenes.dungeon) end
function Modes.City() Fly(scenes.city) end

local function Fill(prefab, result)
    local ui = prefab.gameObject:GetComponent("UIComponent")
    ui:GetComponent("Title", typeof("Text")).text = result.title
    ui:GetComponent("Detail", typeof("Text")).text = result.detail
end

local function ShowResult(title, detail)
    Modes.lastResult = {title = title, detail = detail}
    print("Mirel sample: " .. title .. " - " .. detail)
    if panel and not isnull(panel) then
        Fill(panel, Modes.lastResult)
        return
    end
    if pending then
        return
    end
    pending = true
    UIManager.LoadUIAsync("ResultPanel", "Top", 1, function(prefab)
        pending = nil
        panel = prefab
        Fill(prefab, Modes.lastResult)
    end)
end

-- The result stays up until the party has fought again or leaves the scene.
function Modes.CloseResult()
    if panel and not isnull(panel) then
        UIManager.RemoveUI("Top", panel)
    end
    panel = nil
end

local function OnWaveDown()
    Modes.CloseResult()
    Modes.wavesDown = Modes.wavesDown + 1
    print("Mirel sample: wave down, " .. Modes.wavesDown .. " so far")
end

local function OnMainResult()
    Modes.mainResults = Modes.mainResults + 1
    GameCenter.instance:SetMainBatterPlayerFSMState()
    ShowResult("Victory", Modes.mainReward and ("Reward " .. Modes.mainReward) or "Emberpath cleared")
end

local function OnUnlimitedResult()
    Modes.unlimitedResults = Modes.unlimitedResults + 1
    GameCenter.instance:SetMainBatterPlayerFSMState()
    ShowResult("Warden down", "Back to the camp fire")
end

-- Sets the root's callbacks; the main line then fights its boss by itself once the waves are through.
function Modes.Install()
    local root = GameCenter.instance
    root.onMonsterWaveAllDead = OnWaveDown
    root.onMainSceneResult = OnMainResult
    root.onUnLimitResult = OnUnlimitedResult
    root:SetIsAutoBoss(true)
end

local handlers = {
    [ids.mainResult] = function(reader)
        reader:U32()                   -- result
        reader:U32()                   -- scene_change
        reader:U32()                   -- scene_lev
        reader:U8()                    -- is_timer
        for _ = 1, 6 do reader:F32() end
        local rewards = reader:List(function(item) return {id = item:U64(), count = item:U32(), star = item:U32()} end)
        Modes.mainReward = rewards[1] and (rewards[1].count .. " × item " .. rewards[1].id) or nil
    end,
}

function Modes.Receive(id, reader)
    local handler = handlers[id]
    if handler then
        handler(reader)
    end
end

return Modes
