/*
 * Drives the camera manager frame by frame and compares poses worked out from small configuration
 * tables. Two rigs take turns: a switch sets up the idle one from a table row, and the holder
 * above the main camera then jumps to its pose or fades to it, after which the rigs swap roles.
 * The fixture loads the tables, builds the camera objects and publishes them with the player
 * through GameCenter, so these globals must be reset after each test. A derived fixture adds a
 * boss scene with a squad to follow, and the tests at the end use rigs, camera data and path
 * controls without the manager.
 */
#include <gmock/gmock.h>

#include <functional>
#include <utility>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/animation/path_animator.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/packages/resources.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/cam_controller.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/camera/camera_param_data.h"
#include "presentation/camera/simple_path_control.h"
#include "presentation/scene/post_black_effect.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

// A sixteenth of a second is exact in binary, so eight steps add up to exactly the 0.5 s fade of
// scene 1, with no rounding to blur the frame in which it ends.
constexpr double kStep = 0.0625;
constexpr int kScene = 1;

// Maps file paths to the JSON served under them. In the scene rows type 2 is the battle view and
// type 1 the camp view, x is the pitch, y the yaw, and delayTime the length of a fade in
// milliseconds. The expected numbers in the tests follow from these rows, so changing a value here
// changes them too.
test::TestContent::Sources Sources() {
    return {
        {"resources/Prefab/other/CamController.template.json", R"({"components": [{"class": "CamController"}]})"},
        {"resources/AssertData/CameraData.data.json", R"({"class": "CameraParamData",
            "defaultCamera": {"distance": 9},
            "CampCameraDatas": [{"sceneId": 0, "distance": 11}, {"sceneId": 4, "distance": 12}],
            "BattleCameraDatas": [{"sceneId": 4, "distance": 13}]})"},
        {"packages/Config/SceneCamera.pakx/SceneCamera.data.json", R"({"class": "CameraParamRefTable", "infoList": [
            {"id": 1, "type": 2, "sceneId": 1, "distance": 10, "x": 30, "y": 0, "FOV": 45, "delayTime": 500},
            {"id": 2, "type": 1, "sceneId": 1, "distance": 20, "x": 30, "y": 0, "FOV": 55, "delayTime": 500,
             "realCamPos": [0, 2, 0]},
            {"id": 3, "type": 2, "sceneId": 3001, "distance": 8, "x": 40, "y": 10, "FOV": 50, "delayTime": 400,
             "following_mode": 1}]})"},
        {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
         R"({"class": "SceneRefTable", "infoList": [{"id": 3001, "sort": 6}]})"},
    };
}

/// The camera manager on a root with the holder, the main camera below it and the performance camera, and a main
/// player standing on flat ground.
class CameraTest : public testing::Test {
protected:
    CameraTest() : content(Sources()) {
        test::OpenScreen(64, 64);
        engine::Application::SetDataFolder(content.DataFolder());
        engine::Resources::Mount(content.AppFolder());
        SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng::Instance().InitCameraParamRefTable();
        // The table loads over several frames; until the pending count is back at zero its rows
        // cannot be relied on.
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

        // Inactive until its references are set, since the manager sets itself up at creation.
        const Ref<SceneObject> root = SceneObject::Create("GameCenter");
        root->SetActive(false);
        // The holder carries the orbit pose, while the main camera below it keeps a local offset
        // of its own. That lets a row's realCamPos shift the camera without touching the orbit.
        holder = &SceneObject::Create("MainCamTransform")->GetTransform();
        holder->SetParent(&root->GetTransform());
        const Ref<SceneObject> main = SceneObject::Create("MainCamera");
        main->GetTransform().SetParent(holder);
        main->AddComponent<PostBlackEffect>()->SetEnabled(false);
        const Ref<SceneObject> perform = SceneObject::Create("PerformCamera");
        perform->GetTransform().SetParent(holder);
        perform->SetActive(false);
        cameras = root->AddComponent<CameraMng>();
        cameras->mainCamTransform = holder;
        cameras->mainCamera = main->AddComponent<engine::Camera>();
        cameras->PerformCamera = perform->AddComponent<engine::Camera>();
        // From here on the manager sets itself up, so all its references must be in place by now.
        // The player is made later and is therefore not yet the target of a rig.
        root->SetActive(true);
        GameCenter::cameraMng = cameras;

        player = SceneObject::Create("Player")->AddComponent<SmartActor>();
        player->GetTransform().SetPosition({2, 0, 3});
        GameCenter::curMainPlayer = player;
    }

