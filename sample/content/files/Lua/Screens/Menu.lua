-- The city's menu: a button on the city's screen opens a list of every screen of the sample. One screen is open at
-- a time; choosing another closes the one before.
local Panel = require("Screens.Panel")

local Menu = {}

-- The screens of other parts of the game come with their own globals, which may be absent.
local function Entries()
    local entries = {
        {"背包 · Bag", function(done) Lists.OpenBag(done) end},
        {"排行 · Ranking", function(done) Lists.OpenRanking(done) end},
        {"转盘 · Wheel", function(done) Lists.OpenWheel(done) end},
        {"邮件 · Mail", function(done) Lists.OpenMail(done) end},
        -- These close themselves, with what they opened beside them.
        {"英雄 · Hero", function(done) Hero.Open(done) end, function() Hero.Close() end},
        {"页签 · Tabs", function(done) Tabs.Open(done) end, function() Tabs.Close() end},
        {"背包格 · Slots", function(done) Slots.Open(done) end, function() Slots.Close() end},
        {"引导 · Guide", function(done) Guide.Open(done) end, function() Guide.Close() end},
    }
    local function Add(name, open)
        entries[#entries + 1] = {name, open}
    end
    if Chat then Add("聊天 · Chat", function(done) Chat.Open(done) end) end
    if SuperList then Add("列表 · Super list", function(done) SuperList.Open(done) end) end
    if Effects then Add("特效 · Effects", function(done) Effects.Open(done) end) end
    if Modes then
        if Modes.MainLine then Add("主线 · Main line", function(done) Modes.MainLine(done) end) end
        if Modes.Unlimited then Add("无尽 · Unlimited", function(done) Modes.Unlimited(done) end) end
        if Modes.Dungeon then Add("副本 · Dungeon", function(done) Modes.Dungeon(done) end) end
    end
    return entries
end

Menu.city = nil       -- the city's screen, while the city stands
Menu.list = nil       -- the menu's panel, while it is open
Menu.screen = nil     -- the screen that the menu opened last
Menu.close = nil      -- and how it closes, when it knows that itself
Menu.names = {}       -- the entries' names, in the order of the list

local function Shown(prefab)
    return Panel.Alive(prefab) and prefab.gameObject.activeInHierarchy
end

-- Loads the panel `name` into the layer "Pop" unless Menu[key] holds it already or is loading it (false), keeps it
-- there and hands its parts to `fill`. One that was closed while it loaded goes again at once.
local function LoadOnce(key, name, order, fill)
    if Menu[key] ~= nil then return end
    Menu[key] = false
    UIManager.LoadUIAsync(name, "Pop", order, function(prefab)
        if Menu[key] ~= false then
            UIManager.RemoveUI("Pop", prefab)
            return
        end
        Menu[key] = prefab
        fill(Panel.Parts(prefab))
    end)
end

function Menu.CloseScreen()
    -- A screen that closed itself is parked in the cache; removing it again changes nothing.
    if Menu.close then
        Menu.close()
    elseif Shown(Menu.screen) then
        UIManager.RemoveUI("Normal", Menu.screen)
    end
    Menu.screen = nil
    Menu.close = nil
end

function Menu.CloseList()
    Panel.Remove("Pop", Menu.list)
    Menu.list = nil
end

function Menu.Choose(index)
    local entry = Entries()[index]
    if not entry then return end
    Menu.CloseList()
    Menu.CloseScreen()
    Menu.close = entry[3]
    entry[2](function(prefab) Menu.screen = prefab end)
end

function Menu.OpenList()
    LoadOnce("list", "MenuPanel", 1, function(parts)
        local entries = Entries()
        Menu.names = {}
        for i, entry in ipairs(entries) do Menu.names[i] = entry[1] end
        local grid = parts:GetComponent("Entries", typeof("GridView"))
        grid.onCellUIRefresh = function(index, node, isCreate)
            local entry = entries[index + 1]
            -- A cell is named after its entry's English name, so that it can be found by its path.
            node.name = entry[1]:match("· (.+)$") or entry[1]
            Panel.CellText(node, "Label").text = entry[1]
            node:GetComponent("IButton").clickCallBack = function(object) Menu.Choose(index + 1) end
        end
        grid:LoadData(#entries)
        parts:GetComponent("Close", typeof("IButton")).clickCallBack = function(object) Menu.CloseList() end
    end)
end

-- The city's screen comes with the city and goes when the player leaves it. It lies above the screens, which may
-- cover the whole of the city, and below the menu's list.
function Menu.Show()
    LoadOnce("city", "CityPanel", 0, function(parts)
        parts:GetComponent("MenuButton", typeof("IButton")).clickCallBack = function(object)
            if Menu.list ~= nil then Menu.CloseList() else Menu.OpenList() end
        end
    end)
end

function Menu.Hide()
    Menu.CloseList()
    Menu.CloseScreen()
    Panel.Remove("Pop", Menu.city)
    Menu.city = nil
end

return Menu
