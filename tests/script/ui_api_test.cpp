#include <gmock/gmock.h>

#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/script/bound_state.h"
#include "ui/guide/guide_instance.h"
#include "ui/guide/guide_mask.h"
#include "ui/guide/tips_guide_mask.h"
#include "ui/i_button.h"
#include "ui/ui_component.h"
#include "ui/ui_depth.h"
#include "ui/ui_manager.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

/// An 800 x 600 screen with the buttons "Target" (about (400, 300)) and "Other" (about (100, 100)) under a full-screen
/// tutorial mask, all made by the scripts' own calls.
class UIApiTest : public testing::Test {
protected:
    UIApiTest() {
        UIManager::uiCamera = rig.camera;
        lua.Set("canvas", Ref<SceneObject>(&rig.canvas->Owner()));
        lua.Run(R"(
            local function place(name, x, y, width, height)
                local object = Engine.SceneObject.New(name)
                object:AddComponent(typeof(QORV.Image))
                local rect = object.transform
                rect:SetParent(canvas.transform, false)
                rect.anchorMin = Vector2.New(0, 0)
                rect.anchorMax = Vector2.New(0, 0)
                rect.sizeDelta = Vector2.New(width, height)
                rect.anchoredPosition = Vector2.New(x, y)
                return object
            end
            heard = {}
            target = place("Target", 400, 300, 200, 100)
            other = place("Other", 100, 100, 100, 60)
            for _, button in ipairs({target, other}) do
                IButton.Get(button).clickCallBack = function(object) heard[#heard + 1] = object.name .. " click" end
            end
            local cover = place("Mask", 400, 300, 800, 600)
            mask = cover:AddComponent(typeof("GuideMask"))
            mask.clickCallBack = function(clicked) heard[#heard + 1] = "mask " .. tostring(clicked) end
            mask.dragCallBack = function() heard[#heard + 1] = "mask drag" end
        )");
    }

    ~UIApiTest() override { GuideInstance::registry = {}; }

    std::vector<std::string> Heard() {
        auto heard = lua.Eval<std::vector<std::string>>("heard");
        lua.Run("heard = {}");
        return heard;
    }

    test::CanvasRig rig;
    test::BoundState lua;
};

TEST_F(UIApiTest, ATutorialStepWaitsForItsButtonAndLetsOnlyItThrough) {
    lua.Run(R"(
        GuideInstance.onInstanceAdd = function(id, object) heard[#heard + 1] = "add " .. id .. " " .. object.name end
        GuideInstance.Add(target, 7)
    )");
    EXPECT_THAT(Heard(), testing::IsEmpty());
    test::Step();
    EXPECT_THAT(Heard(), testing::ElementsAre("add 7 Target"));

    lua.Run("mask:SetType(1, 1) mask:SetTarget(target, 1)");
    rig.Tap({400, 300});
    EXPECT_THAT(Heard(), testing::ElementsAre("Target click", "mask true"));
    rig.Tap({100, 100});
    EXPECT_THAT(Heard(), testing::ElementsAre("mask false"));

    lua.Run("mask:SetType(2, 1) mask:SetDragDistance(100)");
    rig.Drag({400, 300}, {480, 300}, 8);
    EXPECT_THAT(Heard(), testing::ElementsAre("mask false"));
    test::Advance(1.3);
    rig.Drag({400, 300}, {500, 300}, 10);
    EXPECT_THAT(Heard(), testing::ElementsAre("mask false", "mask drag"));

    lua.Run(R"(
        local content, x, y = GuideMask.GetScrollMove(target, nil, nil, nil)
        same(content, nil) same(x, 0) same(y, 0)
        mask:HideGuide()
    )");
}

TEST_F(UIApiTest, EveryMemberIsReachableUnderItsName) {
    const Ref<SceneObject> object = SceneObject::Create("Parts");
    object->AddComponent<engine::Image>();
    lua.Set("parts", object->AddComponent<UIComponent>());
    lua.Set("button", IButton::Get(object));
    lua.Set("depth", UIDepth::Get(object));
    lua.Set("tips", object->AddComponent<TipsGuideMask>());
    lua.Set("tag", GuideInstance::Add(object, 1));
    lua.Set("tipsTag", TipsGuideInstance::Add(object, 1));
    lua.Run(R"lua(
        local classes = {
            {IEventTigger, button and IEventTigger.Get(button.gameObject),
             "Get OnDrag OnPointerClick OnPointerDown OnPointerUp RemoveListener",
             "dragDistance OnClickCallBack OnDragCallBack OnDragDistanceCallBack OnPressCallBack OnPressTimeCallBcak pressTime",
             "clickCount lastClickPos"},
            {IButton, button, "Get Remove SetEffectType",
             "clickCallBack pressCallBack pressTimeCallBack dragCallBack dragDistanceCallBack GrayOnDisable PressScale ScaleValue effect enabled"},
            {UIComponent, parts,
             "GetChild GetComponent GetGameObject GetTransform GetPositionXY SetPositionXY SetLocalPositionXY SetActive SetActiveWithCanvasGroup SetAllActive AddGameObject",
             ""},
            {UIManager, nil,
             "SetSceneCameraActive GetMousePointOnUI IsClickInUI WorldPos2RectLocalPos ScreenPos2RectLocalPos IsMouseOnUI ScreenPointToWorld IsMouseOnUIRecursively ClearLruCache CacheUI LoadUIAsync LoadUIChildAsync SetLayerVisible RemoveUI RemoveChildUI LoadPrefabTips SetUITipsObjParent",
             "", "ClickEnable uiCamera"},
            {GuideMask, mask, "HideGuide SetType SetDragDistance SetTarget GetScrollMove", "clickCallBack dragCallBack"},
            {GuideInstance, tag, "Add", "", "onInstanceAdd onInstanceRemove"},
            {TipsGuideInstance, tipsTag, "Add", "", "onInstanceAdd onInstanceRemove"},
            {TipsGuideMask, tips, "HideGuide SetTarget", "clickCallBack"},
            {UIDepth, depth, "Get SetOrder", "order isUI needClick"},
            {UIObject, nil, "", ""},
        }
        for _, class in ipairs(classes) do
            local table, object, functions, variables, statics = unpack(class)
            for name in functions:gmatch("%S+") do assert(type(table[name]) == "function", name) end
            for name in variables:gmatch("%S+") do
                local ok, error = pcall(function() return object[name] end)
                assert(ok, name .. ": " .. tostring(error))
            end
            for name in (statics or ""):gmatch("%S+") do
                local ok, error = pcall(function() return table[name] end)
                assert(ok, name .. ": " .. tostring(error))
            end
        end
    )lua");
}

TEST_F(UIApiTest, TheMembersFollowTheirFormsAndReportMisuse) {
    lua.Run(R"(
        same(select("#", UIManager.GetMousePointOnUI(target.transform, 0, 0)), 3)
        UIManager.ClickEnable = false
        same(UIManager.ClickEnable, false)
        UIManager.ClickEnable = true
        assert(UIManager.uiCamera ~= nil)

        fails("invalid arguments to method: IButton.Get", IButton.Get, 5)
        same(IButton.Get(target.transform), IButton.Get(target))
        fails("invalid arguments to method: UIManager.SetUITipsObjParent", UIManager.SetUITipsObjParent, nil, "", "", nil, 1)

        local button = IButton.Get(target)
        fails("", function() button.effect = nil end)
        button.enabled = false
        same(button.enabled, false)
        button.enabled = true
        IButton.Get(other):SetEffectType(1)

        IEventTigger.clickCount = 0
        same(IEventTigger.clickCount, 0)
        same(IEventTigger.lastClickPos.x, IEventTigger.lastClickPos.x)

        local depth = UIDepth.Get(other)
        depth:SetOrder(3, false)
        same(depth.order, 3) same(depth.isUI, false)

        local parts = target:AddComponent(typeof("UIComponent"))
        parts:AddGameObject("Part", other)
        same(parts:GetComponent(typeof(QORV.Image)), target:GetComponent(typeof(QORV.Image)))
        same(parts:GetComponent("GuideMask"), nil)
        same(parts:GetComponent("Part", typeof(IButton)), IButton.Get(other))
        local x, y = select(1, parts:GetPositionXY("Part", 0, 0))
        assert(x ~= nil and y ~= nil)

        Engine.SceneObject.Destroy(mask.gameObject)
    )");
    test::Step();
    lua.Run(R"(fails("attempt to index clickCallBack on a nil value", function() return mask.clickCallBack end))");
}

}  // namespace
