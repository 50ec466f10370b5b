-- One screen with each of the UI's graphic effects on a tile of its own. Most run by themselves; the scripts draw the
-- zigzag, lock a button, start the typewriter and answer the rich text's link.
local Panel = require("Screens.Panel")

local Effects = {}

local kStory = "从前有座山 · Long ago"

local function Zigzag(lines)
    local points = {}
    local x, y = -110, -30
    for i = 1, 6 do
        local nextX, nextY = x + 40, (i % 2 == 1) and 30 or -30
        points[i] = {from = Vector2.New(x, y), to = Vector2.New(nextX, nextY), type = (i - 1) % 3 + 1}
        x, y = nextX, nextY
    end
    lines:SetLinePoints(points)
end

function Effects.Open(done)
    Panel.Load("EffectsPanel", done, function(prefab, parts)
        local status = parts:GetComponent("Status", typeof("Text"))
        status.text = ""
        -- A button that cannot be pressed greys out with all that it holds.
        parts:GetComponent("Locked", typeof("IButton")).enabled = false
        Zigzag(parts:GetComponent("Lines", typeof("GraphicDrawer")))
        parts:GetComponent("Story", typeof("TypewriterEffect")):Play(kStory, function()
            status.text = "讲完了 · The story is told."
        end)
        parts:GetComponent("Coin", typeof("RichText")).onHrefClick = function(argument)
            status.text = "链接 Link: " .. argument
        end
    end)
end

return Effects