    // These values are global and would carry over into the next test. The time scale is among
    // them because the spotlight view slows time.
    ~CameraTest() override {
        GameCenter::curMainPlayer = nullptr;
        GameCenter::cameraMng = nullptr;
        GameCenter::systemSettingMng = nullptr;
        engine::Time::SetScale(1);
    }

    // Equals the distance of the table row whenever the holder sits on an orbit around the player;
    // in a fade between two views of the same angle it runs evenly from one distance to the other.
    float Distance() const { return engine::Length(holder->Position() - player->GetTransform().Position()); }

    test::TestContent content;
    Ref<Transform> holder;
    Ref<CameraMng> cameras;
    Ref<SmartActor> player;
};

TEST_F(CameraTest, AtCreationTheManagerMakesTwoRigsOfWhichOnlyTheFirstIsActive) {
    ASSERT_TRUE(cameras->currentCtrl);
    ASSERT_TRUE(cameras->nextCtrl);
    EXPECT_EQ(cameras->currentCtrl->Owner().Name(), "CameraCtrl 0");
    EXPECT_EQ(cameras->nextCtrl->Owner().Name(), "CameraCtrl 1");
    EXPECT_TRUE(cameras->currentCtrl->Owner().ActiveSelf());
    EXPECT_FALSE(cameras->nextCtrl->Owner().ActiveSelf());
    EXPECT_EQ(engine::Camera::Current(), cameras->mainCamera);

    // The callback is checked without a frame in between: for this scene it must run before Init
    // returns.
    bool called = false;
    cameras->Init("Field", kScene, [&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_EQ(cameras->currentCtrl->target, Ref<Transform>(&player->GetTransform()));
}

TEST_F(CameraTest, AnInstantSwitchShowsTheNewRigInTheSameFrameLookingAtThePlayer) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    // The battle row has distance 10 and pitch 30, so the camera is 10 * sin 30 = 5 up and 10 *
    // cos 30 = 8.660254 back from the player at (2, 0, 3).
    EXPECT_EQ(holder->Position(), (Vector3{2, 5, 3 - 8.660254f}));
    EXPECT_EQ(cameras->currentCtrl->Owner().Name(), "CameraCtrl 1") << "the rigs swapped";
    EXPECT_FALSE(cameras->crossFading);
    EXPECT_FALSE(engine::Environment::Current().fog.enabled) << "the battle view has no fog";
    const Vector3 centre = cameras->mainCamera->WorldToScreenPoint(player->GetTransform().Position());
    // The screen is 64 by 64, so a player in the centre of the view lands on pixel 32, 32.
    EXPECT_NEAR(centre.x, 32, 0.01f);
    EXPECT_NEAR(centre.y, 32, 0.01f);
    EXPECT_FLOAT_EQ(cameras->mainCamera->fieldOfView, 45);

    // What stands at the player is drawn in the middle of the picture. The manager switches its camera on only in a
    // named scene.
    cameras->mainCamera->SetEnabled(true);
    test::MakeQuad(test::MakeMaterial(engine::Color::red), player->GetTransform().Position());
    const engine::Bitmap frame = test::DrawFrame("camera_follows_player");
    EXPECT_THAT(frame.At(32, 32), test::IsColor(engine::Color::red));
    // A corner pixel must not be red, or a quad that filled the whole picture would pass the check
    // above wherever the camera looked.
    EXPECT_THAT(frame.At(2, 2), testing::Not(test::IsColor(engine::Color::red)));
}

TEST_F(CameraTest, ACrossFadeBlendsPoseOffsetAndFieldOfViewAndSwapsTheRigsAtItsEnd) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    cameras->OnlyPlayerCameraSwitch(kScene, 1, false, true);
    EXPECT_TRUE(engine::Environment::Current().fog.enabled) << "the camp view has fog";
    // Four steps are 0.25 s, half of the fade. Distance goes from 10 to 20 and stands at 15, the
    // field of view from 45 to 55 and stands at 50, and the offset from 0 to 2 and stands at 1.
    test::Step(4, kStep);
    EXPECT_NEAR(Distance(), 15, 1e-3);
    EXPECT_NEAR(cameras->mainCamera->fieldOfView, 50, 1e-3);
    EXPECT_EQ(cameras->mainCamera->GetTransform().LocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_TRUE(cameras->crossFading);
    // Seven steps make 0.4375 s, still short of 0.5; the eighth ends the fade and swaps the rigs
    // in the same frame.
    test::Step(3, kStep);
    EXPECT_TRUE(cameras->crossFading);
    test::Step(1, kStep);
    EXPECT_FALSE(cameras->crossFading);
    EXPECT_EQ(cameras->currentCtrl->Owner().Name(), "CameraCtrl 0");
    EXPECT_FALSE(cameras->nextCtrl->Owner().ActiveSelf());
    EXPECT_NEAR(Distance(), 20, 1e-3);
    EXPECT_FLOAT_EQ(cameras->RealCameraHight(), 2);
}

TEST_F(CameraTest, ASwitchInMidFadeOrRightAfterAFadeContinuesFromThePoseLastShown) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    cameras->OnlyPlayerCameraSwitch(kScene, 1, false, false);
    // After 0.125 of 0.5 s the camera is a quarter of the way, at distance 12.5. The switch back
    // has to start there, not at either rig's own pose.
    test::Step(2, kStep);
    const Vector3 shown = holder->Position();
    cameras->OnlyPlayerCameraSwitch(kScene, 2, false, false);
    // A step of 1 ms moves the new fade on by 0.002 of its way, about 0.005 units here. Anything
    // near the limit of 0.05 would be a visible jump.
    test::Step(1, 0.001);
    EXPECT_LT(engine::Length(holder->Position() - shown), 0.05f) << "no jump in mid-fade";

    // The fade ends in a late update; the next switch comes before the following one.
    ASSERT_TRUE(test::StepUntil([&] { return !cameras->crossFading; }, kStep));
    // The finished fade ran from distance 12.5 to 10, so a start pose left over from it would show
    // as a jump of about 2.5 units.
    const Vector3 ended = holder->Position();
    cameras->OnlyPlayerCameraSwitch(kScene, 1, false, false);
    test::Step(1, 0.001);
    EXPECT_LT(engine::Length(holder->Position() - ended), 0.05f) << "no jump back to where the finished fade began";
}

