// The city's menu and the screens of the hero, the tabs, the slots and the guide, played by touch in the whole
// client against the stand-in server.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "assets/i_prefab.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/lua/lua_vm.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "sample_world.h"
#include "support/app/sample_client.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/effects/ui_effect.h"
#include "ui/guide/guide_mask.h"
#include "ui/input/i_toggle.h"
#include "ui/preview/ui_model_3d.h"
#include "ui/preview/ui_model_3d_image.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/grid_view.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::TouchPhase;
using engine::Vector2;

/// The frames that a card takes to grow to its size, and a few more.
constexpr int kEntrance = 20;

engine::Color Hex(std::string_view text) {
    return *engine::ParseHexColor(text);
}

bool Shown(const Ref<SceneObject>& object) {
    return object && object->ActiveInHierarchy();
}

/// An object below a panel, shown or not; the panel must be shown.
Ref<SceneObject> Part(const std::string& panel, const std::string& path) {
    const Ref<SceneObject> root = SceneObject::Find(panel);
    const Ref<engine::Transform> found = root ? root->GetTransform().Find(path) : nullptr;
    return found ? Ref<SceneObject>(&found->Owner()) : nullptr;
}

/// The player signed in and standing in the city, with its screen and the menu button on it.
class CityMenu : public test::SampleClientTest {
protected:
    CityMenu() : SampleClientTest("960x540", true) {
        if (const Ref<SceneObject> enter = SceneObject::Find("LoginPanel/Card/EnterButton")) Tap(*enter);
        EXPECT_TRUE(StepUntil([] { return Shown(SceneObject::Find("CityPanel/MenuButton")); }, 3000))
            << "the city's screen comes with the city";
    }

    template <class T>
    T Eval(const std::string& expression) {
        return LuaEngine::Instance()->Vm().Load("return " + expression, "=test").Call<T>();
    }

    /// A point of the object's rectangle on the screen, by fractions of its width and height; the middle by default.
    static Vector2 ScreenPoint(const SceneObject& object, Vector2 fraction = {0.5f, 0.5f}) {
        const std::array<engine::Vector3, 4> corners = engine::RectTransform::Of(object)->WorldCorners();
        const Vector2 low = UIManager::uiCamera->WorldToScreenPoint(corners[0]).XY();
        const Vector2 high = UIManager::uiCamera->WorldToScreenPoint(corners[2]).XY();
        return {low.x + (high.x - low.x) * fraction.x, low.y + (high.y - low.y) * fraction.y};
    }

    static engine::Color32 PixelAt(const engine::Bitmap& picture, Vector2 at) {
        return picture.At(static_cast<int>(at.x), static_cast<int>(at.y));
    }

    void Touch(TouchPhase phase, Vector2 at) {
        engine::Input::InjectTouch(0, phase, at);
        client->RunFrame();
    }

    void Tap(Vector2 at) {
        Touch(TouchPhase::Began, at);
        Touch(TouchPhase::Ended, at);
    }

    void Tap(const SceneObject& object) { Tap(ScreenPoint(object)); }

    void Tap(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        ASSERT_TRUE(Shown(object)) << path;
        Tap(*object);
    }

    /// Presses at `from`, moves to `to` in steps of about 10 pixels and lets go there.
    void Drag(Vector2 from, Vector2 to) {
        Touch(TouchPhase::Began, from);
        const int steps = std::max(1, static_cast<int>(engine::Distance(from, to) / 10));
        for (int step = 1; step <= steps; ++step) {
            Touch(TouchPhase::Moved, from + (to - from) * (static_cast<float>(step) / static_cast<float>(steps)));
        }
        Touch(TouchPhase::Ended, to);
    }

    /// Opens the menu with its button and taps the entry of that name.
    void Choose(const std::string& name) {
        Tap("CityPanel/MenuButton");
        const Ref<GridView> grid = FindComponent<GridView>("MenuPanel/Card/Entries");
        ASSERT_TRUE(grid);
        const int index = EntryIndex(name);
        ASSERT_GE(index, 0) << name;
        ASSERT_TRUE(StepUntil([&] { return grid->GetCellAtIndex(index) != nullptr; })) << name;
        Step(kEntrance);
        Tap(*grid->GetCellAtIndex(index)->node);
    }

