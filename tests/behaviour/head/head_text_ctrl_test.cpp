/*
 * Checks the bars, speech bubbles and camera-facing text over an actor's head, against small
 * templates and pictures that the tests write themselves. The fixture lays out this content,
 * points the data folder at it and initialises the resource manager before it attaches the head
 * controller, because bars and bubbles are built from those templates on request. Slider values
 * and visibility follow a call at once, while pictures may take some frames and are waited for by
 * sprite name. One test renders a frame and counts its pixels.
 */
#include "behaviour/head/head_text_ctrl.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "assets/i_resource.h"
#include "behaviour/head/blood_slider_prefab.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/render/bitmap.h"
#include "engine/render/sprite.h"
#include "game/game_center.h"
#include "presentation/camera/camera_mng.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "world/interactive_object.h"

namespace {

using engine::Ref;

/// A bar template of 4 by 0.6 units: the component, a yellow second slider behind the main one, and the main one's
/// fill image, which shows the relation's picture.
std::string BarTemplate() {
    // Main is listed after Virtual and so is drawn over it; the yellow shows just where the second
    // slider is ahead. Both stretch over the whole bar. The size of 400 by 60 becomes 4 by 0.6
    // units through the holder's scale of 0.01.
    return R"({"components": [{"class": "RectTransform", "sizeDelta": [400, 60]},
        {"class": "BloodSliderPrefab", "mainSlider": "Main", "virtualSlider": "Virtual", "process": "Main/Fill"}],
      "children": [
        {"name": "Virtual", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                            "sizeDelta": [0, 0]}, {"class": "Slider", "fillRect": "Virtual/Fill"}],
         "children": [{"name": "Fill", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
                                                       "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                      {"class": "Image", "color": "#ffff00ff"}]}]},
        {"name": "Main", "components": [{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1],
                                         "sizeDelta": [0, 0]}, {"class": "Slider", "fillRect": "Main/Fill"}],
         "children": [{"name": "Fill", "components": [{"class": "RectTransform", "anchorMin": [0, 0],
                                                       "anchorMax": [1, 1], "sizeDelta": [0, 0]},
                                                      {"class": "Image"}]}]}]})";
}

test::TestContent::Sources HeadSources() {
    const std::string png = engine::Bitmap(4, 4, {255, 0, 0, 255}).EncodePng();
    test::TestContent::Sources sources;
    for (const char* picture : {"pic_0039", "pic_0037"}) {
        const std::string path = fmt::format("packages/uires/atlas/pic.pakx/{}.png", picture);
        sources.emplace_back(path, png);
        sources.emplace_back(path + ".json", R"({"sprite": true})");
    }
    sources.emplace_back("packages/uires/atlas/mana.pakx/icon_mp.png", png);
    sources.emplace_back("packages/uires/atlas/mana.pakx/icon_mp.png.json", R"({"sprite": true})");
    for (const char* bar : {"bloodbar", "bloodbar_boss", "bluebar_boss"}) {
        sources.emplace_back(fmt::format("packages/uires/prefab/{0}.pakx/{0}.template.json", bar), BarTemplate());
    }
    sources.emplace_back("packages/uires/prefab/bubble.pakx/bubble.template.json",
                         R"({"components": [{"class": "RectTransform"}, {"class": "BubblePrefab", "label": "Label"}],
                             "children": [{"name": "Label",
                                           "components": [{"class": "RectTransform"}, {"class": "Text"}]}]})");
    return sources;
}

/// Opens a screen before anything else exists, for the tests that draw.
class Screen {
protected:
    // Being a base class makes this run before the fixture's members, whose initialisers already
    // create scene objects. Opening the screen in the fixture's constructor body would come too
    // late.
    explicit Screen(bool open) {
        if (open) test::OpenScreen(128, 128);
    }
};

class HeadTextTest : public testing::Test, protected Screen {
protected:
    // The members are complete when this body runs: content, then the actor and its
    // InteractiveObject. The controller is added last, once data folder, height and scale are set.
    // Height 2 times scale 1.5 gives the 3 at which the canvas is expected.
    explicit HeadTextTest(bool drawn = false) : Screen(drawn), content(HeadSources()) {
        engine::Application::SetDataFolder(content.DataFolder());
        IResourceManager::Init();
        actor->GetTransform().SetPosition({3, 0, 4});
        interactive->NameHeight(2);
        interactive->ScaleBuffValue(1.5f);
        head = actor->AddComponent<HeadTextCtrl>();
    }

    Ref<BloodSliderPrefab> Bar(FlagType type) { return head->bloodSliderObjDic.Get(type); }