TEST_F(CameraTest, ARigAtTheOriginIsIgnoredAndWithoutATargetNothingSwitches) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    const Vector3 shown = holder->Position();
    // The target has to go first: a rig that still has one computes its position anew in the next
    // frame and would not stay at the origin.
    cameras->currentCtrl->target = nullptr;
    cameras->currentCtrl->GetTransform().SetPosition(Vector3::zero);
    test::Step(1, kStep);
    EXPECT_EQ(holder->Position(), shown) << "an unplaced rig leaves the camera where it was";

    // Both the player and the current target are cleared, so there is nothing left to aim a rig
    // at. The calls must then change neither the fade nor the fog, although the camp view would
    // turn fog on.
    GameCenter::curMainPlayer = nullptr;
    cameras->curTarget = nullptr;
    cameras->OnlyPlayerCameraSwitch(kScene, 1, false, false);
    cameras->UpdateCameraData(kScene, 1, false, false, false);
    EXPECT_FALSE(cameras->crossFading);
    EXPECT_FALSE(engine::Environment::Current().fog.enabled);
}

TEST_F(CameraTest, TheLastMercenaryDeathReturnsTheCameraToThePlayersBattleView) {
    // The first id is below the offset of 1000000000000 that mercenary ids carry here, and the
    // second has the offset but names key 7 in an empty squad. Both are ignored while the flag for
    // the last death is false.
    cameras->EntourageDeadCameraUpdate(7, false);
    cameras->EntourageDeadCameraUpdate(1000000000007, false);
    EXPECT_FALSE(cameras->crossFading) << "no such mercenary";

    // With the flag set, the same unknown id is enough: the camera returns to the player without
    // looking the mercenary up.
    cameras->EntourageDeadCameraUpdate(1000000000007, true);
    EXPECT_EQ(cameras->curTarget, Ref<InteractiveObject>(player));
    EXPECT_TRUE(cameras->crossFading);
    EXPECT_FLOAT_EQ(cameras->fadeDuration, 0.5f) << "not instant: the battle row's 500 ms";
    EXPECT_FLOAT_EQ(cameras->nextCtrl->distance, 10);
}

/// A single-boss scene whose battle view follows a mercenary, and the player's squad in it.
class MercenaryCameraTest : public CameraTest {
protected:
    static constexpr int kBossScene = 3001;

