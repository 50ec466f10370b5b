-- A feed of 100 entries of two kinds in a super list: a chapter heading every fifth entry, rows between. Each kind
-- has its own template, whose layout element gives its height; only the entries in view have objects.
local Panel = require("Screens.Panel")

local SuperList = {}

local kEntries = 100

local function Kind(index)
    return index % 5 == 0 and "Header" or "Row"
end

local CellText = Panel.CellText

local function Refresh(index, node, kind)
    if kind == "Header" then
        local chapter = math.floor(index / 5) + 1
        CellText(node, "Title").text = "第 " .. chapter .. " 章 · Chapter " .. chapter
        CellText(node, "Note").text = "Entries " .. (index + 2) .. " to " .. (index + 5)
    else
        CellText(node, "Text").text = "旅人 " .. ((index * 7919) % 1000) .. " · entry " .. (index + 1)
        CellText(node, "Score").text = tostring((kEntries - index) * 10)
    end
end

function SuperList.Open(done)
    Panel.Load("SuperListPanel", done, function(prefab, parts)
        local feed = parts:GetComponent("Feed", typeof("SuperListViewVertical"))
        -- A second Init keeps the first callbacks, so a reopened panel fills as before.
        feed:Init(Refresh, Kind, nil)
        feed:LoadData(kEntries, 0)
        parts:GetComponent("Top", typeof("IButton")).clickCallBack = function(object)
            feed:SrollToIndex(0, 2000)
        end
    end)
end

return SuperList
