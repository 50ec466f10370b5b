-- The heroes of the sample's squad: the skills that each fights with. The client asks for them by the hero's item or
-- kind and its level; the first is the normal attack.
local HeroMgr = {}

-- Item ids of the squad and their kinds (rows of "Config/Entourage") fight with these skills.
local skillsOf = {
    [101] = {1001},
    [102] = {1001},
    [103] = {1001},
    [1] = {1001},
    [2] = {1001},
    [3] = {1001},
}

function HeroMgr.GetFightHeroSkillCfg(id, level)
    return skillsOf[tonumber(id)] or {1001}
end

return HeroMgr
