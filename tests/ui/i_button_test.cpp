#include "ui/i_button.h"

#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/canvas/controls/scroll_view.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "platform/system_setting_mng.h"
#include "presentation/sound/sound_loader.h"
#include "presentation/sound/sound_mng.h"
#include "presentation/sound/sound_player.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/table_view.h"
#include "ui_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using testing::ElementsAre;

/// A button 200 x 100 at (100, 100) of an 800 x 600 screen, which records its callbacks.
class IButtonTest : public testing::Test {
protected:
    IButtonTest() {
        image = rig.Add<engine::Image>({100, 100, 200, 100});
        Listen(IButton::Get(&image->Owner()));
    }
    /// The objects outlive the fixture, and a button left where the next test presses would take its touches.
    ~IButtonTest() override {
        if (image) engine::Destroy(Ref<SceneObject>(&image->Owner()));
        test::Step();
    }

    void Listen(const Ref<IButton>& listened) {
        button = listened;
        button->pressCallBack.Add([this](Ref<SceneObject>, bool down) { heard.push_back(down ? "down" : "up"); });
        button->clickCallBack.Add([this](Ref<SceneObject>) { heard.push_back("click"); });
    }

    void ListenForLongPress() {
        button->pressTimeCallBack.Add(
            [this](Ref<SceneObject>, bool down) { heard.push_back(down ? "long" : "long over"); });
    }

    test::CanvasRig rig;
    Ref<engine::Image> image;
    Ref<IButton> button;
    std::vector<std::string> heard;
};

TEST_F(IButtonTest, ATapPressesReleasesAndClicksAndAHeldButtonShrinks) {
    image->GetTransform().SetLocalScale({2, 2, 1});
    rig.Tap({150, 150});
    EXPECT_THAT(heard, ElementsAre("down", "up", "click"));

    heard.clear();
    rig.Press({150, 150});
    EXPECT_EQ(image->GetTransform().LocalScale(), (Vector3{1.8f, 1.8f, 0.9f}));
    EXPECT_TRUE(UIManager::IsClickInUI());
    rig.MoveTo({700, 500});
    EXPECT_TRUE(UIManager::IsClickInUI()) << "held, though the finger has left it";
    EXPECT_EQ(IEventTigger::clickCount, 1);
    rig.Release();
    EXPECT_EQ(image->GetTransform().LocalScale(), (Vector3{2, 2, 1}));
    EXPECT_THAT(heard, ElementsAre("down", "up"));
    EXPECT_EQ(IEventTigger::clickCount, 0);
    EXPECT_FALSE(UIManager::IsClickInUI());
}

TEST_F(IButtonTest, TheLongPressRunsOnUnscaledTimeAndTakesTheClick) {
    ListenForLongPress();
    engine::Time::SetScale(0);
    rig.Press({150, 150});
    test::Advance(0.46);
    EXPECT_THAT(heard, ElementsAre("down"));
    test::Advance(0.06);
    EXPECT_THAT(heard, ElementsAre("down", "long"));
    test::Advance(1);
    rig.Release();
    EXPECT_THAT(heard, ElementsAre("down", "long", "long over", "up"));

    heard.clear();
    rig.Tap({150, 150});
    EXPECT_THAT(heard, ElementsAre("down", "up", "click")) << "a short press still clicks";
}

TEST_F(IButtonTest, HandlersThatRaiseLeaveTheButtonWorking) {
    // A long press that raises both when it fires and when it ends, and a release that raises once.
    button->pressTimeCallBack.Add([this](Ref<SceneObject>, bool down) {
        heard.push_back(down ? "long" : "long over");
        throw std::runtime_error(down ? "long press failed" : "long press end failed");
    });
    bool raiseAtRelease = true;
    button->pressCallBack.Add([&](Ref<SceneObject>, bool down) {
        if (!down && std::exchange(raiseAtRelease, false)) throw std::runtime_error("release failed");
    });
    image->GetTransform().SetLocalScale({2, 2, 1});
    const test::LogCapture log;
    rig.Press({150, 150});
    test::Advance(0.6);
    rig.Release();
    EXPECT_THAT(heard, ElementsAre("down", "long", "long over", "up")) << "no click after the long press";
    EXPECT_TRUE(log.Has("long press failed"));
    EXPECT_TRUE(log.Has("long press end failed"));
    EXPECT_EQ(IEventTigger::clickCount, 0);
    EXPECT_EQ(image->GetTransform().LocalScale(), (Vector3{2, 2, 1}));

    rig.Tap({150, 150});
    EXPECT_TRUE(log.Has("release failed"));
    heard.clear();
    rig.Tap({150, 150});
    EXPECT_THAT(heard, ElementsAre("down", "up", "click"));
    EXPECT_EQ(IEventTigger::clickCount, 0);

    // Given up while held: both handlers are heard, and the count comes back to 0.
    heard.clear();
    rig.Press({150, 150});
    test::Advance(0.6);
    button->SetButtonEnabled(false);
    EXPECT_THAT(heard, ElementsAre("down", "long", "up", "long over"));
    EXPECT_EQ(IEventTigger::clickCount, 0);
    rig.Release();
    button->SetButtonEnabled(true);
    heard.clear();
    rig.Tap({150, 150});
    EXPECT_THAT(heard, ElementsAre("down", "up", "click"));
    EXPECT_EQ(IEventTigger::clickCount, 0);
}

