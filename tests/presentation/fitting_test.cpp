/*
 * Checks the components that fit cameras and canvas rectangles to the screen, and those that
 * follow or face something else. The safe area tests change insets, orientation or platform, step
 * one frame and read the resulting areas. The fitters share static state per class, a list of
 * instances and the last screen they saw, so the fixture resets it before a test and destroys its
 * objects afterwards. The follower tests place objects, step, and compare transforms.
 */
#include <gmock/gmock.h>

#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/device/settings.h"
#include "engine/device/stand_in_phone.h"
#include "engine/render/camera.h"
#include "presentation/fitting/camera_rect_adaptive.h"
#include "presentation/fitting/followers.h"
#include "presentation/fitting/safe_area_fit.h"
#include "support/engine/harness.h"

namespace {

using engine::Rect;
using engine::Ref;
using engine::SceneObject;
namespace Screen = engine::Screen;
using engine::ScreenOrientation;
using engine::Vector2;
using engine::Vector3;

// Compares the four numbers with an absolute tolerance of 0.001. It serves pixel rectangles as
// well as viewports between 0 and 1, where the same tolerance is a thousandth of the screen.
bool Near(const Rect& a, const Rect& b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f && std::abs(a.width - b.width) < 1e-3f &&
           std::abs(a.height - b.height) < 1e-3f;
}

// Writes out the actual numbers, so that a failed match shows the rectangle it got.
MATCHER_P(IsRect, expected, "") {
    *result_listener << "is (" << arg.x << ", " << arg.y << ", " << arg.width << ", " << arg.height << ")";
    return Near(arg, expected);
}

/// A phone screen of 1000 by 500 pixels with fresh fitter statics; the objects go with the test.
class Fitting : public testing::Test {
protected:
    Fitting() {
        engine::Settings::Set("platform", "android");
        Screen::SetDisplaySize(1000, 500);
        Screen::SetResolution(1000, 500);
        Screen::SetSafeInsets(0, 0, 0, 0);
        // These statics outlive a test. Without the reset a fitter could compare the new screen
        // with one remembered from an earlier test.
        SafeAreaCameraFit::screen = {};
        SafeAreaRectTransformFit::screen = {};
        phone->SetOrientation(ScreenOrientation::LandscapeLeft);
    }
    ~Fitting() override {
        // The objects go first, so the fitters leave their static lists before the screen is put
        // back. A test may have destroyed some already, in which case the list still holds their
        // refs.
        for (const Ref<SceneObject>& object : objects) engine::DestroyNow(object);
        engine::Settings::Set("platform", "android");
        Screen::SetSafeInsets(0, 0, 0, 0);
        Screen::SetResolution(Screen::defaultSize.width, Screen::defaultSize.height);
        Screen::SetDisplaySize(Screen::defaultSize.width, Screen::defaultSize.height);
    }

    // Objects are kept in order of creation, which lets a test reach the first one made as
    // objects[0].
    Ref<SceneObject> Make(const std::string& name) { return objects.emplace_back(SceneObject::Create(name)); }

    Ref<engine::Camera> CameraFit() {
        const Ref<SceneObject> object = Make("CameraFit");
        const Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
        // The camera only serves as a holder of its pixel area here. Fitting has to work on it
        // although it is disabled.
        camera->SetEnabled(false);
        object->AddComponent<SafeAreaCameraFit>();
        return camera;
    }

    Ref<engine::RectTransform> RectFit() {
        const Ref<SceneObject> object = Make("RectFit");
        // The RectTransform goes on before the fitter, since a fitter added to an object without
        // one ends up with an empty target.
        const Ref<engine::RectTransform> rect = object->AddComponent<engine::RectTransform>();
        object->AddComponent<SafeAreaRectTransformFit>();
        return rect;
    }

