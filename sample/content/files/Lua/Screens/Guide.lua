-- The tutorial: over a practice screen, the guide's mask lets only the marked target through, one step at a time.
-- Tap the chest, then the lamp, then drag the key.
local Panel = require("Screens.Panel")

local Guide = {}

local kClickGuide, kDragGuide = 1, 2
local kCircle = 1
local kKeyDrag = 100        -- screen pixels
local kCloseTip = 201       -- the tips guide's id of the close button
-- Arrow directions: 3 puts the arrow left of the target, 4 right of it, 2 below it.
local steps = {
    {id = 101, part = "Chest", kind = kClickGuide, arrow = 4, tip = "点击宝箱 · Tap the chest"},
    {id = 102, part = "Lamp", kind = kClickGuide, arrow = 2, tip = "点亮灯 · Light the lamp"},
    {id = 103, part = "Key", kind = kDragGuide, arrow = 3, tip = "拖动钥匙 · Drag the key"},
}

Guide.maskPanel = nil
Guide.step = 0
Guide.misses = 0
Guide.finished = false

local function Status(text)
    Panel.Say(Guide.status, text)
end

local function CloseTips()
    TipsGuideInstance.onInstanceAdd = nil
    Panel.Remove("Tips", Guide.tipsPanel)
    Guide.tipsPanel = nil
end

-- Once the tutorial is over, a hint stands beside the close button until it is tapped.
local function ShowTips()
    UIManager.LoadUIAsync("GuideTipsPanel", "Tips", 1, function(prefab)
        if not Guide.panel then
            UIManager.RemoveUI("Tips", prefab)
            return
        end
        Guide.tipsPanel = prefab
        local close = Guide.panel.gameObject.transform:Find("Card/Close")
        local tips = Panel.Parts(prefab):GetComponent("Tips", typeof("TipsGuideMask"))
        tips.transform.position = close.position
        tips.clickCallBack = function(onTarget)
            if onTarget then CloseTips() end
        end
        if close:GetComponent(typeof("TipsGuideInstance")) then
            tips:SetTarget(close.gameObject, 3)
            return
        end
        TipsGuideInstance.onInstanceAdd = function(id, object)
            if id == kCloseTip then tips:SetTarget(object, 3) end
        end
        TipsGuideInstance.Add(close.gameObject, kCloseTip)
    end)
end

local function CloseMask()
    GuideInstance.onInstanceAdd = nil
    Panel.Remove("Top", Guide.maskPanel)
    Guide.maskPanel = nil
    Guide.mask = nil
end

-- Points the mask at the target of the current step, once its object has announced itself.
local function Mark(id, object)
    local step = steps[Guide.step]
    if not step or step.id ~= id or not Guide.mask then return end
    Guide.mask:SetType(step.kind, kCircle)
    if step.kind == kDragGuide then Guide.mask:SetDragDistance(kKeyDrag) end
    Guide.mask:SetTarget(object, step.arrow)
    Guide.tip.text = step.tip
end

local function Next()
    Guide.step = Guide.step + 1
    local step = steps[Guide.step]
    if not step then
        Guide.finished = true
        CloseMask()
        Status("门开了 · The door opens")
        ShowTips()
        return
    end
    local target = Guide.panel.gameObject.transform:Find("Card/" .. step.part).gameObject
    if target:GetComponent(typeof("GuideInstance")) then
        -- Marked in an earlier run: it is registered while it is shown and announces itself only when it comes again.
        Mark(step.id, target)
    else
        GuideInstance.Add(target, step.id)
    end
end

local function OnMaskLoaded(prefab)
    if not Guide.panel then
        -- The guide closed while its mask loaded; a mask left open would cover everything.
        UIManager.RemoveUI("Top", prefab)
        return
    end
    Guide.maskPanel = prefab
    local parts = Panel.Parts(prefab)
    Guide.mask = parts:GetComponent("Mask", typeof("GuideMask"))
    Guide.tip = parts:GetComponent("Tip", typeof("Text"))
    Guide.mask.clickCallBack = function(onTarget)
        -- A drag is reported as no click as well; only the taps of a click step can miss.
        local step = steps[Guide.step]
        if not onTarget then
            if step and step.kind == kClickGuide then Guide.misses = Guide.misses + 1 end
            return
        end
        if step and step.kind == kClickGuide then Next() end
    end
    Guide.mask.dragCallBack = function()
        if not (steps[Guide.step] and steps[Guide.step].kind == kDragGuide) then return end
        -- The key has gone into the door.
        Guide.panel.gameObject.transform:Find("Card/Key").gameObject:SetActive(false)
        Next()
    end
    GuideInstance.onInstanceAdd = Mark
    Next()
end

-- Closing the guide closes its mask and its hint with it.
Panel.Screen(Guide, "GuidePanel", function(prefab, parts)
    Guide.step = 0
    Guide.misses = 0
    Guide.finished = false
    -- The key went into the door in the last run.
    prefab.gameObject.transform:Find("Card/Key").gameObject:SetActive(true)
    Guide.status = parts:GetComponent("Status", typeof("Text"))
    Status("")
    parts:GetComponent("Chest", typeof("IButton")).clickCallBack = function(object) Status("宝箱开了 · The chest opens") end
    parts:GetComponent("Lamp", typeof("IButton")).clickCallBack = function(object) Status("灯亮了 · The lamp is lit") end
    -- The mask finds its targets where they stand, so it comes once the card has grown to its size.
    local card = prefab.gameObject.transform:Find("Card")
    card:GetComponent(typeof("UITweener")):SetCompleteCallBack(function()
        if Guide.panel == prefab and not Guide.maskPanel and not Guide.finished then
            UIManager.LoadUIAsync("GuideMaskPanel", "Top", 1, OnMaskLoaded)
        end
    end)
end, function()
    CloseMask()
    CloseTips()
end)

return Guide
