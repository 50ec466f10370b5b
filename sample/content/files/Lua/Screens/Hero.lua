-- The hero screen: the hero's model turns under the finger and waves when tapped.
local Panel = require("Screens.Panel")

local Hero = {}

local kSpecialModel = 2     -- UIModel3D.ModelType of a model that only previews show
local kHeroModel = 1        -- its row in Config/3DModel
local kWaveFrame = 15       -- the frame of "waiting" at which the hand is highest
local kWaveEnd = 66         -- and the frame near its end, where he stands still again

Hero.waves = 0

Panel.Screen(Hero, "HeroPanel", function(prefab, parts)
    Hero.waves = 0
    parts:GetComponent("Level", typeof("Text")).text = "等级 · Level 12"
    local waves = parts:GetComponent("Waves", typeof("Text"))
    waves.text = ""
    local model = parts:GetComponent("Model", typeof("UIModel3D"))
    model.ModelType = kSpecialModel
    model.ConfigID = kHeroModel
    model:PlayAnim("idle1", 0.1, false)
    -- A star hangs at his chest; it waits for the model like the clip does.
    model:PlayBoneEffect("hitPoint", "e_star", 1)
    -- A drag turns the model by itself; only a tap that did not turn it comes here.
    model.onClickCallBack = function(object)
        model:PlayAnim("waiting", 0.1, true)
    end
    -- The wave loops; each one is counted, and he goes back to standing before the next.
    model:AddAnimEvent("waiting", kWaveFrame, function()
        Hero.waves = Hero.waves + 1
        waves.text = "挥手 · Waves " .. Hero.waves
    end, false)
    model:AddAnimEvent("waiting", kWaveEnd, function() model:PlayAnim("idle1", 0.2, false) end, false)
    Hero.beaten = false
    parts:GetComponent("Badge", typeof("UITweenerSequence")).completeAction = function() Hero.beaten = true end
end)

return Hero