    // Gives an empty name while the image has no sprite, so a test can poll it until the picture
    // arrives.
    static std::string Sprite(const BloodSliderPrefab& bar) {
        return bar.process->GetSprite() ? bar.process->GetSprite()->Name() : std::string();
    }

    test::TestContent content;
    Ref<engine::SceneObject> actor = engine::SceneObject::Create("Monster");
    Ref<InteractiveObject> interactive = actor->AddComponent<InteractiveObject>();
    Ref<HeadTextCtrl> head;
};

TEST_F(HeadTextTest, TheHolderStandsAtTheNameHeightAndTheBarsComeFromTheirTemplates) {
    const Ref<engine::SceneObject> holder = head->TextParent();
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->Name(), "HeadText");
    EXPECT_EQ(holder->GetTransform().LocalScale(), (engine::Vector3{0.01f, 0.01f, 0.01f}));
    // The chain is actor, HeadTextCanvas, HeadText. The canvas carries the height and the holder
    // the scale, so a bar's offset of -8 means 0.08 units down.
    engine::Transform& canvas = *holder->GetTransform().Parent();
    EXPECT_EQ(canvas.Owner().Name(), "HeadTextCanvas");
    EXPECT_EQ(canvas.Parent(), &actor->GetTransform());
    EXPECT_EQ(canvas.LocalPosition(), (engine::Vector3{0, 3, 0}));

    // A rate as small as 0.002 counts as empty: the bar is created, but its slider reads exactly
    // 0.
    head->SetBlood(0.002f, false);
    const Ref<BloodSliderPrefab> bar = Bar(FlagType::BloodSlider);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Owner().Name(), "bloodbar");
    EXPECT_EQ(bar->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(bar->GetTransform().LocalPosition(), (engine::Vector3{0, -8, 0}));
    EXPECT_FALSE(bar->Owner().ActiveSelf()) << "an empty bar hides";
    EXPECT_EQ(bar->mainSlider->GetValue(), 0);

    head->SetBlood(0.5f, false);
    EXPECT_TRUE(bar->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(bar->mainSlider->GetValue(), 0.5f);

    head->SetBlueBar(0.002f);
    const Ref<BloodSliderPrefab> blue = Bar(FlagType::BlueSlider);
    ASSERT_TRUE(blue);
    EXPECT_EQ(blue->Owner().Name(), "bloodbar") << "an ordinary MP bar is a copy of the HP bar";
    EXPECT_EQ(blue->GetTransform().LocalPosition(), (engine::Vector3{0, -18, 0}));
    EXPECT_TRUE(blue->Owner().ActiveSelf()) << "the MP bar stays visible";
    EXPECT_EQ(blue->mainSlider->GetValue(), 0);

    head->SetObjIsBoss(true);
    head->SetBlood(0.7f, true);
    const Ref<BloodSliderPrefab> boss = Bar(FlagType::BloodBossSlider);
    ASSERT_TRUE(boss);
    EXPECT_EQ(boss->Owner().Name(), "bloodbar_boss");
    EXPECT_FLOAT_EQ(bar->mainSlider->GetValue(), 0.5f) << "the ordinary bar is left as it was";
    head->HideBlood(true);
    // HideBlood acts on the three bars together, and false shows them again whatever their rates
    // are: the MP bar still stands at 0.
    for (const auto& shown : {bar, blue, boss}) EXPECT_FALSE(shown->Owner().ActiveSelf());
    head->HideBlood(false);
    for (const auto& shown : {bar, blue, boss}) EXPECT_TRUE(shown->Owner().ActiveSelf());
}

// A call to Slider while no chase is running sets both sliders. A call during a chase moves the
// main one and leaves the second to catch up. The flag start separates the two cases, so the steps
// between the calls matter.
TEST_F(HeadTextTest, TheSecondSliderJumpsToTheFirstRateAndLagsBehindTheLaterOnes) {
    head->SetBlood(1, false);
    const Ref<BloodSliderPrefab> bar = Bar(FlagType::BloodSlider);
    ASSERT_TRUE(bar);
    test::Step();
    bar->Slider(0.4f);
    EXPECT_FLOAT_EQ(bar->mainSlider->GetValue(), 0.4f);
    EXPECT_FLOAT_EQ(bar->virtualSlider->GetValue(), 0.4f);
    test::Step();
    EXPECT_FALSE(bar->start) << "caught up";

    // With start false again, 0.8 moves both sliders. The 0.5 follows before a frame has passed,
    // so the second slider has 0.3 to make up.
    bar->Slider(0.8f);
    bar->Slider(0.5f);
    EXPECT_FLOAT_EQ(bar->virtualSlider->GetValue(), 0.8f);
    test::Advance(0.2);
    EXPECT_GT(bar->virtualSlider->GetValue(), 0.5f);
    EXPECT_LT(bar->virtualSlider->GetValue(), 0.8f);
    test::Advance(0.32);
    EXPECT_FLOAT_EQ(bar->virtualSlider->GetValue(), 0.5f);
    EXPECT_FALSE(bar->start);

    // Rates are clamped to the range 0 to 1. NAN has a case of its own because it compares false
    // with both bounds and could slip through a plain clamp.
    const std::pair<float, float> clamped[] = {{1.7f, 1}, {-0.2f, 0}, {NAN, 0}};
    for (const auto& [rate, shown] : clamped) {
        bar->Slider(rate);
        EXPECT_EQ(bar->mainSlider->GetValue(), shown) << rate;
    }

    // With a resource icon the second slider follows in the next frame.
    head->SetBlueBar(1);
    // With the icon set, diffTime is 0, so a single step takes the second slider from 0.9 to 0.3.
    head->SetBlueBarIcon("mana.pakx", "icon_mp");
    const Ref<BloodSliderPrefab> blue = Bar(FlagType::BlueSlider);
    EXPECT_EQ(blue->diffTime, 0);
    blue->Slider(0.9f);
    blue->Slider(0.3f);
    test::Step();
    EXPECT_FLOAT_EQ(blue->virtualSlider->GetValue(), 0.3f);
    ASSERT_TRUE(test::StepUntil([&] { return Sprite(*blue) == "icon_mp"; }));
    EXPECT_EQ(blue->process->GetColor(), engine::Color::white);
}

TEST_F(HeadTextTest, TheBarPictureChangesOnlyWithTheRelation) {
    head->SetBlood(1, true);
    const Ref<BloodSliderPrefab> bar = Bar(FlagType::BloodSlider);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(test::StepUntil([&] { return Sprite(*bar) == "pic_0039"; }));
    // Keeping the sprite and not its name lets the check below notice a replacement by another
    // sprite of the same name.
    const Ref<engine::Sprite> friendSprite = bar->process->GetSprite();
    head->SetBlood(0.9f, true);
    test::Step();
    EXPECT_EQ(bar->process->GetSprite(), friendSprite);
    head->SetBlood(0.8f, false);
    ASSERT_TRUE(test::StepUntil([&] { return Sprite(*bar) == "pic_0037"; }));
    EXPECT_EQ(bar->isFreind, 0);
}

TEST_F(HeadTextTest, EachBubbleCallCancelsTheHideThatAnEarlierOneLeft) {
    // The last argument is the time in seconds until the bubble hides. The first call would hide
    // it at 3; the second, made at 1, hides it at 6. The checks at 5 and 6.1 therefore tell the
    // two timers apart.
    head->SetBubble(FlagType::Bubble, "first", 3);
    const Ref<BubblePrefab> bubble = head->bubbleObjDic.Get(FlagType::Bubble);
    ASSERT_TRUE(bubble);
    EXPECT_EQ(bubble->GetTransform().LocalPosition(), (engine::Vector3{10, 56, 0}));
    EXPECT_EQ(bubble->label->GetText(), "first");
    test::Advance(1);
    head->SetBubble(FlagType::Bubble, "second", 5);
    test::Advance(4);
    EXPECT_TRUE(bubble->Owner().ActiveSelf()) << "the first timer is gone";
    EXPECT_EQ(bubble->label->GetText(), "second");
    test::Advance(1.1);
    EXPECT_FALSE(bubble->Owner().ActiveSelf());
    EXPECT_EQ(bubble->label->GetText(), "");

    // A time of 0 schedules no hide. An empty text, further down, hides the bubble at once
    // whatever its time.
    head->SetBubble(FlagType::Bubble, "stays", 0);
    test::Advance(10);
    EXPECT_TRUE(bubble->Owner().ActiveSelf());
    head->SetBubble(FlagType::Bubble, "", 3);
    EXPECT_FALSE(bubble->Owner().ActiveSelf());
    EXPECT_EQ(bubble->label->GetText(), "");
}

class DrawnHeadTextTest : public HeadTextTest {
protected:
    // TEST_F builds its fixture without arguments, so the choice to draw needs a class of its own.
    DrawnHeadTextTest() : HeadTextTest(true) {}
};

TEST_F(DrawnHeadTextTest, AHalfBarIsDrawnAboveTheActorFacingTheCamera) {
    const Ref<engine::Camera> camera = test::MakeCamera(4);
    // Only the manager's camera is wanted: its rigs would move the camera.
    GameCenter::cameraMng = engine::SceneObject::Create("Cameras")->AddComponent<CameraMng>();
    GameCenter::cameraMng->SetEnabled(false);
    GameCenter::cameraMng->mainCamera = camera;
    // Built again now that there is a camera to face.
    engine::DestroyNow(&head->textParent->GetTransform().Parent()->Owner());
    // The reference goes with the destroyed canvas, so that SetBlood below builds a new holder.
    head->textParent = nullptr;
    actor->GetTransform().SetPosition({0, -2, 0});
    // A bar that kept the actor's quarter turn would be seen edge on, so the pixel checks below
    // also prove that it turns to the camera.
    actor->GetTransform().SetEulerAngles({0, 90, 0});

    head->SetBlood(0.5f, false);
    const Ref<BloodSliderPrefab> bar = Bar(FlagType::BloodSlider);
    ASSERT_TRUE(bar);
    ASSERT_TRUE(test::StepUntil([&] { return Sprite(*bar) == "pic_0037"; }));
    test::Advance(0.6);
    const engine::Bitmap frame = test::DrawFrame("head_bar");

    // The bar spans x from -2 to 2 and y from 0.7 to 1.3, at 16 pixels to the unit from the middle.
    EXPECT_THAT(frame.At(48, 80), test::IsColor(engine::Color::red)) << "the filled half";
    EXPECT_THAT(frame.At(80, 80), test::IsColor(engine::Color::black)) << "the empty half";
    // Half of 4 units is 32 pixels wide and 0.6 units are 9.6 pixels high, about 307 pixels. The
    // tolerance of 64 allows for two rows at the edges.
    EXPECT_NEAR(test::CountPixels(frame, engine::Color::red), 32 * 9.6, 32 * 2);
    EXPECT_EQ(test::CountPixels(frame, engine::Color{1, 1, 0}), 0) << "the second slider has caught up";
}

// The parent's 90 degrees tell world rotation from local: writing the camera's angles into the
// local rotation would leave the number a quarter turn off.
TEST(NumberLookAt, TakesTheCamerasWorldRotationEveryFrame) {
    const Ref<engine::Camera> camera = engine::SceneObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->GetTransform().SetEulerAngles({20, 30, 0});
    const Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    parent->GetTransform().SetEulerAngles({0, 90, 0});
    const Ref<engine::SceneObject> number = engine::SceneObject::Create("Number");
    number->GetTransform().SetParent(&parent->GetTransform());
    number->AddComponent<NumberLookAt>()->target = camera;
    test::Step(2);
    EXPECT_EQ(number->GetTransform().Rotation(), camera->GetTransform().Rotation());
    camera->GetTransform().SetEulerAngles({0, 180, 0});
    test::Step();
    EXPECT_EQ(number->GetTransform().Rotation(), camera->GetTransform().Rotation());
}

TEST(HeadTextFailures, WithoutAnInteractiveObjectOrATemplateNothingIsShown) {
    const test::TestContent content(
        test::TestContent::Sources{{"packages/uires/prefab/other.pakx/other.template.json", "{}"}});
    engine::Application::SetDataFolder(content.DataFolder());
    IResourceManager::Init();
    const test::LogCapture log;

    const Ref<engine::SceneObject> parent = engine::SceneObject::Create("Parent");
    const Ref<engine::SceneObject> loose = engine::SceneObject::Create("Loose");
    loose->GetTransform().SetParent(&parent->GetTransform());
    const Ref<HeadTextCtrl> orphan = loose->AddComponent<HeadTextCtrl>();
    EXPECT_FALSE(orphan->TextParent());
    // Without a holder the call creates no bar and stores no entry. The logged message says that
    // only basic elements can have text over their heads.
    orphan->SetBlood(0.5f, true);
    EXPECT_TRUE(log.Has("基本元素才可以带有头顶文字！"));
    EXPECT_TRUE(orphan->bloodSliderObjDic.Empty());

    // On a child of the interactive object the holder is built all the same; the templates are missing here.
    parent->AddComponent<InteractiveObject>();
    const Ref<HeadTextCtrl> child = loose->AddComponent<HeadTextCtrl>();
    ASSERT_TRUE(child->TextParent());
    // The holder alone is not enough: the log reports that the text prefab was not found, and the
    // dictionary stays empty.
    child->SetBubble(FlagType::Bubble, "hello", 1);
    EXPECT_TRUE(log.Has("找不到文字预制！"));
    EXPECT_TRUE(child->bubbleObjDic.Empty());
}

}  // namespace
