-- The bag, the ranking and the wheel: the sample's screens of recycled lists.
local Panel = require("Screens.Panel")

local Lists = {}

local kBagItems = 40
local kRankingRows = 100000
local itemNames = {"药水", "Rune", "宝石", "Ember", "卷轴", "Crystal", "钥匙", "Bark"}

local CellText = Panel.CellText

-- A grid of five columns; each cell is the package "BagCell" and names its item.
function Lists.OpenBag(done)
    Panel.Load("BagPanel", done, function(prefab, parts)
        local grid = parts:GetComponent("Grid", typeof("GridView"))
        UtilsExport.LoadGridViewTemplate("BagCell", grid)
        grid.onCellUIRefresh = function(index, node, isCreate)
            CellText(node, "Label").text = itemNames[index % #itemNames + 1] .. " ×" .. (index + 1)
        end
        grid:LoadData(kBagItems)
    end)
end

-- One list of 100,000 rows: only the rows in view have objects.
function Lists.OpenRanking(done)
    Panel.Load("RankingPanel", done, function(prefab, parts)
        local list = parts:GetComponent("List", typeof("ListView"))
        list.onCellUIRefresh = function(index, node, isCreate)
            CellText(node, "Rank").text = "No. " .. (index + 1)
            CellText(node, "Name").text = "旅人 " .. ((index * 7919) % 100000)
            CellText(node, "Score").text = tostring(kRankingRows - index)
        end
        list:LoadData(kRankingRows)
    end)
end

-- Eight prizes round a wheel that the button spins, and four cards on a turning menu.
function Lists.OpenWheel(done)
    Panel.Load("WheelPanel", done, function(prefab, parts)
        local wheel = parts:GetComponent("Wheel", typeof("SpinWheel1"))
        local menu = parts:GetComponent("Menu", typeof("Rotate3DMenu"))
        local button = parts:GetComponent("Spin", typeof("IButton"))
        Lists.won = nil
        button.clickCallBack = function(object)
            local prize = math.random(0, 7)
            wheel:PlayAnim(prize, function()
                Lists.won = prize
                menu:SetIndex(prize % 4, true)
            end)
        end
    end)
end

-- Letters of two heights in a table, and news of headings and lines in a table of two kinds.
function Lists.OpenMail(done)
    Panel.Load("MailPanel", done, function(prefab, parts)
        local letters = parts:GetComponent("Letters", typeof("TableView"))
        letters.onCellUIRefresh = function(index, node)
            CellText(node, "From").text = "旅人 " .. (index + 1)
            CellText(node, "Subject").text = index % 3 == 0 and "A long letter about the island" or "Hello"
            return index % 3 == 0 and 110 or 80
        end
        letters:LoadData(200)
        local news = parts:GetComponent("News", typeof("SuperTableView"))
        news.getCellType = function(index)
            return index % 5 == 0 and "Heading" or "Line"
        end
        news.onCellUIRefresh = function(index, node, kind)
            if kind == "Heading" then
                CellText(node, "Text").text = "第 " .. (math.floor(index / 5) + 1) .. " 期 · Issue " .. (math.floor(index / 5) + 1)
                return 50
            end
            CellText(node, "Text").text = "News line " .. index
            return 36
        end
        news:LoadData(100)
    end)
end

return Lists