    // Installed as a member initialiser, so the phone is there when the constructor body sets its
    // orientation.
    std::shared_ptr<engine::StandInPhone> phone = engine::StandInPhone::InstallNew();
    std::vector<Ref<SceneObject>> objects;
};

TEST_F(Fitting, TheFirstFitterOfEachClassWatchesTheScreenAndRefitsThemAll) {
    // The safe area is what the insets leave of 1000 by 500: x is 50, the width 1000 - 50 - 30 =
    // 920 and the height 500 - 20 = 480. As anchors that gives 50 / 1000 = 0.05, 970 / 1000 = 0.97
    // and 480 / 500 = 0.96.
    Screen::SetSafeInsets(50, 0, 30, 20);
    const Ref<engine::Camera> first = CameraFit();
    const Ref<engine::Camera> second = CameraFit();
    const Ref<engine::RectTransform> rect = RectFit();
    ASSERT_EQ(SafeAreaCameraFit::instances.size(), 2u);
    ASSERT_EQ(SafeAreaRectTransformFit::instances.size(), 1u) << "each class keeps its own list";
    test::Step();
    EXPECT_THAT(first->PixelArea(), IsRect(Rect{50, 0, 920, 480})) << "fitted at start";
    EXPECT_THAT(second->PixelArea(), IsRect(Rect{50, 0, 920, 480}));
    EXPECT_TRUE(rect->AnchorMin() == (Vector2{0.05f, 0}));
    EXPECT_TRUE(rect->AnchorMax() == (Vector2{0.97f, 0.96f}));

    // The second inset moves the lower edge: y becomes 40 and the height 500 - 40 = 460, so the
    // lower anchor is 40 / 500 = 0.08 and the upper one is back at 1.
    Screen::SetSafeInsets(0, 40, 0, 0);
    test::Step();
    EXPECT_THAT(first->PixelArea(), IsRect(Rect{0, 40, 1000, 460}));
    EXPECT_THAT(second->PixelArea(), IsRect(Rect{0, 40, 1000, 460}));
    EXPECT_TRUE(rect->AnchorMin() == (Vector2{0, 0.08f}));
    EXPECT_TRUE(rect->AnchorMax() == (Vector2{1, 1}));
    EXPECT_EQ(SafeAreaCameraFit::screen.lastSafeArea, (Rect{0, 40, 1000, 460}));

    // Once the first one is gone, the next in the list watches.
    engine::DestroyNow(objects[0]);
    EXPECT_EQ(SafeAreaCameraFit::instances.size(), 1u);
    Screen::SetSafeInsets(100, 0, 100, 0);
    test::Step();
    EXPECT_THAT(second->PixelArea(), IsRect(Rect{100, 0, 800, 500}));

    // A turn of the phone refits even if the safe area stays.
    second->SetPixelArea({0, 0, 10, 10});
    phone->SetOrientation(ScreenOrientation::LandscapeRight);
    test::Step();
    EXPECT_THAT(second->PixelArea(), IsRect(Rect{100, 0, 800, 500}));
    EXPECT_EQ(SafeAreaCameraFit::screen.lastOrientation, ScreenOrientation::LandscapeRight);

    // Nothing refits between changes.
    second->SetPixelArea({0, 0, 10, 10});
    test::Step();
    EXPECT_THAT(second->PixelArea(), IsRect(Rect{0, 0, 10, 10}));
}

TEST_F(Fitting, OffAPhoneOrWithoutItsTargetAFitterDoesNothing) {
    const Ref<engine::Camera> camera = CameraFit();
    const Ref<SceneObject> bare = Make("Bare");
    const Ref<SafeAreaRectTransformFit> lone = bare->AddComponent<SafeAreaRectTransformFit>();
    EXPECT_FALSE(lone->safeAreaTransform);
    test::Step();
    // Called directly on a fitter without a target. The test passes if this returns without
    // touching one.
    lone->ApplySafeArea();

    // Off a phone the frame update ignores the new insets, so the camera keeps the full screen.
    // SafeAreaChanged does not look at the platform and fits at once: 1000 - 50 = 950.
    engine::Settings::Set("platform", "windows");
    Screen::SetSafeInsets(50, 0, 0, 0);
    test::Step();
    EXPECT_THAT(camera->PixelArea(), IsRect(Rect{0, 0, 1000, 500}));
    SafeAreaCameraFit::SafeAreaChanged();
    EXPECT_THAT(camera->PixelArea(), IsRect(Rect{50, 0, 950, 500})) << "a direct call still refits";
}

TEST(CameraRectAdaptive, KeepsTheDesignRatioWithBars) {
    // The design is 1350 by 640, a ratio of about 2.11. At 1920 by 1080 (1.78) the full width is
    // used and the height shrinks to 0.843, with bars of about 0.079 above and below. At 2400 by
    // 1080 (2.22) the height is full and the width is 0.949. The upright screen leaves a height of
    // only about 0.225.
    const struct {
        engine::ScreenSize screen;
        Rect viewport;
    } cases[] = {
        {{1350, 640}, {0, 0, 1, 1}},
        {{1920, 1080}, {0, (1 - 640.f * 1920 / (1350 * 1080)) / 2, 1, 640.f * 1920 / (1350 * 1080)}},
        {{2400, 1080}, {(1 - 1350.f * 1080 / (640 * 2400)) / 2, 0, 1350.f * 1080 / (640 * 2400), 1}},
        {{640, 1350}, {0, (1 - 640.f * 640 / (1350 * 1350)) / 2, 1, 640.f * 640 / (1350 * 1350)}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(CameraRectAdaptive::Viewport(c.screen), IsRect(c.viewport)) << c.screen.width;
    }
    EXPECT_NEAR(CameraRectAdaptive::Viewport({1920, 1080}).height, 0.843f, 1e-3f);
    EXPECT_NEAR(CameraRectAdaptive::Viewport({2400, 1080}).width, 0.949f, 1e-3f);

    Screen::SetResolution(2400, 1080);
    const Ref<SceneObject> object = SceneObject::Create("Adaptive");
    const Ref<engine::Camera> camera = object->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    // No frame is stepped before the check, so the viewport has to be set while the component is
    // being added.
    object->AddComponent<CameraRectAdaptive>();
    EXPECT_THAT(camera->viewport, IsRect(CameraRectAdaptive::Viewport({2400, 1080}))) << "set at creation";

    // The size that the UI kept wins over the screen of the moment.
    CameraRectAdaptive::uiScreenSize = [] { return engine::ScreenSize{1350, 640}; };
    // The screen is still 2400 by 1080, which would give a width of 0.949. The full viewport can
    // only come from the size that the hook returns.
    CameraRectAdaptive::RectAdaptive(*camera);
    EXPECT_THAT(camera->viewport, IsRect(Rect{0, 0, 1, 1}));
    // The hook is static and this test has no fixture to clean up, so hook and resolution are
    // restored by hand before the next test runs.
    CameraRectAdaptive::uiScreenSize = {};
    Screen::SetResolution(Screen::defaultSize.width, Screen::defaultSize.height);
    engine::DestroyNow(object);
}

TEST_F(Fitting, LookAtTakesTheCameraTurnAndSizesByDepth) {
    const Ref<SceneObject> cameraObject = Make("Camera");
    const Ref<engine::Camera> camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetEnabled(false);
    camera->fieldOfView = 60;
    cameraObject->GetTransform().SetEulerAngles({30, 45, 0});

    const Ref<SceneObject> text = Make("Text");
    text->GetTransform().SetLocalScale({2, 2, 2});
    const Ref<LookAt> look = text->AddComponent<LookAt>();
    // The scale is captured when the component is added, so it has to be set before that.
    EXPECT_TRUE(look->originScale == (Vector3{2, 2, 2}));
    look->target = camera;
    test::Step();
    // The text takes over the camera's direction instead of pointing at the camera, so it stays
    // parallel to the view wherever it stands.
    EXPECT_TRUE(text->GetTransform().Forward() == cameraObject->GetTransform().Forward());

    text->GetTransform().SetPosition({5, 0, -6});
    // The z of -6 counts as a depth of 6, giving 0.4 + 12 / 60 = 0.6, and the x of 5 plays no
    // part. At a depth of 60 the same sum would be 2.4, so the 1.5 below is the upper bound.
    EXPECT_FLOAT_EQ(look->GetCaculate(), 0.4f + 2 * 6 / 60.f);
    text->GetTransform().SetPosition({0, 0, 60});
    EXPECT_FLOAT_EQ(look->GetCaculate(), 1.5f);
}

TEST_F(Fitting, DesPointCtrlTurnsOnlyAboutTheVerticalAxis) {
    const Ref<SceneObject> object = Make("Arrow");
    object->GetTransform().SetPosition({1, 2, 1});
    const Ref<DesPointCtrl> ctrl = object->AddComponent<DesPointCtrl>();
    test::Step();
    EXPECT_TRUE(object->GetTransform().Rotation() == engine::Quaternion::identity) << "no point, no turn";

    // Seen from (1, 2, 1) the point lies 10 along x and 48 up. Dropping the height leaves (10, 0,
    // 0), hence a facing of exactly right with no tilt.
    ctrl->desPoint = {11, 50, 1};
    test::Step();
    EXPECT_TRUE(object->GetTransform().Forward() == Vector3::right);
    EXPECT_TRUE(ctrl->quaternion == object->GetTransform().Rotation());

    // Straight above: it keeps the last facing.
    ctrl->desPoint = {1, 9, 1};
    // The rotation is overwritten to tell two things apart: the component leaves the transform
    // alone when there is no horizontal direction, while its own quaternion still holds the facing
    // to the right.
    object->GetTransform().SetRotation(engine::Quaternion::identity);
    test::Step();
    EXPECT_TRUE(object->GetTransform().Rotation() == engine::Quaternion::identity);
    EXPECT_TRUE(ctrl->quaternion * Vector3::forward == Vector3::right);
}

TEST_F(Fitting, PositionSynchronismFollowsWhileSwitchedOn) {
    const Ref<SceneObject> target = Make("Target");
    const Ref<engine::Camera> targetCam = target->AddComponent<engine::Camera>();
    targetCam->SetEnabled(false);
    targetCam->fieldOfView = 40;
    target->GetTransform().SetPosition({3, 0, 4});
    target->GetTransform().SetEulerAngles({0, 90, 0});

    const Ref<SceneObject> follower = Make("Follower");
    const Ref<engine::Camera> ownCam = follower->AddComponent<engine::Camera>();
    ownCam->SetEnabled(false);
    follower->GetTransform().SetLocalScale({2, 2, 2});
    const Ref<PositionSynchronism> sync = follower->AddComponent<PositionSynchronism>();
    sync->targetObj = target;
    test::Step();
    // Both cameras are looked up even while following is off, so switching it on later needs no
    // extra step.
    EXPECT_EQ(sync->targetCam, targetCam);
    EXPECT_EQ(sync->ThisCam, ownCam);
    EXPECT_TRUE(follower->GetTransform().Position() == Vector3::zero) << "off: nothing follows";
    EXPECT_FLOAT_EQ(ownCam->fieldOfView, 60) << "off: not even the field of view";

    sync->Synchronism = true;
    test::Step();
    EXPECT_TRUE(follower->GetTransform().Position() == (Vector3{3, 0, 4}));
    // Following sets the scale to one and does not copy the target's, which is why the follower
    // starts at 2.
    EXPECT_TRUE(follower->GetTransform().LocalScale() == Vector3::one);
    EXPECT_TRUE(follower->GetTransform().Rotation() == target->GetTransform().Rotation());
    EXPECT_FLOAT_EQ(ownCam->fieldOfView, 40);

    // With equal positions the turn and the scale stay; the field of view still follows.
    target->GetTransform().SetEulerAngles({0, 0, 0});
    follower->GetTransform().SetLocalScale({3, 3, 3});
    targetCam->fieldOfView = 70;
    // The target has been turned and the follower rescaled without moving either, so any copy of
    // rotation or scale would show up in the next checks.
    test::Step();
    EXPECT_FALSE(follower->GetTransform().Rotation() == target->GetTransform().Rotation());
    EXPECT_TRUE(follower->GetTransform().LocalScale() == (Vector3{3, 3, 3}));
    EXPECT_FLOAT_EQ(ownCam->fieldOfView, 70);

    // Following is still switched on here. The frame after the target's destruction has to pass
    // without using the dead object.
    engine::DestroyNow(target);
    test::Step();
}

}  // namespace