    // The base constructor has already loaded the camera rows and made the manager. The scene
    // table comes on top of that, because its row is what makes scene 3001 a single-boss scene.
    MercenaryCameraTest() {
        ConfigMng::Instance().InitSceneRefTable();
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));
        engine::Layers::SetNames({"Default", "", "", "", "Water", "UI", "", "", "Entourage"});
        stage = SceneObject::Create("Stage")->AddComponent<GameStage>();
        made.emplace_back(&stage->Owner());
        stage->InitSector(400, 400, 1, 10, -200, -200);
        stage->SceneID(kBossScene);
        GameCenter::curGameStage = stage;
        // Without its handlers: the test hands it the server's answer itself.
        GameCenter::sceneMng = std::make_shared<SceneMng>();
        // Handing over this message puts the scene manager into the boss scene; the test below
        // confirms the resulting type before it relies on it.
        pt_scene_info_b106 entered;
        entered.scene = kBossScene;
        GameCenter::sceneMng->S2C_ChangeSceneBack(entered);
    }

    // Runs before the base destructor, so the objects go while the player and the camera manager
    // are still set. Some may have been destroyed earlier, hence the test of each reference.
    ~MercenaryCameraTest() override {
        for (const Ref<SceneObject>& object : made) {
            if (object) engine::DestroyNow(object);
        }
        GameCenter::curMainEntourageDic.Clear();
        GameCenter::sceneMng.reset();
        GameCenter::curGameStage = nullptr;
        // The callback refers to a local variable of the test body, which no longer exists at this
        // point.
        CameraMng::uiCamera = nullptr;
        engine::Environment::Current().fog.enabled = false;
        engine::Layers::SetNames({});
    }

    /// Joins the squad under its key, in the slot, standing there.
    Ref<MainEntourage> Join(std::uint64_t key, int slot, Vector3 position) {
        auto data = std::make_shared<EntourageMngData>();
        data->serverInstanceID = key;
        data->pos = slot;
        const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(std::make_shared<EntourageInfo>(data));
        mercenary->GetTransform().SetPosition(position);
        GameCenter::curMainEntourageDic.Set(key, mercenary);
        made.emplace_back(&mercenary->Owner());
        return mercenary;
    }

    /// The angle in degrees between the holder's view and the line to the point.
    float ViewAngleTo(Vector3 point) const {
        const Vector3 line = engine::Normalized(point - holder->Position());
        return engine::Angle(holder->Forward(), line);
    }

    static constexpr std::uint64_t kDeathId = 1000000000000;
    Ref<GameStage> stage;
    /// The stage, the squad and the UI camera, which go with the test.
    std::vector<Ref<SceneObject>> made;
};

