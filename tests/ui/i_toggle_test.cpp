#include "ui/input/i_toggle.h"

#include <functional>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/canvas/canvas_group.h"
#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "support/engine/panel_templates.h"
#include "ui/i_button.h"
#include "ui/input/click_pass.h"
#include "ui/input/ui_drag.h"
#include "ui/ui_manager.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

using test::Element;
using test::Panel;

std::string Tabs() {
    std::string tabs;
    for (int i = 0; i < 3; ++i) {
        const std::string selected = fmt::format(R"({{"name": "Selected", "layer": 5, "active": false,
            "components": [{{"class": "RectTransform"}}]}})");
        if (!tabs.empty()) tabs += ", ";
        tabs += Element(fmt::format("Tab{}", i), 100 + 250 * i, 400, R"(, {"class": "IToggle"})", selected);
    }
    return Panel(fmt::format(R"({{"name": "Tabs", "layer": 5, "components": [{{"class": "RectTransform",
        "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}, {{"class": "ToggleRoot"}}],
        "children": [{0}]}})",
                             tabs));
}

class IToggleTest : public testing::Test {
protected:
    IToggleTest() {
        world.content.Pack({
            {"packages/uires/panel/Tabs.pakx/Tabs.template.json", Tabs()},
            {"packages/uires/panel/Bag.pakx/Bag.template.json",
             Panel(Element("Slot", 700, 100) + ", " + Element("Item", 100, 100) + ", " +
                   Element("Cover", 650, 150, R"(, {"class": "ClickPass"})") + ", " +
                   Element("Shield", 600, 120, R"(, {"class": "ClickIgnore"}, {"class": "IButton"})"))},
        });
    }

    SceneObject& Find(const std::shared_ptr<IPrefab>& panel, const std::string& path) {
        return test::ObjectOf(panel).GetTransform().Find(path)->Owner();
    }

    Ref<IToggle> Tab(const std::shared_ptr<IPrefab>& panel, int i) {
        return IToggle::Get(&Find(panel, fmt::format("Tabs/Tab{}", i)));
    }

    void Listen(const Ref<IToggle>& toggle, const std::string& name) {
        toggle->onClick.Add([this, name](Ref<SceneObject>) { heard.push_back(name + " click"); });
        toggle->canSelect = [this, name](Ref<SceneObject>) {
            heard.push_back(name + " can select");
            return allow;
        };
        toggle->onSelected.Add([this, name](Ref<SceneObject>) { heard.push_back(name + " selected"); });
        toggle->OnValueChanged.Add(
            [this, name](Ref<SceneObject>, bool on) { heard.push_back(name + (on ? " on" : " off")); });
    }

    static Vector2 Middle(int tab) { return {200.f + 250 * tab, 450}; }

    test::UIWorld world;
    std::vector<std::string> heard;
    bool allow = true;
    bool hideOnDrop = false;
};

TEST_F(IToggleTest, TabsSelectTheFirstSiblingSwapByTapAndKeepTheirStateAcrossTheCache) {
    const std::shared_ptr<IPrefab> panel = world.Show("Tabs");
    const Ref<ToggleRoot> group = Find(panel, "Tabs").GetComponent<ToggleRoot>();
    ASSERT_EQ(group->togs.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Tab(panel, i)->isOn(), i == 0) << i;
        EXPECT_EQ(Find(panel, fmt::format("Tabs/Tab{}/Selected", i)).ActiveSelf(), i == 0) << i;
        Listen(Tab(panel, i), fmt::format("tab{}", i));
    }

    world.Tap(Middle(1));
    EXPECT_THAT(heard, ElementsAre("tab1 click", "tab1 can select", "tab1 selected", "tab0 off", "tab1 on"));
    EXPECT_FALSE(Find(panel, "Tabs/Tab0/Selected").ActiveSelf());
    EXPECT_TRUE(Find(panel, "Tabs/Tab1/Selected").ActiveSelf());
    EXPECT_EQ(group->lastSelectToggle, Tab(panel, 1));
    heard.clear();
    world.Tap(Middle(1));
    EXPECT_TRUE(heard.empty()) << "a selected tab takes no click";

    allow = false;
    world.Tap(Middle(2));
    EXPECT_THAT(heard, ElementsAre("tab2 click", "tab2 can select"));
    EXPECT_TRUE(Tab(panel, 1)->isOn());

    UIManager::RemoveUI("Normal", panel);
    ASSERT_EQ(world.Show("Tabs"), panel);
    EXPECT_TRUE(Tab(panel, 1)->isOn());
    EXPECT_FALSE(Tab(panel, 0)->isOn());
    for (int i = 0; i < 3; ++i) {
        const Ref<IToggle> tab = Tab(panel, i);
        EXPECT_FALSE(tab->canSelect || tab->onClick || tab->onSelected || tab->OnValueChanged)
            << "parking clears the callbacks of tab " << i;
    }
}

