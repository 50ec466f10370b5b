-- The bag, the ranking and the wheel: the sample's screens of recycled lists.
local Lists = {}

local kBagItems = 40
local kRankingRows = 100000
local itemNames = {"药水", "Rune", "宝石", "Ember", "卷轴", "Crystal", "钥匙", "Bark"}

local function Parts(prefab)
    return prefab.gameObject:GetComponent("UIComponent")
end

local function CellText(node, name)
    return node:GetComponent("UIComponent"):GetComponent(name, typeof("Text"))
end

-- A grid of five columns; each cell is the package "BagCell" and names its item.
function Lists.OpenBag(done)
    UIManager.LoadUIAsync("BagPanel", "Normal", 1, function(prefab)
        local grid = Parts(prefab):GetComponent("Grid", typeof("GridView"))
        UtilsExport.LoadGridViewTemplate("BagCell", grid)
        grid.onCellUIRefresh = function(index, node, isCreate)
            CellText(node, "Label").text = itemNames[index % #itemNames + 1] .. " ×" .. (index + 1)
        end
        grid:LoadData(kBagItems)
        if done then done(prefab) end
    end)
end

-- One list of 100,000 rows: only the rows in view have objects.
function Lists.OpenRanking(done)
    UIManager.LoadUIAsync("RankingPanel", "Normal", 1, function(prefab)
        local list = Parts(prefab):GetComponent("List", typeof("ListView"))
        list.onCellUIRefresh = function(index, node, isCreate)
            CellText(node, "Rank").text = "No. " .. (index + 1)
            CellText(node, "Name").text = "旅人 " .. ((index * 7919) % 100000)
            CellText(node, "Score").text = tostring(kRankingRows - index)
        end
        list:LoadData(kRankingRows)
        if done then done(prefab) end
    end)
end

-- Eight prizes round a wheel that the button spins, and four cards on a turning menu.
function Lists.OpenWheel(done)
    UIManager.LoadUIAsync("WheelPanel", "Normal", 1, function(prefab)
        local parts = Parts(prefab)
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
        if done then done(prefab) end
    end)
end

return Lists