TEST_F(MercenaryCameraTest, TheBattleViewFollowsTheLowestLivingSlotThroughDeathsFastMovesAndTheCampLook) {
    ASSERT_EQ(GameCenter::sceneMng->GetSceneType(), SceneType::SINGLE_BOSS);
    // The squad is still empty. Although the player exists, this switch does not fall back on it
    // and starts nothing.
    cameras->OnlyEntourageCameraSwitch(kBossScene, 2, true, true);
    EXPECT_FALSE(cameras->curTarget) << "no squad: nothing to follow";
    EXPECT_FALSE(cameras->crossFading);

    // Slot 1 is dead and slot 6 lies beyond the five; of the two in slot 2 the later one is taken.
    const Ref<MainEntourage> third = Join(11, 3, {0, 0, 10});
    const Ref<MainEntourage> second = Join(12, 2, {-10, 0, 0});
    const Ref<MainEntourage> followed = Join(13, 2, {10, 0, 0});
    Join(14, 1, {0, 0, -10})->SetIsDead(true);
    Join(15, 6, {0, 0, 20});
    // The row has yaw 10 and the mercenary faces 30, which gives the rig a yaw of 40. The pitch of
    // 40 comes from the row alone, so the equal numbers below have different sources.
    followed->GetTransform().SetEulerAngles({0, 30, 0});
    cameras->OnlyEntourageCameraSwitch(kBossScene, 2, true, true);
    test::Step(1, kStep);
    EXPECT_EQ(cameras->curTarget, Ref<InteractiveObject>(followed));
    EXPECT_EQ(cameras->currentCtrl->target, Ref<Transform>(&followed->GetTransform()));
    EXPECT_FLOAT_EQ(cameras->currentCtrl->eulerAnglesX, 40);
    EXPECT_FLOAT_EQ(cameras->currentCtrl->eulerAnglesY, 40) << "the row's yaw turned with the mercenary";
    EXPECT_NEAR(engine::Length(holder->Position() - followed->GetTransform().Position()), 8, 1e-3);

    // The player turns the view; a death of another mercenary leaves it, the followed one's hands it on as it is.
    cameras->currentCtrl->eulerAnglesY = 100;
    third->SetIsDead(true);
    cameras->EntourageDeadCameraUpdate(kDeathId + 11, false);
    EXPECT_FALSE(cameras->crossFading);
    EXPECT_EQ(cameras->curTarget, Ref<InteractiveObject>(followed));
    followed->SetIsDead(true);
    // With slots 1 and 3 dead and slot 6 out of range, the other mercenary in slot 2 is the only
    // one left to take.
    cameras->EntourageDeadCameraUpdate(kDeathId + 13, false);
    EXPECT_EQ(cameras->curTarget, Ref<InteractiveObject>(second));
    EXPECT_TRUE(cameras->crossFading);
    // The 400 ms of the boss scene's row.
    EXPECT_FLOAT_EQ(cameras->fadeDuration, 0.4f);
    EXPECT_FLOAT_EQ(cameras->nextCtrl->eulerAnglesX, 40);
    EXPECT_FLOAT_EQ(cameras->nextCtrl->eulerAnglesY, 100) << "the angles are kept";

    // Mid-fade the view runs parallel to both orbits, past the new target; the camp look of this scene turns it on.
    test::Step(1, 0.1);
    EXPECT_GT(ViewAngleTo(second->GetTransform().Position()), 10);
    // From the next frame on the holder turns to face the target itself while its position goes on
    // fading.
    cameras->onlyUnlimitCamp = true;
    test::Step(1, 0.1);
    EXPECT_LT(ViewAngleTo(second->GetTransform().Position()), 0.1f);
    ASSERT_TRUE(test::StepUntil([&] { return !cameras->crossFading; }, 0.1));
    EXPECT_FALSE(cameras->onlyUnlimitCamp) << "the end of the fade ends the camp look";
    EXPECT_NEAR(engine::Length(holder->Position() - second->GetTransform().Position()), 8, 1e-3);

    // A fast move fades along with the angles of the moment, and leaves the fog alone.
    engine::Environment::Current().fog.enabled = true;
    cameras->currentCtrl->eulerAnglesY = 150;
    cameras->UseFastMoveSkillCameraUpdate();
    EXPECT_TRUE(cameras->crossFading);
    EXPECT_FLOAT_EQ(cameras->fadeDuration, 0.4f);
    // Target, distance and field of view stay those of the mercenary being followed; only the rig
    // changes, and the yaw of 150 moves over with it.
    EXPECT_EQ(cameras->nextCtrl->target, Ref<Transform>(&second->GetTransform()));
    EXPECT_FLOAT_EQ(cameras->nextCtrl->eulerAnglesY, 150);
    EXPECT_FLOAT_EQ(cameras->nextCtrl->distance, 8);
    EXPECT_FLOAT_EQ(cameras->nextCtrl->FOV, 50);
    EXPECT_TRUE(engine::Environment::Current().fog.enabled);

    // The UI camera sees and takes taps on the UI layer only while it is on; without one nothing happens.
    cameras->ActiveUICamera(true);
    const Ref<engine::Camera> ui = made.emplace_back(SceneObject::Create("UICamera"))->AddComponent<engine::Camera>();
    CameraMng::uiCamera = [&] { return ui; };
    cameras->ActiveUICamera(true);
    // Layer 5 is the one named "UI" in the fixture. Both masks have to change together, or the
    // camera would draw the UI without taking its taps, or the reverse.
    EXPECT_EQ(ui->cullingMask, engine::Layers::Bit(5));
    EXPECT_EQ(ui->eventMask, engine::Layers::Bit(5));
    cameras->ActiveUICamera(false);
    EXPECT_EQ(ui->cullingMask, 0);
    EXPECT_EQ(ui->eventMask, 0);
}