TEST_F(IToggleTest, StateChangesFollowTheGroupsRules) {
    const std::shared_ptr<IPrefab> panel = world.Show("Tabs");
    const Ref<ToggleRoot> group = Find(panel, "Tabs").GetComponent<ToggleRoot>();
    for (int i = 0; i < 3; ++i) Listen(Tab(panel, i), fmt::format("tab{}", i));

    Tab(panel, 2)->SetSelectState(true);
    EXPECT_THAT(heard, ElementsAre("tab0 off", "tab2 on"));
    heard.clear();

    // The old tab's notice raises: the switch completes all the same.
    {
        const test::LogCapture log;
        Tab(panel, 2)->OnValueChanged.Add([](Ref<SceneObject>, bool) { throw std::runtime_error("tab failed"); });
        Tab(panel, 1)->SetSelectState(true);
        EXPECT_TRUE(log.Has("tab failed"));
        EXPECT_THAT(heard, ElementsAre("tab2 off", "tab1 on"));
        EXPECT_TRUE(Tab(panel, 1)->isOn());
        EXPECT_EQ(group->lastSelectToggle, Tab(panel, 1));
        Tab(panel, 2)->OnValueChanged.Clear();
        Listen(Tab(panel, 2), "tab2");
        Tab(panel, 2)->SetSelectState(true);
        heard.clear();
    }
    Tab(panel, 2)->SetToggleEnabled(false);
    Tab(panel, 0)->SetToggleEnabled(false);
    Tab(panel, 0)->SetSelectState(true);
    EXPECT_FALSE(Tab(panel, 0)->isOn()) << "a disabled toggle stays off, silently";
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(Tab(panel, 0)->button()->ButtonEnabled());

    group->SetAllTogIsEnable(true);
    group->SetAllTogglesOff();
    EXPECT_THAT(heard, ElementsAre("tab2 off")) << "switching all off empties even a group that asks for one";
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Tab(panel, i)->isOn());

    // A group that has lost its last selection keeps a lone toggle on.
    group->RemoveToggle(group->lastSelectToggle);
    const Ref<IToggle> lone = Tab(panel, 1);
    lone->SetSelectState(true);
    group->lastSelectToggle = nullptr;
    heard.clear();
    lone->SetSelectState(false);
    EXPECT_TRUE(lone->isOn());
    EXPECT_TRUE(heard.empty());
}

TEST_F(IToggleTest, AnItemDragsOntoASlotOfItsSignAndGoesBack) {
    const std::shared_ptr<IPrefab> panel = world.Show("Bag");
    const Ref<SceneObject> item = &Find(panel, "Item");
    const Ref<SceneObject> slot = &Find(panel, "Slot");
    EXPECT_THROW(UIDrag::Get(nullptr, "bag"), std::invalid_argument);
    EXPECT_THROW(UIDrop::Get(nullptr, "bag"), std::invalid_argument);
    const Ref<UIDrag> drag = UIDrag::Get(item, "bag");
    const Ref<UIDrop> drop = UIDrop::Get(slot, "bag");
    drag->onBeginDrag = [&](Ref<SceneObject> dragged) {
        EXPECT_EQ(dragged, item);
        heard.push_back("begin");
    };
    drag->onEndDrag = [&](Ref<SceneObject>) { heard.push_back("end"); };
    drop->onDrop = [&](Ref<SceneObject> target, Ref<SceneObject> dragged) {
        EXPECT_EQ(target, slot);
        EXPECT_EQ(dragged, item);
        heard.push_back("drop");
        if (hideOnDrop) item->SetActive(false);
    };
    const Vector3 home = item->GetTransform().Position();
    const float homeX = item->GetTransform().LocalPosition().x;

    const auto dragAcross = [&] {
        world.Press({200, 130});
        for (int x = 220; x <= 800; x += 20) world.MoveTo({static_cast<float>(x), 130});
        EXPECT_NEAR(item->GetTransform().LocalPosition().x - homeX, 700, 1)
            << "its pivot, at (100, 100), follows the finger";
        world.Release();
        EXPECT_EQ(item->GetTransform().Position(), home);
    };
    dragAcross();
    EXPECT_THAT(heard, ElementsAre("begin", "drop", "end"));

    heard.clear();
    drop->sign = "chest";
    dragAcross();
    EXPECT_THAT(heard, ElementsAre("begin", "end")) << "another sign drops nothing";

    heard.clear();
    drop->sign = "bag";
    hideOnDrop = true;
    dragAcross();
    EXPECT_THAT(heard, ElementsAre("begin", "drop", "end")) << "a hidden item still goes back, once";

    // A drop that hides the item and raises: the item still goes back and can be dragged again.
    heard.clear();
    const auto dropped = drop->onDrop;
    drop->onDrop = [&](Ref<SceneObject> target, Ref<SceneObject> dragged) {
        dropped(target, dragged);
        throw std::runtime_error("drop failed");
    };
    const test::LogCapture log;
    item->SetActive(true);
    dragAcross();
    EXPECT_TRUE(log.Has("drop failed"));
    item->SetActive(true);
    hideOnDrop = false;
    dragAcross();
    EXPECT_THAT(heard, ElementsAre("begin", "drop", "end", "begin", "drop", "end"));
}