TEST_F(IButtonTest, ALimitedButtonDropsAClickThatTravelled) {
    button->limitClickRange = true;
    const std::pair<float, bool> cases[] = {{14, true}, {15, false}, {40, false}};
    for (const auto& [travel, clicks] : cases) {
        heard.clear();
        rig.Press({150, 150});
        rig.MoveTo({150 + travel, 150});
        rig.Release();
        EXPECT_EQ(heard.size() == 3, clicks) << travel;
    }
}

TEST_F(IButtonTest, DisablingGreysStopsAndGivesUpAHeldPress) {
    ListenForLongPress();
    button->GrayOnDisable = true;
    rig.Press({150, 150});
    button->SetButtonEnabled(false);
    EXPECT_THAT(heard, ElementsAre("down", "up", "long over"));
    EXPECT_EQ(IEventTigger::clickCount, 0);
    EXPECT_EQ(button->effect()->Effect(), ImageEffect::EffectType::Gray);
    rig.Release();
    rig.Tap({150, 150});
    EXPECT_EQ(heard.size(), 3u) << "a disabled button hears nothing";

    button->SetButtonEnabled(true);
    EXPECT_EQ(button->effect()->Effect(), ImageEffect::EffectType::NoEffect);
    button->SetClickEnabled(false);
    rig.Tap({150, 150});
    EXPECT_EQ(heard.size(), 3u);
    button->SetClickEnabled(true);
    rig.Tap({150, 150});
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(IButtonTest, GetAndRemove) {
    EXPECT_EQ(button->clickAudio, 0) << "a button made in code plays no sound";
    EXPECT_EQ(SceneObject::Create()->AddComponent<IButton>()->clickAudio, 1);
    EXPECT_EQ(IButton::Get(image), button);
    EXPECT_THROW(IButton::Get(Ref<SceneObject>()), std::invalid_argument);
    EXPECT_THROW(IButton::Get(Ref<engine::Component>()), std::invalid_argument);

    button->effect();
    IButton::Remove(&image->Owner());
    test::Step();
    EXPECT_FALSE(button);
    EXPECT_FALSE(image->GetComponent<IEventTigger>());
    EXPECT_FALSE(image->GetComponent<ImageEffect>());
    rig.Tap({150, 150});
    EXPECT_TRUE(heard.empty());
}

/// A view 200 high over a content 1000 high, with the button in the content.
class IButtonInAScrollView : public testing::Test {
protected:
    IButtonInAScrollView() {
        view->Owner().AddComponent<engine::Graphic>();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        view->content = content;
        view->horizontal = false;
        view->inertia = false;
        test::Step();
        const Ref<engine::Image> image = rig.Add<engine::Image>({0, 900, 200, 100}, content);
        button = IButton::Get(&image->Owner());
        button->clickCallBack.Add([this](Ref<SceneObject>) { ++clicks; });
    }

    float Scrolled() const { return content->AnchoredPosition().y; }

    test::CanvasRig rig;
    Ref<engine::ScrollView> view = rig.Add<engine::ScrollView>({100, 200, 200, 200});
    Ref<engine::RectTransform> content = rig.AddRect({0, 0, 200, 1000}, view);
    Ref<IButton> button;
    int clicks = 0;
};

TEST_F(IButtonInAScrollView, ClicksUnlessTheListHasMovedTwentyPixels) {
    rig.Press({200, 350});
    rig.MoveTo({200, 362});
    rig.MoveTo({200, 369});
    rig.Release();
    EXPECT_EQ(clicks, 1) << "19 pixels";
    test::Advance(1);

    const float before = Scrolled();
    rig.Drag({200, 330}, {200, 390}, 3);
    EXPECT_NEAR(Scrolled() - before, 60, 0.01);
    EXPECT_EQ(clicks, 1) << "60 pixels";
}

TEST_F(IButtonInAScrollView, AButtonDisabledInMidDragLetsTheListSpringBack) {
    rig.Press({200, 350});
    rig.MoveTo({200, 330});
    rig.MoveTo({200, 280});
    EXPECT_LT(Scrolled(), -10) << "pulled past the top";
    button->SetButtonEnabled(false);
    test::Advance(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01) << "the view had its end-drag";
    EXPECT_FALSE(button->tigger->scroll);
    rig.Release();
}

/// A vertical table 200 x 400 at (100, 100) of twenty cells 100 high, with a button in its first cell.
class IButtonInATableView : public testing::Test {
protected:
    IButtonInATableView() {
        holder->Owner().SetActive(false);
        viewport->Stretch();
        content->SetAnchors({0, 1}, {0, 1});
        content->SetPivot({0, 1});
        content->SetAnchoredPosition({});
        rig.Add<engine::Image>({0, 0, 200, 100}, content);
        table = holder->Owner().AddComponent<TableView>();
        table->content = content;
        table->SetViewport(viewport);
        table->is_vertical = true;
        table->inertia = false;
        table->onCellUIRefresh = [](int, Ref<SceneObject>) { return 100.0f; };
        holder->Owner().SetActive(true);
        table->LoadData(20, 0);
        test::Step();
        button = IButton::Get(table->GetCellAtIndex(0)->node);
        button->clickCallBack.Add([this](Ref<SceneObject>) { ++clicks; });
    }

    float Scrolled() const { return content->AnchoredPosition().y; }

    test::CanvasRig rig;
    Ref<engine::RectTransform> holder = rig.AddRect({100, 100, 200, 400});
    Ref<engine::RectTransform> viewport = rig.AddRect({0, 0, 200, 400}, holder);
    Ref<engine::RectTransform> content = rig.AddRect({0, 0, 200, 0}, viewport);
    Ref<TableView> table;
    Ref<IButton> button;
    int clicks = 0;
};

TEST_F(IButtonInATableView, TheTableTakesTheGestureAndTwentyPixelsDropTheClick) {
    rig.Press({200, 450});
    EXPECT_EQ(button->tigger->tableView, table);
    rig.MoveTo({200, 462});
    rig.MoveTo({200, 469});
    rig.Release();
    EXPECT_EQ(clicks, 1) << "19 pixels";
    EXPECT_FALSE(button->tigger->tableView);
    test::Advance(1);

    const float before = Scrolled();
    rig.Drag({200, 430}, {200, 490}, 3);
    EXPECT_NEAR(Scrolled() - before, 60, 0.01) << "the table followed the finger";
    EXPECT_EQ(clicks, 1) << "60 pixels";
}

TEST_F(IButtonInATableView, AScrollViewFurtherUpWinsOverTheTable) {
    const Ref<engine::ScrollView> outer = rig.Add<engine::ScrollView>({0, 0, 800, 600});
    holder->SetParent(&outer->GetTransform(), engine::Keep::World);
    rig.Press({200, 450});
    EXPECT_EQ(button->tigger->scroll, outer);
    EXPECT_FALSE(button->tigger->tableView);
    rig.Release();
    EXPECT_FALSE(button->tigger->scroll);
}

TEST_F(IButtonInATableView, AButtonDisabledInMidDragLetsTheTableSpringBack) {
    rig.Press({200, 450});
    rig.MoveTo({200, 430});
    rig.MoveTo({200, 380});
    EXPECT_LT(Scrolled(), -10) << "pulled past the first cell";
    button->SetButtonEnabled(false);
    EXPECT_FALSE(button->tigger->tableView);
    test::Advance(2);
    EXPECT_NEAR(Scrolled(), 0, 0.01) << "the table had its end-drag";
    rig.Release();
}

TEST(IButtonSound, AButtonOfATemplatePlaysItsConfiguredSoundAndOneMadeInCodeDoesNot) {
    test::UIWorld world;
    const Ref<AssetMng> cache = SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng::Instance().InitSoundRefTable();
    ASSERT_TRUE(test::StepUntil([] { return !ConfigMng::Instance().GetSoundEffectRef(7).empty(); }));
    GameCenter::systemSettingMng = SystemSettingMng::CreateNew();
    GameCenter::soundMng = SoundMng::CreateNew();
    const SoundMng& sound = *GameCenter::soundMng;
    const std::string address = SoundLoader::GetAudioAssetPath("click.mp3");

    // "PanelA" stores no sound; "Sounding" lies under it and stores 7.
    const auto silent = world.Show("PanelA");
    world.Tap({400, 300});
    test::Advance(0.5);
    EXPECT_FALSE(sound.Loader()->GetLoadedAsset(address));
    UIManager::RemoveUI("Normal", silent);

    const auto sounding = world.Show("Sounding");
    EXPECT_EQ(test::ObjectOf(sounding).GetComponentInChildren<IButton>()->clickAudio, 7);
    world.Tap({400, 300});
    EXPECT_TRUE(test::StepUntil([&] { return sound.Player()->PlayingSoundEffect(); }));
    EXPECT_TRUE(sound.Loader()->GetLoadedAsset(address));
    GameCenter::soundMng.reset();
    GameCenter::systemSettingMng.reset();
}

}  // namespace
