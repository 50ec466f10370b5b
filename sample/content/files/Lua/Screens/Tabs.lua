-- The tabs screen: three pages behind a single-choice group, and two switches.
local Panel = require("Screens.Panel")

local Tabs = {}

local kGlow = "uires/effect/fx_glow.pakx"

Tabs.page = 0
Tabs.switches = {}

Panel.Screen(Tabs, "TabsPanel", function(prefab, parts)
    local card = prefab.gameObject.transform:Find("Card")
    local group = card:Find("Tabs")
    local pages = {}
    for i = 0, 2 do
        pages[i] = card:Find("Page" .. i).gameObject
    end
    -- The panel comes back from the cache with the tab that was chosen last; its page shows with it.
    for i = 0, 2 do
        local tab = IToggle.Get(group:Find("Tab" .. i).gameObject)
        if tab.isOn then Tabs.page = i end
        pages[i]:SetActive(tab.isOn)
        tab.OnValueChanged = function(object, on)
            pages[i]:SetActive(on)
            if not on then return end
            Tabs.page = i
            local animation = UIAnimation.Get(pages[i])
            if animation then
                Tabs.shown = nil
                animation:Play("show", function() Tabs.shown = i end)
            end
        end
    end
    -- The worn helm glows, clipped to the gear list and gone while scrolled out of it.
    local worn = parts:GetComponent("Gear0", typeof("Transform"))
    Tabs.glow = UIEffect.AddEffect(worn.gameObject, kGlow, 0, true, 0, 0, 1)
    local options = card:Find("Options")
    for i = 0, 1 do
        local switch = IToggle.Get(options:Find("Switch" .. i).gameObject)
        Tabs.switches[i] = switch.isOn
        switch.OnValueChanged = function(object, on) Tabs.switches[i] = on end
    end
end)

return Tabs