TEST_F(CameraTest, AShakeMovesTheCameraOffItsOrbitPointOnlyWhileVibrationIsOn) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    const Vector3 orbit = holder->Position();

    // GameCenter has no setting manager yet at this point, and the shake must cope with that.
    cameras->MainCameraShake({1, 1, 1}, 0.5f);
    test::Step(3, kStep);
    EXPECT_EQ(holder->Position(), orbit) << "no settings: vibration counts as off";

    GameCenter::systemSettingMng = SystemSettingMng::CreateNew();
    GameCenter::systemSettingMng->SetOpenVibrate(false);
    cameras->MainCameraShake({1, 1, 1}, 0.5f);
    test::Step(3, kStep);
    EXPECT_EQ(holder->Position(), orbit);

    // The camera shows the whole shake at any frame rate: its first swing reaches the amplitude, less what a slow
    // frame rate steps over.
    GameCenter::systemSettingMng->SetOpenVibrate(true);
    for (const double fps : {15.0, 30.0, 60.0, 120.0}) {
        cameras->MainCameraShake({1, 1, 1}, 0.5f);
        float furthest = 0;
        // The loop covers at least half a second at each rate: at 30 fps 15 steps, at 15 fps 8
        // steps or about 0.53 s. Each frame is measured, as the peak may fall into any of them.
        for (int i = 0; i * 2 < static_cast<int>(fps); ++i) {
            test::Step(1, 1 / fps);
            furthest = std::max(furthest, engine::Length(holder->Position() - orbit));
        }
        // The lower limit leaves room for slow rates, where a frame can step over the peak. The
        // upper one bounds the length of the whole offset at 1, not each axis on its own.
        EXPECT_GE(furthest, 0.7f) << fps << " fps";
        EXPECT_LE(furthest, 1.001f) << fps << " fps";
        // Two more frames get past the end of the shake even if the rounded steps add up to
        // slightly less than 0.5 s.
        test::Step(2, 1 / fps);
        EXPECT_EQ(holder->Position(), orbit) << "back on its orbit point after 0.5 s at " << fps << " fps";
    }
}

/// Runs a callback in its update, once.
class UpdateHook : public engine::Behaviour {
public:
    std::function<void()> once;

private:
    void OnUpdate() override {
        // The member is emptied before the callback runs, so a callback may set a new one without
        // having it wiped, and a later frame does not repeat the old one.
        if (once) std::exchange(once, nullptr)();
    }
};
MIREL_REGISTER(UpdateHook);

TEST_F(CameraTest, ASwitchMadeDuringTheUpdatesShowsTheNewRigsPoseInThatFrame) {
    cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
    test::Step(1, kStep);
    const Ref<UpdateHook> hook = SceneObject::Create("Handler")->AddComponent<UpdateHook>();
    for (const bool instant : {true, false}) {
        // The callback refers to the loop variable, which is fine because the step below runs it
        // within the same pass.
        hook->once = [&] { cameras->OnlyPlayerCameraSwitch(kScene, 1, instant, false); };
        // Taken before the step, because an instant switch swaps the rigs during it and nextCtrl
        // would then be the other one.
        const Ref<CamController> rig = cameras->nextCtrl;
        test::Step(1, kStep);
        ASSERT_TRUE(rig->target);
        // The camp row written out: pitch 30, yaw 0, distance 20. For the player at (2, 0, 3) that
        // is a height of 10 and about 17.32 back.
        const Vector3 orbit = rig->target->Position() + engine::Quaternion::Euler(30, 0, 0) * Vector3{0, 0, -20};
        EXPECT_EQ(rig->GetTransform().Position(), orbit) << "instant " << instant;
        if (instant) {
            EXPECT_EQ(holder->Position(), orbit);
        } else {
            // A fade's first frame lies between the pose last shown and the new rig's pose of this frame.
            const Vector3 from{2, 5, 3 - 8.660254f};
            // One step of 0.0625 in a fade of 0.5 s gives 0.125, so the height goes from 5 towards
            // 10 and stands at 5.625. Starting a frame late would leave it at 5.
            const float t = static_cast<float>(kStep / 0.5);
            EXPECT_EQ(holder->Position(), from + (orbit - from) * t);
        }
        ASSERT_TRUE(test::StepUntil([&] { return !cameras->crossFading; }, kStep));
        // Back to the battle view at once, since the second pass takes that pose as its starting
        // point.
        cameras->OnlyPlayerCameraSwitch(kScene, 2, true, true);
        test::Step(1, kStep);
    }
}