    int EntryIndex(const std::string& name) {
        const auto names = Eval<std::vector<std::string>>("Menu.names");
        const auto found = std::find_if(names.begin(), names.end(), [&](const std::string& entry) {
            return entry.find(name) != std::string::npos;
        });
        return found == names.end() ? -1 : static_cast<int>(found - names.begin());
    }

    template <class T>
    Ref<T> FindComponent(const std::string& path) {
        Ref<SceneObject> object;
        if (!StepUntil([&] { return Shown(object = SceneObject::Find(path)); })) return nullptr;
        return object->GetComponent<T>();
    }

    /// Waits for the panel and for its card's entrance to end.
    Ref<SceneObject> OpenScreen(const std::string& entry, const std::string& panel) {
        Choose(entry);
        Ref<SceneObject> card;
        if (!StepUntil([&] { return Shown(card = SceneObject::Find(panel + "/Card")); })) return nullptr;
        Step(kEntrance);
        return card;
    }
};

TEST_F(CityMenu, TheMenuOpensEveryScreenOneAtATime) {
    const std::vector<std::pair<std::string, std::string>> screens{
        {"Bag", "BagPanel"},   {"Ranking", "RankingPanel"}, {"Wheel", "WheelPanel"}, {"Mail", "MailPanel"},
        {"Hero", "HeroPanel"}, {"Tabs", "TabsPanel"},       {"Slots", "SlotsPanel"}, {"Guide", "GuidePanel"},
    };
    Tap("CityPanel/MenuButton");
    ASSERT_TRUE(FindComponent<GridView>("MenuPanel/Card/Entries"));
    Step(kEntrance);
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_city_menu");
    EXPECT_GE(Eval<int>("#Menu.names"), static_cast<int>(screens.size()));
    Tap("MenuPanel/Card/Close");
    Step();
    EXPECT_FALSE(Shown(SceneObject::Find("MenuPanel"))) << "the menu's own close button";

    // The screens of the chat, the super list and the effects are listed when their scripts are there.
    std::vector<std::pair<std::string, std::string>> listed;
    for (const auto& [entry, panel] : std::vector<std::pair<std::string, std::string>>{
             {"Chat", "ChatPanel"}, {"Super list", "SuperListPanel"}, {"Effects", "EffectsPanel"}}) {
        if (EntryIndex(entry) >= 0) listed.emplace_back(entry, panel);
    }
    listed.insert(listed.end(), screens.begin(), screens.end());
    std::string before;
    for (const auto& [entry, panel] : listed) {
        Choose(entry);
        EXPECT_TRUE(StepUntil([&] { return Shown(SceneObject::Find(panel)); })) << entry;
        EXPECT_FALSE(Shown(SceneObject::Find("MenuPanel"))) << "choosing closes the menu";
        if (!before.empty()) {
            EXPECT_FALSE(Shown(SceneObject::Find(before))) << "opening " << panel;
        }
        before = panel;
    }
    // The guide's mask covers the city; the tutorial ends it.
    EXPECT_TRUE(StepUntil([] { return Shown(SceneObject::Find("GuideMaskPanel")); }));

    // Leaving the city takes its screen away, with the screen that the menu opened and what that opened beside it;
    // coming back brings the city's screen alone.
    world->OrderScene(sample::SampleWorld::kDungeonScene);
    EXPECT_TRUE(StepUntil([] {
        return !Shown(SceneObject::Find("CityPanel")) && !Shown(SceneObject::Find("GuidePanel")) &&
               !Shown(SceneObject::Find("GuideMaskPanel"));
    }));
    world->OrderScene(sample::SampleWorld::kCityScene);
    EXPECT_TRUE(StepUntil([] { return Shown(SceneObject::Find("CityPanel/MenuButton")); }, 3000));
    EXPECT_FALSE(Shown(SceneObject::Find("GuidePanel")));
    Choose("Bag");
    EXPECT_TRUE(StepUntil([] { return Shown(SceneObject::Find("BagPanel")); }));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(CityMenu, TheHeroTurnsUnderTheFingerAndWavesOnlyWhenTapped) {
    const Ref<SceneObject> card = OpenScreen("Hero", "HeroPanel");
    ASSERT_TRUE(card);
    const Ref<UIModel3D> preview = SceneObject::Find("HeroPanel/Card/Model")->GetComponent<UIModel3D>();
    ASSERT_TRUE(StepUntil([&] { return preview->ObjectPrefab() && preview->imageComponent()->Enabled(); }));
    EXPECT_EQ(preview->ObjectPrefab()->Owner().Name(), "Preview SpecialModel[1]");
    EXPECT_EQ(SceneObject::Find("HeroPanel/Card/Hint")->GetComponent<engine::Text>()->GetText(),
              "拖动旋转 · Drag to turn\n点击挥手 · Tap to wave")
        << "the hint's words come from the translation table";
    EXPECT_TRUE(preview->IsAnimPlaying("idle1"));
    EXPECT_TRUE(preview->shadowCamera) << "the hero casts a shadow";
    const Ref<engine::Transform> chest = preview->ObjectPrefab()->Find("hero/Bip001/Pelvis/hitPoint");
    ASSERT_TRUE(chest);
    EXPECT_TRUE(StepUntil([&] { return chest->ChildCount() > 0; }, 120)) << "the star hangs on its bone";
    Step(5);

    // The model stands in the middle of its image, over the stage's backdrop.
    const SceneObject& image = *SceneObject::Find("HeroPanel/Card/Model");
    const Vector2 middle = ScreenPoint(image);
    const engine::Bitmap first = engine::Drawing::ReadScreen();
    test::SavePicture(first, "sample_hero");
    EXPECT_THAT(PixelAt(first, ScreenPoint(image, {0.9f, 0.5f})), test::IsColor(Hex("#3f4d73"), 6)) << "beside him";
    EXPECT_THAT(PixelAt(first, middle), testing::Not(test::IsColor(Hex("#3f4d73"), 30))) << "the hero";

    // A drag to the right turns the model and waves nothing.
    const float yaw = preview->TargetRotation().y;
    Drag(middle, middle + Vector2{100, 0});
    EXPECT_NE(preview->TargetRotation().y, yaw);
    Step(30);
    EXPECT_EQ(Eval<int>("Hero.waves"), 0) << "a drag is no tap";
    EXPECT_TRUE(Eval<bool>("Hero.beaten")) << "the badge's beats have run in order to their end";
    EXPECT_EQ(SceneObject::Find("HeroPanel/Card/Badge")->GetTransform().LocalScale().x, 1);
    EXPECT_FALSE(preview->IsAnimPlaying("waiting"));
    const engine::Bitmap turned = engine::Drawing::ReadScreen();
    test::SavePicture(turned, "sample_hero_turned");
    EXPECT_GT(test::CountPixels(turned, Hex("#3f4d73"), 6), test::CountPixels(first, Hex("#3f4d73"), 6))
        << "seen from the side, he covers less of the backdrop";

    // A tap waves: the clip runs, its frame 15 is heard once, and the hero goes back to standing.
    Tap(middle);
    EXPECT_TRUE(preview->IsAnimPlaying("waiting"));
    EXPECT_TRUE(StepUntil([&] { return Eval<int>("Hero.waves") == 1; }, 60));
    EXPECT_TRUE(StepUntil([&] { return preview->IsAnimPlaying("idle1"); }, 300));
    EXPECT_EQ(Eval<int>("Hero.waves"), 1);

    // Closing parks the panel, which gives the model back.
    Tap("HeroPanel/Card/Close");
    Step();
    EXPECT_FALSE(preview->ObjectPrefab());
    EXPECT_EQ(UIModel3D::parentContainer()->ChildCount(), 0);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(CityMenu, TabsSwitchPagesAndSwitchesFlipByTouch) {
    ASSERT_TRUE(OpenScreen("Tabs", "TabsPanel"));
    const auto tab = [](int i) { return Part("TabsPanel", fmt::format("Card/Tabs/Tab{}", i)); };
    const auto page = [](int i) { return Part("TabsPanel", fmt::format("Card/Page{}", i)); };
    const auto selected = [](int i) { return Shown(Part("TabsPanel", fmt::format("Card/Tabs/Tab{}/Selected", i))); };
    EXPECT_TRUE(tab(0)->GetComponent<IToggle>()->isOn());
    EXPECT_TRUE(selected(0));
    EXPECT_TRUE(Shown(page(0)));
    EXPECT_FALSE(Shown(page(1)));

    Tap(*tab(1));
    EXPECT_TRUE(tab(1)->GetComponent<IToggle>()->isOn());
    EXPECT_FALSE(tab(0)->GetComponent<IToggle>()->isOn());
    EXPECT_TRUE(selected(1));
    EXPECT_FALSE(selected(0));
    EXPECT_TRUE(Shown(page(1)));
    EXPECT_FALSE(Shown(page(0)));
    EXPECT_EQ(Eval<int>("Tabs.page"), 1);
    // The skills page slides its lines in, and says when both have arrived.
    EXPECT_TRUE(StepUntil([&] { return Eval<bool>("Tabs.shown == 1"); }, 40));
    Tap(*tab(1));
    EXPECT_TRUE(tab(1)->GetComponent<IToggle>()->isOn()) << "a chosen tab stays chosen";

    // The switches: each tap flips one, and its picture shows which way.
    const Ref<SceneObject> music = SceneObject::Find("TabsPanel/Card/Options/Switch0");
    EXPECT_FALSE(music->GetComponent<IToggle>()->isOn()) << "the switches start off";
    Tap(*music);
    EXPECT_TRUE(Eval<bool>("Tabs.switches[0]"));
    EXPECT_TRUE(Shown(SceneObject::Find("TabsPanel/Card/Options/Switch0/On")));
    EXPECT_FALSE(Shown(SceneObject::Find("TabsPanel/Card/Options/Switch0/Off")));
    EXPECT_FALSE(Eval<bool>("Tabs.switches[1]"));
    Step(15);
    const engine::Bitmap picture = engine::Drawing::ReadScreen();
    test::SavePicture(picture, "sample_tabs");
    EXPECT_THAT(PixelAt(picture, ScreenPoint(*SceneObject::Find("TabsPanel/Card/Tabs/Tab1/Selected"))),
                test::IsColor(Hex("#f08a5d"), 6))
        << "the chosen tab is underlined in ember";
    Tap(*music);
    EXPECT_FALSE(Eval<bool>("Tabs.switches[0]"));

    // Closed and opened again, the panel keeps its tab and shows its page.
    Tap("TabsPanel/Card/Close");
    ASSERT_TRUE(OpenScreen("Tabs", "TabsPanel"));
    EXPECT_TRUE(tab(1)->GetComponent<IToggle>()->isOn());
    EXPECT_TRUE(Shown(page(1)));
    EXPECT_FALSE(Shown(page(0)));
    Tap(*tab(2));
    EXPECT_TRUE(Shown(page(2)));
    EXPECT_EQ(Eval<int>("Tabs.page"), 2);

    // The worn helm's glow is clipped to the gear list: a drag that scrolls the helm out of it hides the glow.
    const Ref<SceneObject> helm = Part("TabsPanel", "Card/Page2/Viewport/Content/Gear0");
    const auto glows = helm->GetComponents<UIEffect>();
    ASSERT_EQ(glows.size(), 1u) << "the earlier showing's glow went with the parking";
    const Ref<UIEffect> glow = glows.front();
    ASSERT_TRUE(StepUntil([&] { return glow->Instance() && glow->Instance()->gameObject(); }));
    Step(5);
    EXPECT_TRUE(glow->Instance()->gameObject()->ActiveSelf());
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_tabs_glow");
    const Vector2 list = ScreenPoint(*page(2));
    Drag(list + Vector2{0, -60}, list + Vector2{0, 140});
    Step(10);
    EXPECT_FALSE(glow->Instance()->gameObject()->ActiveSelf()) << "scrolled out of the list";
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_tabs_gear");
    Drag(list + Vector2{0, 60}, list + Vector2{0, -200});
    Step(10);
    EXPECT_TRUE(glow->Instance()->gameObject()->ActiveSelf()) << "back in view";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(CityMenu, ItemsMoveBetweenSlotsAndOnlyTheGemFitsTheSocket) {
    ASSERT_TRUE(OpenScreen("Slots", "SlotsPanel"));
    const auto slot = [](int i) { return Part("SlotsPanel", fmt::format("Card/Slot{}", i)); };
    const auto item = [](int i) { return Part("SlotsPanel", fmt::format("Card/Slot{}/Item", i)); };
    const auto holds = [&](int slotIndex) {
        return Eval<std::string>(fmt::format("tostring(Slots.items[{}])", slotIndex + 1));
    };
    ASSERT_TRUE(Shown(item(0)));
    EXPECT_FALSE(Shown(item(2))) << "the third slot starts empty";
    const engine::Vector3 home = item(0)->GetTransform().LocalPosition();

    // Into the empty slot: the item moves there, and the slot glows.
    Drag(ScreenPoint(*slot(0)), ScreenPoint(*slot(2)));
    EXPECT_EQ(holds(0), "false");
    EXPECT_EQ(holds(2), "1");
    EXPECT_FALSE(Shown(item(0)));
    EXPECT_TRUE(Shown(item(2)));
    EXPECT_EQ(item(0)->GetTransform().LocalPosition(), home) << "the dragged object goes home";
    EXPECT_TRUE(slot(2)->GetComponent<UIEffect>());
    EXPECT_EQ(Eval<std::string>("Slots.status.text"), "药水 Potion → 3");

    // Onto a full slot: the two swap.
    Drag(ScreenPoint(*slot(2)), ScreenPoint(*slot(4)));
    EXPECT_EQ(holds(2), "4");
    EXPECT_EQ(holds(4), "1");

    // The socket takes no bag item, and the gem into no bag slot.
    const Ref<SceneObject> socket = Part("SlotsPanel", "Card/Socket");
    const Ref<SceneObject> gem = Part("SlotsPanel", "Card/Tray/Gem");
    Drag(ScreenPoint(*slot(1)), ScreenPoint(*socket));
    EXPECT_EQ(holds(1), "2");
    EXPECT_FALSE(Eval<bool>("Slots.socketed"));
    Drag(ScreenPoint(*gem), ScreenPoint(*slot(2)));
    EXPECT_EQ(holds(2), "4");
    Drag(ScreenPoint(*gem), ScreenPoint(*socket));
    EXPECT_TRUE(Eval<bool>("Slots.socketed"));
    EXPECT_FALSE(Shown(gem));
    EXPECT_TRUE(Shown(Part("SlotsPanel", "Card/Socket/Gem")));
    Step(10);
    const engine::Bitmap picture = engine::Drawing::ReadScreen();
    test::SavePicture(picture, "sample_slots");
    EXPECT_THAT(PixelAt(picture, ScreenPoint(*socket, {0.5f, 0.35f})), test::IsColor(Hex("#f08a5d"), 6))
        << "the gem sits in the socket";

    // The glows end by themselves.
    Step(80);
    EXPECT_FALSE(slot(2)->GetComponent<UIEffect>());
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(CityMenu, TheGuidesMaskLetsOnlyEachStepsTargetThrough) {
    ASSERT_TRUE(OpenScreen("Guide", "GuidePanel"));
    const Ref<GuideMask> mask = FindComponent<GuideMask>("GuideMaskPanel/Mask");
    ASSERT_TRUE(mask);
    const Ref<SceneObject> chest = SceneObject::Find("GuidePanel/Card/Chest");
    ASSERT_TRUE(chest);
    const Ref<SceneObject> lamp = SceneObject::Find("GuidePanel/Card/Lamp");
    const Ref<SceneObject> key = SceneObject::Find("GuidePanel/Card/Key");
    ASSERT_TRUE(StepUntil([&] { return Shown(SceneObject::Find("GuideMaskPanel/Mask/Arrow")); }, 60))
        << "the first step shows its arrow once the chest has announced itself";
    Step(5);
    EXPECT_LT(engine::Distance(ScreenPoint(*SceneObject::Find("GuideMaskPanel/Mask/Ring")), ScreenPoint(*chest)), 2)
        << "the ring stands on the chest";
    const auto status = [&] { return Eval<std::string>("Guide.status.text"); };

    // The frame is dim but for the chest. A tap beside it reaches nothing, and the mask darkens but for a hole that
    // closes on the chest; once it has closed, the mask is as before.
    const engine::Bitmap dim = engine::Drawing::ReadScreen();
    test::SavePicture(dim, "sample_guide");
    const Vector2 lampAt = ScreenPoint(*lamp);
    const Vector2 corner = ScreenPoint(*SceneObject::Find("CityPanel/MenuButton"));
    Tap(lampAt);
    EXPECT_EQ(status(), "");
    EXPECT_EQ(Eval<int>("Guide.misses"), 1);
    Step(5);
    const engine::Bitmap missed = engine::Drawing::ReadScreen();
    test::SavePicture(missed, "sample_guide_missed");
    EXPECT_LT(PixelAt(missed, corner).r, PixelAt(dim, corner).r - 40) << "far from the chest";
    EXPECT_GE(PixelAt(missed, lampAt).r, PixelAt(dim, lampAt).r) << "inside the hole";
    Step(70);
    const engine::Bitmap after = engine::Drawing::ReadScreen();
    EXPECT_EQ(PixelAt(after, corner), PixelAt(dim, corner));
    EXPECT_EQ(PixelAt(after, lampAt), PixelAt(dim, lampAt));

    // The chest takes its tap and the guide moves on to the lamp.
    Tap(*chest);
    EXPECT_EQ(status(), "宝箱开了 · The chest opens");
    EXPECT_EQ(Eval<int>("Guide.step"), 2);
    Step(3);
    Tap(*lamp);
    EXPECT_EQ(status(), "灯亮了 · The lamp is lit");
    EXPECT_EQ(Eval<int>("Guide.step"), 3);
    Step(3);

    // The key must be dragged far enough.
    const Vector2 keyAt = ScreenPoint(*key);
    Drag(keyAt, keyAt + Vector2{0, -80});
    EXPECT_FALSE(Eval<bool>("Guide.finished")) << "80 pixels are too short";
    Step(60);
    Drag(keyAt, keyAt + Vector2{0, -130});
    EXPECT_TRUE(Eval<bool>("Guide.finished"));
    EXPECT_EQ(status(), "门开了 · The door opens");
    EXPECT_FALSE(Shown(key));
    Step();
    EXPECT_FALSE(Shown(SceneObject::Find("GuideMaskPanel")));
    EXPECT_EQ(Eval<int>("Guide.misses"), 1) << "the drags of the key count as no misses";

    // A hint points at the close button, and its tap goes through.
    const Ref<SceneObject> close = SceneObject::Find("GuidePanel/Card/Close");
    ASSERT_TRUE(StepUntil([] { return Shown(SceneObject::Find("GuideTipsPanel/Tips/Arrow")); }, 60));
    Step(5);
    EXPECT_LT(engine::Distance(ScreenPoint(*SceneObject::Find("GuideTipsPanel/Tips/Ring")), ScreenPoint(*close)), 2);
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_guide_tips");
    Tap(*close);
    Step();
    EXPECT_FALSE(Shown(SceneObject::Find("GuidePanel")));
    EXPECT_FALSE(Shown(SceneObject::Find("GuideTipsPanel")));

    // A second run marks the same targets again, although they were marked before.
    ASSERT_TRUE(OpenScreen("Guide", "GuidePanel"));
    ASSERT_TRUE(StepUntil([] { return Shown(SceneObject::Find("GuideMaskPanel/Mask/Arrow")); }, 60));
    Step(5);
    EXPECT_LT(engine::Distance(ScreenPoint(*SceneObject::Find("GuideMaskPanel/Mask/Ring")), ScreenPoint(*chest)), 2);
    EXPECT_TRUE(Shown(key)) << "the key is back";
    Tap(*chest);
    EXPECT_EQ(Eval<int>("Guide.step"), 2);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
