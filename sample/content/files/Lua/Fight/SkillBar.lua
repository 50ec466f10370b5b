-- The dungeon's skill bar: a button for each of the player's skills. A touch asks the server to cast it; the server
-- picks the foe nearest to the player and announces the result, which the client shows as any cast of the player.
local Codec = require("Net.Codec")

local SkillBar = {}

local ids = {
    castSkill = 0xf11a,     -- pt_cast_shenqi_skill_f11a: the skill, its target and its point
}
local kDungeon = 2001
local kLayer = "Main"

-- In the order of the bar's buttons, which are named after them.
SkillBar.skills = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008}
SkillBar.casts = 0

local panel = nil
-- Whether the bar should show: the scene may change while the panel loads.
local wanted = false
local loading = false

-- No target and no point: the server chooses.
function SkillBar.Cast(skill)
    SkillBar.casts = SkillBar.casts + 1
    local payload = Codec.Writer():U64(skill):U64(0):F32(0):F32(0):F32(0)
    NetMsgMng.SendLuaMsg(Codec.Encode(ids.castSkill, 0, payload))
end

local function Close()
    if panel then
        UIManager.RemoveUI(kLayer, panel)
        panel = nil
    end
end

local function OnPanelLoaded(prefab)
    loading = false
    panel = prefab
    if not wanted then
        Close()
        return
    end
    local ui = prefab.gameObject:GetComponent("UIComponent")
    for _, skill in ipairs(SkillBar.skills) do
        local button = ui:GetComponent("Skill" .. skill, typeof("IButton"))
        button.clickCallBack = function(object)
            SkillBar.Cast(skill)
        end
    end
end

function SkillBar.Open()
    wanted = true
    if panel or loading then
        return
    end
    loading = true
    UIManager.LoadUIAsync("SkillBar", kLayer, 1, OnPanelLoaded)
end

function SkillBar.Close()
    wanted = false
    Close()
end

-- The bar belongs to the dungeon; every other scene closes it.
function SkillBar.OnSceneLoaded(sceneId)
    if sceneId == kDungeon then
        SkillBar.Open()
    else
        SkillBar.Close()
    end
end

return SkillBar