// The three effects are switched as one, and switching off has to undo each of them; a time scale
// left at 0.3 would slow the whole game.
TEST_F(CameraTest, TheSpotlightViewDarkensWithThePerformanceCameraAndSlowedTime) {
    cameras->SetCameraSpotlightEffect(true);
    EXPECT_TRUE(cameras->mainCamera->Owner().GetComponent<PostBlackEffect>()->Enabled());
    EXPECT_TRUE(cameras->PerformCamera->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 0.3f);
    cameras->SetCameraSpotlightEffect(false);
    EXPECT_FALSE(cameras->mainCamera->Owner().GetComponent<PostBlackEffect>()->Enabled());
    EXPECT_FALSE(cameras->PerformCamera->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(engine::Time::Scale(), 1);

    // Switching off acts on both the camera component and the holder's object. Switching on is
    // checked on the holder alone, as the camera's own state depends on the scene.
    cameras->MainCameraActive(false);
    EXPECT_FALSE(cameras->mainCamera->Enabled());
    EXPECT_FALSE(holder->Owner().ActiveSelf());
    cameras->MainCameraActive(true);
    EXPECT_TRUE(holder->Owner().ActiveSelf());
}

TEST_F(CameraTest, OnlyATouchThatBeginsOffTheUITellsOfATapOnTheWorld) {
    std::vector<Vector3> taps;
    cameras->onTouchEvent = [&](Vector3 point) { taps.push_back(point); };
    bool onUI = false;
    // Answers for the UI, so that a variable decides whether a touch counts as being on it.
    CameraMng::isClickInUI = [&] { return onUI; };

    engine::Input::InjectTouch(0, engine::TouchPhase::Began, {10, 20});
    test::Step();
    // The same finger moving on is not a new tap; just the touch at (10, 20) is reported, with z
    // set to 0.
    engine::Input::InjectTouch(0, engine::TouchPhase::Moved, {12, 20});
    test::Step();
    onUI = true;
    engine::Input::InjectTouch(1, engine::TouchPhase::Began, {30, 30});
    test::Step();
    // Cleared before the test ends, because the static callback refers to a local variable.
    CameraMng::isClickInUI = nullptr;

    EXPECT_THAT(taps, testing::ElementsAre(Vector3{10, 20, 0}));
}

TEST(CameraRig, ClampAngleFoldsOneTurnOnly) {
    // One turn is added or taken off outside ±360, then the limits apply: -400 becomes -40, and
    // 370 becomes 10. 800 becomes 440 and is not folded again to 80, which the wide limits make
    // visible. -30 lies within one turn, so it is raised to the minimum of 6 and not read as 330.
    const struct {
        float angle, min, max, clamped;
    } cases[] = {{-400, -90, 90, -40}, {800, -1000, 1000, 440}, {370, 0, 90, 10}, {50, 6, 90, 50}, {-30, 6, 90, 6}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CamController::ClampAngle(c.angle, c.min, c.max), c.clamped) << c.angle;
}

TEST(CameraRig, APitchOutsideTheLimitsIsStoredBackClampedAndNoTargetKeepsThePlace) {
    const Ref<CamController> rig = SceneObject::Create("Rig")->AddComponent<CamController>();
    const Ref<SceneObject> target = SceneObject::Create("Target");
    target->GetTransform().SetPosition({1, 0, 1});
    rig->GetTransform().SetPosition({7, 7, 7});
    test::Step();
    EXPECT_EQ(rig->GetTransform().Position(), (Vector3{7, 7, 7})) << "without a target the rig stays";

    rig->target = &target->GetTransform();
    rig->distance = 10;
    rig->eulerAnglesX = 120;
    rig->CorrectCameraAnchor();
    // No limits have been set yet, so 100 is the upper limit a rig starts with.
    EXPECT_FLOAT_EQ(rig->eulerAnglesX, 100);
    rig->eulerAnglesXMinLimit = 6;
    rig->eulerAnglesXMaxLimit = 90;
    rig->eulerAnglesX = 0;
    rig->eulerAnglesY = 90;
    rig->CorrectCameraAnchor();
    // The clamped value is written back to the field, so later turns start from 6 and not from the
    // 0 that was asked for.
    EXPECT_FLOAT_EQ(rig->eulerAnglesX, 6);

    // In smooth mode it follows a jump of its target within a few tenths of a second.
    rig->eulerAnglesX = 90;
    rig->cameraMoveMode = CamController::FollowMode::Smooth;
    rig->CorrectCameraAnchor();
    EXPECT_EQ(rig->GetTransform().Position(), (Vector3{1, 10, 1}));
    target->GetTransform().SetPosition({5, 0, 1});
    // The target jumped from x = 1 to 5. After two frames the rig must still lag behind, and 0.6 s
    // later it must have arrived to within 0.05.
    test::Step(2);
    EXPECT_LT(rig->GetTransform().Position().x, 4.5f);
    test::Advance(0.6);
    EXPECT_NEAR(rig->GetTransform().Position().x, 5, 0.05f);
}

TEST(CameraRig, TheArtCameraOrbitsItsTargetWithYawXAndPitchY) {
    const Ref<CamControllerForArt> art = SceneObject::Create("Art")->AddComponent<CamControllerForArt>();
    EXPECT_EQ(CamControllerForArt::Instance(), art);
    const Ref<SceneObject> target = SceneObject::Create("Target");
    art->target = &target->GetTransform();
    // The names are the reverse of the euler angles used elsewhere: x turns about the vertical
    // axis and y is the pitch.
    art->x = 90;
    art->y = 0;
    test::Step();
    EXPECT_FLOAT_EQ(art->y, 16) << "clamped to its limits";
    // The target is at the origin, so the rotated offset is the position itself: 14 back and 1 up,
    // turned by the clamped pitch of 16 and the yaw of 90.
    const Vector3 expected = engine::Quaternion::Euler(16, 90, 0) * Vector3{0, 1, -14};
    EXPECT_EQ(art->GetTransform().Position(), expected);
}

TEST(CameraParams, TheDataAssetAnswersByScene) {
    const test::TestContent content(Sources());
    engine::Resources::Mount(content.AppFolder());
    // Before the asset is loaded the answer is null, so callers have to load first or check.
    EXPECT_EQ(CameraParamData::GetDefaultCamera(), nullptr);
    CameraParamData::LoadCameraParamAsset();
    ASSERT_TRUE(CameraParamData::Data);
    EXPECT_FLOAT_EQ(CameraParamData::GetDefaultCamera()->distance, 9);

    // Starts at a value that no row has, so that both the found index 1 and the -1 for a miss are
    // seen to be written.
    int index = 7;
    EXPECT_FLOAT_EQ(CameraParamData::GetCampData(4, index)->distance, 12);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(CameraParamData::GetCampData(5, index), nullptr);
    EXPECT_EQ(index, -1);
    // Without the index argument a miss falls back to the row of scene 0, with distance 11; with
    // it, as above, the same scene 5 gives null.
    EXPECT_FLOAT_EQ(CameraParamData::GetCampData(5)->distance, 11) << "the row of scene 0";

    test::LogCapture log;
    EXPECT_FLOAT_EQ(CameraParamData::GetBattleData(4)->distance, 13);
    // The battle list has no row for scene 0 to fall back on, so the result is null and an error
    // naming the scene is logged.
    EXPECT_EQ(CameraParamData::GetBattleData(5), nullptr);
    EXPECT_THAT(log.Errors(), testing::ElementsAre("战斗相机配置为空，也没有id为0的默认配置 -->5"));
    // The data is static and would otherwise still be loaded in a later test that expects none.
    CameraParamData::Data = nullptr;
}

}  // namespace

