/*
 * Drives the script-side UI classes for tabs, drag and drop, tweens and animations from Lua on an
 * 800 x 600 test screen. JSON templates built by the helper functions go into a test data folder,
 * the fixture loads them as panels, and touches or elapsed time are fed in step by step. Lua
 * callbacks append lines to the global table `heard`, and the C++ side drains and compares it, so
 * that the calls are checked along with their text. The last two tests load no panel and work on
 * bare scene objects.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "assets/i_resource.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "support/engine/harness.h"
#include "support/engine/panel_templates.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "support/script/bound_state.h"
#include "ui/tween/ui_animation.h"

namespace {

using engine::Vector2;

// The templates of the tabs and the moves spell this layer out as a plain 5 in their JSON, so a
// new value has to go there as well.
constexpr int kUILayer = 5;

// The camera's cullingMask and eventMask hold the single bit of kUILayer, so the elements have to
// be on that layer to be drawn and touched. The reference resolution equals the screen that the
// fixture opens, which keeps canvas units and touch pixels at 1 to 1. Doubled braces are literal
// ones to fmt; only {0} and {1} are filled in.
std::string Root() {
    return fmt::format(R"({{"name": "Root", "children": [
        {{"name": "UICamera", "layer": {0}, "components": [{{"class": "Camera", "orthographic": true, "depth": 1,
            "clearMode": 1, "cullingMask": {1}, "eventMask": {1}}}]}},
        {{"name": "NormalCanvas", "layer": {0}, "components": [{{"class": "RectTransform"}},
            {{"class": "Canvas", "renderMode": 1, "worldCamera": "UICamera", "sortingLayer": "Normal"}},
            {{"class": "ICanvasScaler", "uiScaleMode": 1, "referenceResolution": [800, 600]}}]}}]}})",
                       kUILayer, engine::Layers::Bit(kUILayer));
}

using test::Element;
using test::Panel;

/// Three single-choice tabs along the top, each with a hidden "Selected" child, in a group "Tabs".
std::string Tabs() {
    std::string tabs;
    for (int i = 0; i < 3; ++i) {
        // Not a format string here, so its braces stand single, unlike those in the call below.
        const std::string selected = R"({"name": "Selected", "layer": 5, "active": false,
            "components": [{"class": "RectTransform"}]})";
        // JSON allows no comma before the first or after the last item, so the separator goes in
        // front of each tab but the first.
        if (!tabs.empty()) tabs += ", ";
        // The tabs are placed at x = 50, 300 and 550, which is why a touch at (400, 450) meets
        // Tab1.
        tabs += Element(fmt::format("Tab{}", i), 50 + 250 * i, 400, R"(, {"class": "IToggle", "type": 1})", selected);
    }
    // Anchors from (0, 0) to (1, 1) with a sizeDelta of 0 stretch the group over its whole parent.
    // The tab list goes in as an argument, so fmt does not parse its braces.
    return Panel(fmt::format(R"({{"name": "Tabs", "layer": 5, "components": [{{"class": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {{"class": "ToggleRoot"}}],
        "children": [{0}]}})",
                             tabs));
}

/// Three elements, each with a 0.2 s linear growth: "Grow" by a tweener, "Steps" by a sequence that plays on its own
/// and "Anim" by the clip "show" of an animation.
std::string Moves() {
    // Shared by all three elements, so they grow from scale 0 to 1 in the same time and one clock
    // can judge them together. It has no outer braces, because "Grow" merges it into its component
    // while the other two wrap it in an object.
    const std::string grow =
        R"("animType": 1, "start": [0, 0, 0], "target": [1, 1, 1], "duration": 0.2, "curve": [[0, 0, 1, 1], [1, 1, 1, 1]])";
    // In {{{0}}} the outer doubled braces print a literal pair around the inserted text. Only
    // "Steps" sets playOnAwake to true; "Grow" and "Anim" are started by a Play call from the
    // script.
    return Panel(fmt::format(R"({{"name": "Grow", "layer": 5, "components": [{{"class": "RectTransform"}},
            {{"class": "UITweener", "playOnAwake": false, {0}}}]}},
        {{"name": "Steps", "layer": 5, "components": [{{"class": "RectTransform"}},
            {{"class": "UITweenerSequence", "playOnAwake": true, "tweenList": [{{{0}}}]}}]}},
        {{"name": "Anim", "layer": 5, "components": [{{"class": "RectTransform"}},
            {{"class": "UIAnimation", "listAnims": [{{"aniName": "show", "obj": "Anim", "animations": [{{{0}}}]}}]}}]}})",
                             grow));
}

/// An 800 x 600 screen with the panels "Tabs" and "Bag" (an "Item" at (50, 100) and a "Slot" at (500, 100)), which
/// the scripts load into "Normal" with `show`.
class UIExtraApiTest : public testing::Test {
protected:
    // The members are built before this body runs, so the content exists when its folder is set,
    // and the folder is set before the resource manager is initialised. In Lua, `show` clears
    // `shown` first, so a value seen afterwards comes from the new load and not from an earlier
    // one.
    UIExtraApiTest() {
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SortingLayers::SetNames({"Scene", "Normal", "Top"});
        test::OpenScreen(800, 600);
        IResourceManager::Init();
        lua.Run(R"(
            heard = {}
            function note(text) heard[#heard + 1] = text end
            function show(name)
                shown = nil
                UIManager.LoadUIAsync(name, "Normal", 0, function(panel) shown = panel end)
            end
        )");
    }

    /// Loads the panel from the scripts and steps until it has come.
    void Show(const std::string& name) {
        // The name is pasted into a single-quoted Lua literal, so it must hold no quote or
        // backslash.
        lua.Run(fmt::format("show('{}')", name));
        // ASSERT_TRUE returns from the enclosing function, which therefore has to be void.
        ASSERT_TRUE(test::StepUntil([&] { return lua.Eval<bool>("shown ~= nil"); })) << name;
    }

    // Hands over what was noted since the last call and starts a fresh table. `note` looks `heard`
    // up by its global name on each call, so later notes land in the new table and no event is
    // counted in two expectations.
    std::vector<std::string> Heard() {
        auto heard = lua.Eval<std::vector<std::string>>("heard");
        lua.Run("heard = {}");
        return heard;
    }

    // Each phase gets a step of its own, so the UI can handle it before the next one is injected.
    // The finger is always number 0.
    void Touch(engine::TouchPhase phase, Vector2 point) {
        engine::Input::InjectTouch(0, phase, point);
        test::Step();
    }

    void Tap(Vector2 point) {
        Touch(engine::TouchPhase::Began, point);
        Touch(engine::TouchPhase::Ended, point);
    }

    // Declared before `lua`, so it is built first and destroyed last and outlives the scripts that
    // load from it.
    test::TestContent content{{
        {"packages/uires/panel/qorvroot.pakx/qorvroot.template.json", Root()},
        {"files/Lua/Main.lua", "function Main() end"},
        {"packages/uires/panel/Tabs.pakx/Tabs.template.json", Tabs()},
        {"packages/uires/panel/Bag.pakx/Bag.template.json",
         Panel(Element("Slot", 500, 100) + ", " + Element("Item", 50, 100))},
        {"packages/uires/panel/Moves.pakx/Moves.template.json", Moves()},
    }};
    test::BoundState lua;
};

// Tab0 is on from the start although the template marks none. A tap on Tab1 passes through the
// click, canSelect and onSelected before the states are reported, the old tab's false ahead of the
// new tab's true. Removing the panel caches it, so the second load brings back the same object
// with Tab1 still on and the four callbacks cleared.
TEST_F(UIExtraApiTest, LuaTabsSwapByTapAndKeepTheirStateButNotTheirCallbacksAcrossTheCache) {
    Show("Tabs");
    // `name` is a new local in each round, so each closure keeps its own label. The handles in the
    // global `tabs` are used again after the reload, which works because the same panel comes
    // back.
    lua.Run(R"(
        local group = shown.gameObject.transform:Find("Tabs")
        tabs = {}
        for i = 0, 2 do
            local tab = IToggle.Get(group:Find("Tab" .. i).gameObject)
            tabs[i] = tab
            local name = "tab" .. i
            tab.onClick = function() note(name .. " click") end
            tab.canSelect = function(object) note(name .. " can select " .. object.name) return true end
            tab.onSelected = function() note(name .. " selected") end
            tab.OnValueChanged = function(object, on) note(name .. " " .. tostring(on)) end
        end
        function selected(i) return tabs[i].gameObject.transform:Find("Selected").gameObject.activeSelf end
        same(tabs[0].isOn, true) same(tabs[1].isOn, false) same(tabs[2].isOn, false)
        same(selected(0), true) same(selected(1), false)
    )");

    Tap({400, 450});
    EXPECT_THAT(Heard(),
                testing::ElementsAre("tab1 click", "tab1 can select Tab1", "tab1 selected", "tab0 false", "tab1 true"));
    lua.Run("same(selected(0), false) same(selected(1), true) same(tabs[1].isOn, true)");
    Tap({400, 450});
    EXPECT_THAT(Heard(), testing::IsEmpty()) << "a selected tab takes no tap";

    // The handle is saved in `panel` because `show` resets `shown` to nil before the reload.
    lua.Run("panel = shown UIManager.RemoveUI('Normal', shown)");
    Show("Tabs");
    // SetSelectState(true) has no effect on a disabled tab, so Tab2 stays off until the group
    // enables its tabs; switching it on then turns Tab1 off. SetAllTogglesOff can leave the group
    // with no tab on, which a tap on the selected tab does not do. Passing false to
    // GetToggleRootComponent leaves all three tabs disabled.
    lua.Run(R"(
        same(shown, panel)
        same(tabs[0].isOn, false) same(tabs[1].isOn, true)
        for i = 0, 2 do
            local tab = tabs[i]
            same(tab.onClick, nil) same(tab.canSelect, nil) same(tab.onSelected, nil) same(tab.OnValueChanged, nil)
        end

        -- The group and the switches of the tabs themselves.
        tabs[2].enabled = false
        same(tabs[2].enabled, false)
        tabs[2]:SetSelectState(true)
        same(tabs[2].isOn, false)
        local group = shown.gameObject.transform:Find("Tabs"):GetComponent(typeof(ToggleRoot))
        group:SetAllTogIsEnable(true)
        same(tabs[2].enabled, true)
        tabs[2].isOn = true
        same(tabs[1].isOn, false)
        group:SetAllTogglesOff()
        for i = 0, 2 do same(tabs[i].isOn, false) end
        UtilsExport.GetToggleRootComponent(group.gameObject, false)
        for i = 0, 2 do same(tabs[i].enabled, false) end
        same(type(shown:GetUIComponent()), "userdata")
    )");
}

// The sign given to Get pairs the two sides: "bag" on both lets onDrop run, "bag" against "chest"
// does not. The item returns home in either case.
TEST_F(UIExtraApiTest, ALuaItemDropsOnlyOntoASlotOfItsSignAndGoesBack) {
    Show("Bag");
    // A second Get with the same sign returns the existing component. `home` is taken before the
    // first drag, as the position to compare with.
    lua.Run(R"(
        local root = shown.gameObject.transform
        item = root:Find("Item").gameObject
        slot = root:Find("Slot").gameObject
        drag = UIDrag.Get(item, "bag")
        drop = UIDrop.Get(slot, "bag")
        same(drag.Sign, "bag")
        same(UIDrag.Get(item, "bag"), drag)
        drag.onBeginDrag = function(object) note("begin " .. object.name) end
        drag.onEndDrag = function(object) note("end " .. object.name) end
        drop.onDrop = function(target, dragged) note("drop " .. dragged.name .. " on " .. target.name) end
        home = item.transform.localPosition
    )");
    // The finger goes down on the item and takes 25 moves of 20 to reach (600, 150), on the slot.
    // That is a way of 500, so the bound of 400 leaves some slack. The position has to be checked
    // before the touch ends, since the end sends the item home.
    const auto dragAcross = [&] {
        Touch(engine::TouchPhase::Began, {100, 150});
        for (int x = 120; x <= 600; x += 20) Touch(engine::TouchPhase::Moved, {static_cast<float>(x), 150});
        lua.Run("assert(item.transform.localPosition.x > home.x + 400, 'the item follows the finger')");
        Touch(engine::TouchPhase::Ended, {600, 150});
        lua.Run("same(item.transform.localPosition.x, home.x) same(item.transform.localPosition.y, home.y)");
    };
    dragAcross();
    EXPECT_THAT(Heard(), testing::ElementsAre("begin Item", "drop Item on Slot", "end Item"));

    // Only the slot's sign changes. The item keeps "bag" and its callbacks, so the begin and the
    // end are still heard.
    lua.Run("drop = UIDrop.Get(slot, 'chest')");
    dragAcross();
    EXPECT_THAT(Heard(), testing::ElementsAre("begin Item", "end Item")) << "another sign drops nothing";
}

TEST_F(UIExtraApiTest, LuaHearsTheEndsOfTweenersSequencesAndAnimations) {
    // Calls the script function directly, since Show() would step until the panel is there and
    // hide whether the callback came at once.
    lua.Run("show('Moves')");
    lua.Run(R"(
        local root = shown and shown.gameObject.transform
        assert(root == nil, "the panel comes in a later frame")
    )");
    ASSERT_TRUE(test::StepUntil([&] { return lua.Eval<bool>("shown ~= nil"); }));
    // The sequence plays on its own, so its callback has to be attached right after loading,
    // before its 0.2 s are over.
    lua.Run(R"(
        local root = shown.gameObject.transform
        local sequence = root:Find("Steps"):GetComponent(typeof(UITweenerSequence))
        sequence.completeAction = function() note("sequence") end
        local tweener = root:Find("Grow"):GetComponent(typeof(UITweener))
        tweener:SetCompleteCallBack(function() note("tweener") end)
        tweener:Play()
        animation = UIAnimation.Get(root:Find("Anim").gameObject)
        same(#animation.listAnims, 1)
        animation:Play("show", function(played) note("show " .. tostring(played == animation)) end)
    )");
    // Halfway through the 0.2 s tweens nothing may have been reported; the next 0.3 s carry all
    // three past their end.
    test::Advance(0.1);
    EXPECT_THAT(Heard(), testing::IsEmpty());
    test::Advance(0.3);
    // All three end within the same advance, so the order between them is left open.
    EXPECT_THAT(Heard(), testing::UnorderedElementsAre("sequence", "tweener", "show true"));
    lua.Run("same(shown.gameObject.transform:Find('Grow').localScale.x, 1)");

    // No step lies between Stop and the check, so "again" has to come from within the script call.
    // The 0.4 s afterwards are twice the length of the clip, enough for a tween that still ran to
    // show itself.
    lua.Run("animation:Play('show', function() note('again') end) animation:Stop()");
    EXPECT_THAT(Heard(), testing::ElementsAre("again")) << "stopping ends the play";
    test::Advance(0.4);
    EXPECT_THAT(Heard(), testing::IsEmpty()) << "and its tweens call nothing late";
}

// Each row holds a class table, an instance, function names and variable names. Functions are
// looked up in the class; variables are read through the instance under pcall, so that the message
// can name the member that failed.
TEST_F(UIExtraApiTest, EveryMemberIsReachableUnderItsName) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Parts");
    lua.Set("object", object);
    // UIEffectFly is picked by its position, classes[9], so a new row belongs after it. Its
    // completeAction notes the height at the moment of the call, which makes "flown 5" a check of
    // the landing point as well. An animation without clips accepts Play with an unknown name, and
    // Stop after it.
    lua.Run(R"lua(
        local toggleObject = Engine.SceneObject.New("Toggle")
        toggleObject:AddComponent(typeof(QORV.Image))
        toggleObject:AddComponent(typeof(IToggle))
        object:AddComponent(typeof(UIAnimation))
        local animation = UIAnimation.Get(object)
        local classes = {
            {IToggle, IToggle.Get(toggleObject), "Get SetSelectState",
             "canSelect onClick onSelected OnValueChanged enabled isOn"},
            {ToggleRoot, object:AddComponent(typeof(ToggleRoot)), "SetAllTogglesOff SetAllTogIsEnable", ""},
            {UIDrag, UIDrag.Get(object, "bag"), "Get OnBeginDrag OnDrag OnEndDrag", "onBeginDrag onEndDrag Sign"},
            {UIDrop, UIDrop.Get(object, "bag"), "Get OnDrop", "onDrop"},
            {UIEffect, object:AddComponent(typeof(UIEffect)),
             "AddEffect AddDepth SetPosition Destroy RePlay SetDestroyCallback SetPlayFinishCallback", ""},
            {UIAnimation, animation, "Get Play Stop", "listAnims"},
            {UITweenerSequence, object:AddComponent(typeof(UITweenerSequence)), "", "completeAction"},
            {UITweener, object:AddComponent(typeof(UITweener)), "SetCompleteCallBack Play", ""},
            {UIEffectFly, Engine.SceneObject.New("Flier"):AddComponent(typeof(UIEffectFly)), "", "destLocalPos completeAction"},
        }
        for index, class in ipairs(classes) do
            local table, instance, functions, variables = unpack(class)
            assert(instance ~= nil, index)
            for name in functions:gmatch("%S+") do assert(type(table[name]) == "function", name) end
            for name in variables:gmatch("%S+") do
                local ok, error = pcall(function() return instance[name] end)
                assert(ok, name .. ": " .. tostring(error))
            end
            same(instance == instance, true)
            assert(tostring(instance) ~= nil)
        end
        assert(IToggle.CanSelect ~= nil, "the callback constructor")

        local drag = UIDrag.Get(object, "bag")
        fails("", function() drag.Sign = "chest" end)
        fly = classes[9][2]
        fly.destLocalPos = Vector3.New(4, 5, 6)
        same(fly.destLocalPos.y, 5)
        fly.completeAction = function() note("flown " .. fly.transform.localPosition.y) end
        assert(fly.completeAction ~= nil)
        local effect = object:GetComponent(typeof(UIEffect))
        effect:SetDestroyCallback(function() note("destroyed") end)
        effect:SetPlayFinishCallback(function() note("finished") end)
        effect:Destroy()
        same(object:GetComponent(typeof(UIEffect)), nil)
        local sequence = object:GetComponent(typeof(UITweenerSequence))
        sequence.completeAction = function() end
        assert(sequence.completeAction ~= nil)

        fails("invalid arguments to method: UIEffect.AddEffect", UIEffect.AddEffect, 5, "", 1, false, 0, 0, 1)
        same(#animation.listAnims, 0)
        animation:Play("none", function() end)
        animation:Stop()
    )lua");
    EXPECT_THAT(Heard(), testing::ElementsAre("destroyed")) << "destroying calls back, and drops the finish";
    test::Step(10);
    EXPECT_THAT(Heard(), testing::ElementsAre("flown 5")) << "the flight ends on its destination";
}

// Reading listAnims builds a new Lua table of handles each time, so a script changes the list by
// assigning a whole table back.
TEST_F(UIExtraApiTest, AnAnimationsClipListIsReadAsSharedHandlesAndReplacedWhole) {
    const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Animated");
    const engine::Ref<UIAnimation> animation = object->AddComponent<UIAnimation>();
    for (const char* name : {"open", "close"}) {
        animation->listAnims.push_back(std::make_shared<UIAnimClip>());
        animation->listAnims.back()->aniName = name;
    }
    lua.Set("animation", animation);
    // Lua counts from 1, so clips[2] is "close", which becomes element 0 on the C++ side.
    lua.Run(R"(
        local clips = animation.listAnims
        same(#clips, 2)
        assert(clips ~= animation.listAnims, "each read is a new table")
        animation.listAnims = {clips[2]}
    )");
    // A fatal check, because the next line indexes element 0.
    ASSERT_EQ(animation->listAnims.size(), 1u);
    EXPECT_EQ(animation->listAnims[0]->aniName, "close") << "the handle shares the clip";
    lua.Run("animation.listAnims = {}");
    EXPECT_TRUE(animation->listAnims.empty());
}

}  // namespace
