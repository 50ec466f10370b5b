-- What the screens share: a loaded panel's parts, and the opening and closing of a screen's panel in the layer
-- "Normal", where one screen stands at a time.
local Panel = {}

local kLayer = "Normal"

-- Whether an object is there and has not been destroyed.
function Panel.Alive(object)
    return object and not isnull(object)
end

-- The named parts of a loaded panel.
function Panel.Parts(prefab)
    return prefab.gameObject:GetComponent("UIComponent")
end

-- The text of a list cell's named part.
function Panel.CellText(node, name)
    return node:GetComponent("UIComponent"):GetComponent(name, typeof("Text"))
end

-- Sets a label's text, unless the label has gone with its panel.
function Panel.Say(label, text)
    if Panel.Alive(label) then label.text = text end
end

-- Takes a panel out of its layer, unless it has gone already.
function Panel.Remove(layer, prefab)
    if Panel.Alive(prefab) then UIManager.RemoveUI(layer, prefab) end
end

-- Loads the panel `name` and hands it with its parts to `fill`, then to `done`, if given.
function Panel.Load(name, done, fill)
    UIManager.LoadUIAsync(name, kLayer, 1, function(prefab)
        fill(prefab, Panel.Parts(prefab))
        if done then done(prefab) end
    end)
end

-- Gives `screen` its Open(done) and Close(). Open loads the panel `name`, keeps it in `screen.panel`, has `fill` fill
-- it and lets its button "Close" close the screen. Close runs `closing` first, if given, for what the screen opened
-- beside its panel.
function Panel.Screen(screen, name, fill, closing)
    screen.panel = nil

    function screen.Close()
        if closing then closing() end
        Panel.Remove(kLayer, screen.panel)
        screen.panel = nil
    end

    function screen.Open(done)
        Panel.Load(name, done, function(prefab, parts)
            screen.panel = prefab
            fill(prefab, parts)
            parts:GetComponent("Close", typeof("IButton")).clickCallBack = function(object) screen.Close() end
        end)
    end
end

return Panel