TEST_F(IToggleTest, ADragWhoseItemIsHiddenOrSwitchedOffMidwayEndsThereAndDragsAgain) {
    const std::shared_ptr<IPrefab> panel = world.Show("Bag");
    SceneObject& bag = test::ObjectOf(panel);
    const Ref<SceneObject> item = &Find(panel, "Item");
    const Ref<UIDrag> drag = UIDrag::Get(item, "bag");
    UIDrop::Get(&Find(panel, "Slot"), "bag")->onDrop = [&](Ref<SceneObject>, Ref<SceneObject>) {
        heard.push_back("drop");
    };
    std::function<void()> interrupt;
    drag->onBeginDrag = [&](Ref<SceneObject>) {
        heard.push_back("begin");
        if (interrupt && heard.size() == 1) interrupt();
    };
    drag->onEndDrag = [&](Ref<SceneObject>) { heard.push_back("end"); };
    const Vector3 home = item->GetTransform().Position();
    const auto dragAcross = [&](int interruptAtX) {
        world.Press({200, 130});
        for (int x = 220; x <= 800; x += 20) {
            world.MoveTo({static_cast<float>(x), 130});
            if (x == interruptAtX) interrupt();
        }
        world.Release();
    };

    struct Case {
        const char* what;
        int interruptAtX;  // 0: from onBeginDrag
        std::function<void()> hide;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"the bag closed by onBeginDrag", 0, [&] { bag.SetActive(false); }, [&] { bag.SetActive(true); }},
        {"the bag closed mid-drag", 400, [&] { bag.SetActive(false); }, [&] { bag.SetActive(true); }},
        {"the drag switched off mid-drag", 400, [&] { drag->SetEnabled(false); }, [&] { drag->SetEnabled(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        interrupt = c.hide;
        dragAcross(c.interruptAtX);
        c.show();
        EXPECT_EQ(item->GetTransform().Position(), home);
        EXPECT_TRUE(drag->canvasGroup->BlocksRaycasts());
        EXPECT_FALSE(drag->draging);
        EXPECT_THAT(heard, ElementsAre("begin", "end"));

        heard.clear();
        interrupt = nullptr;
        dragAcross(-1);
        EXPECT_EQ(item->GetTransform().Position(), home);
        EXPECT_THAT(heard, ElementsAre("begin", "drop", "end")) << "the item drags again";
    }
}

TEST_F(IToggleTest, ClickPassHandsTheClickDownAndClickIgnoreLetsHitsThrough) {
    const std::shared_ptr<IPrefab> panel = world.Show("Bag");
    int slotClicks = 0;
    IButton::Get(&Find(panel, "Slot"))->clickCallBack.Add([&](Ref<SceneObject>) { ++slotClicks; });
    int shieldClicks = 0;
    IButton::Get(&Find(panel, "Shield"))->clickCallBack.Add([&](Ref<SceneObject>) { ++shieldClicks; });
    // The cover overlaps the slot at (750, 180), and the ignored shield lies above both.
    world.Tap({750, 180});
    EXPECT_EQ(slotClicks, 1);
    EXPECT_EQ(shieldClicks, 0) << "one object receives the passed click";
    world.Tap({620, 130});
    EXPECT_EQ(shieldClicks, 0) << "the shield's graphic is never hit";
}

}  // namespace
