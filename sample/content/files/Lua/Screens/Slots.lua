-- The slot screen: the finger carries items between six bag slots, and the gem into its socket. The items stay in
-- the script's list; a drop changes the list and the slots show it again, since a dragged object always goes home.
local Panel = require("Screens.Panel")

local Slots = {}

local kBag = "bag"
local kGem = "gem"
local kGlow = "uires/effect/fx_glow.pakx"
local itemNames = {"药水 Potion", "Rune", "宝石 Jewel", "Ember", "卷轴 Scroll"}
local itemColors = {Color.New(0.5, 0.84, 0.86, 1), Color.New(0.56, 0.75, 0.42, 1), Color.New(0.52, 0.5, 0.59, 1),
                    Color.New(0.94, 0.54, 0.36, 1), Color.New(0.91, 0.86, 0.74, 1)}

-- What each slot holds, from 1 to 6: an index into itemNames, or false.
Slots.items = {}
Slots.socketed = false

local function Status(text)
    Panel.Say(Slots.status, text)
end

local function Show(slot)
    local held = Slots.items[slot.index]
    local item = slot.object.transform:Find("Item")
    item.gameObject:SetActive(held and true or false)
    if held then
        item:GetComponent(typeof("Image")).color = itemColors[held]
        item:Find("Label"):GetComponent(typeof("Text")).text = itemNames[held]
    end
end

Panel.Screen(Slots, "SlotsPanel", function(prefab, parts)
    Slots.items = {1, 2, false, 3, 4, 5}
    Slots.socketed = false
    local card = prefab.gameObject.transform:Find("Card")
    Slots.status = parts:GetComponent("Status", typeof("Text"))
    Status("")
    local slots, byObject = {}, {}
    for i = 1, 6 do
        local slot = {index = i, object = card:Find("Slot" .. (i - 1)).gameObject}
        slots[i] = slot
        byObject[slot.object] = slot
        byObject[slot.object.transform:Find("Item").gameObject] = slot
    end
    for _, slot in ipairs(slots) do
        Show(slot)
        local drag = UIDrag.Get(slot.object.transform:Find("Item").gameObject, kBag)
        drag.onBeginDrag = function(object) Status("") end
        UIDrop.Get(slot.object, kBag).onDrop = function(target, dragged)
            local from, to = byObject[dragged], byObject[target]
            if not from or not to or from == to then return end
            Slots.items[from.index], Slots.items[to.index] = Slots.items[to.index], Slots.items[from.index]
            Show(from)
            Show(to)
            Status(itemNames[Slots.items[to.index]] .. " → " .. to.index)
            UIEffect.AddEffect(target, kGlow, 0.6, false, 0, 0, 1)
        end
    end
    -- The socket takes the gem and nothing from the bag.
    local socket = card:Find("Socket")
    local gem = card:Find("Tray/Gem").gameObject
    gem:SetActive(true)
    socket:Find("Gem").gameObject:SetActive(false)
    UIDrag.Get(gem, kGem)
    UIDrop.Get(socket.gameObject, kGem).onDrop = function(target, dragged)
        Slots.socketed = true
        gem:SetActive(false)
        socket:Find("Gem").gameObject:SetActive(true)
        Status("镶嵌完成 · Socketed")
        UIEffect.AddEffect(target, kGlow, 1, false, 0, 0, 1)
    end
end)

return Slots