namespace {

TEST(CameraPath, ThePrimaryButtonTogglesThePathAndTheSecondaryOneRestartsIt) {
    const Ref<SceneObject> rig = SceneObject::Create("Path");
    const Ref<engine::PathAnimator> path = rig->AddComponent<engine::PathAnimator>();
    path->target = &SceneObject::Create("Cam")->GetTransform();
    path->points = {{0, 0, 0}, {10, 0, 0}};
    rig->AddComponent<SimplePathControl>();
    rig->AddComponent<CameraPathEvent>();
    // Press and release take a frame each, since input is polled once a frame and a press undone
    // before the next frame could go unseen.
    const auto click = [](int button) {
        engine::Input::InjectMouseButton(button, true);
        test::Step();
        engine::Input::InjectMouseButton(button, false);
        test::Step();
    };
    test::Step();
    click(0);
    EXPECT_TRUE(path->IsPlaying());
    click(0);
    EXPECT_FALSE(path->IsPlaying());
    test::Step(5);
    const float paused = path->Progress();
    EXPECT_GT(paused, 0);
    // The path runs on for the rest of the click after its restart, so its progress is compared
    // with the paused value and not with zero.
    click(1);
    EXPECT_TRUE(path->IsPlaying());
    EXPECT_LT(path->Progress(), paused) << "back to the start";
}

}  // namespace
