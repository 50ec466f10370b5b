/*
 * Checks the 3D model preview from the slot registry up to models loaded through the asset and
 * config managers. The fixture's tests skip loading: they hand over a ready model with
 * ObjectPrefab and then call OnCombineModelSkinSucess themselves, which is the point where the
 * preview shows the image and carries out waiting requests. The load tests set ModelType and
 * ConfigID instead and step frames until the model arrives. Containers of all previews hang under
 * one shared parent, so its child count tells whether a replaced or released model left something
 * behind.
 */
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/asset.h"
#include "engine/core/layers.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "ui/preview/ui_model_3d.h"
#include "ui/preview/ui_model_3d_image.h"
#include "ui/preview/ui_model_3d_utilities.h"
#include "world/preview/preview_mob.h"

namespace {

using namespace engine;
using test::IsColor;
using testing::ElementsAre;

TEST(UIModel3DUtilities, SlotsGrowAlongXAndRotationsStayWithinATurn) {
    // These addresses point at no object, so the registry can use them only as keys.
    const auto* a = reinterpret_cast<const UIModel3D*>(0x10);
    const auto* b = reinterpret_cast<const UIModel3D*>(0x20);
    const auto* c = reinterpret_cast<const UIModel3D*>(0x30);
    const auto* d = reinterpret_cast<const UIModel3D*>(0x40);
    for (const auto* preview : {a, b, c}) {
        UIModel3DUtilities::RegisterTargetContainerPosition(preview,
                                                            UIModel3DUtilities::GetTargetContainerPosition(preview));
    }
    // The slots lie 250 apart: a at 0, b at 250, c at 500. Asking again for a registered preview
    // returns its own slot, not the next one.
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(c).x, 500);
    UIModel3DUtilities::RegisterTargetContainerPosition(c, {9, 9, 9});
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(c).x, 500) << "the first registration stays";
    // With slot 0 free, d is still offered 750, beyond the last one taken. Asking does not
    // register d, so the same question can be put again below.
    UIModel3DUtilities::UnRegisterTargetContainer(a);
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(d).x, 750) << "a freed slot is not filled again";
    // Once the registry is empty the count starts again at 0. This also leaves no entries behind
    // for later tests.
    for (const auto* preview : {b, c}) UIModel3DUtilities::UnRegisterTargetContainer(preview);
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(d), Vector3{});

    // Whole turns are added or taken off for each axis: -90 + 360 = 270, 725 - 720 = 5, and a full
    // 360 becomes 0.
    EXPECT_EQ(UIModel3DUtilities::NormalizeRotation({-90, 725, 360}), (Vector3{270, 5, 0}));
}

/// A preview over a 300 by 200 rectangle, and a model whose quad faces its camera and plays two clips.
class UIModel3DTest : public testing::Test {
protected:
    UIModel3DTest() {
        // A name's position in the list is its layer number, so Preview is 8 and CastShadow 9.
        Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Preview", "CastShadow"});
        // The small screen is told apart easily from the preview's own 600 by 400 when a texture
        // size falls back to it.
        test::OpenScreen(64, 64);
        preview = rig.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();

        model = SceneObject::Create("Model");
        const Ref<SceneObject> body = &test::MakeQuad(test::MakeMaterial(Color::red), {}, 1)->Owner();
        body->GetTransform().SetParent(&model->GetTransform(), Keep::Local);
        player = model->AddComponent<ClipPlayer>();
        // Two equal keys at 0 and 1 make clips one second long that move nothing, so the quad
        // stays in front of the camera. The event times in the tests below rest on this length.
        const Keys<Vector3> keys{{0, 1}, {{0, 0, 0}, {0, 0, 0}}};
        for (const char* name : {"idle1", "attack", "skill_attack"})
            player->AddClip(MakeAsset<AnimationClip>(std::vector<BoneTrack>{{"", keys}}), name);
    }

    test::CanvasRig rig;
    Ref<UIModel3D> preview;
    Ref<SceneObject> model;
    Ref<ClipPlayer> player;
};

TEST_F(UIModel3DTest, APlacedModelStandsInItsSlotAndIsDrawnIntoTheTextureOfItsImage) {
    // The texture has two pixels for each unit of the 300 by 200 rectangle.
    EXPECT_EQ(preview->TextureSize(), (Vector2{600, 400}));
    EXPECT_FALSE(preview->container()) << "nothing is made before there is a model";

    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    const Ref<Transform> container = preview->container();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->Parent()->Owner().Name(), "UIModel3D Scenes");
    EXPECT_EQ(model->GetTransform().Parent()->Owner().Name(), "Target Container");
    EXPECT_EQ(model->Layer(), Layers::NameToLayer("Preview"));
    const Ref<Camera> camera = preview->targetCamera();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->GetTransform().LocalPosition(), (Vector3{0, 0, -4}));
    EXPECT_EQ(camera->fieldOfView, 35);
    EXPECT_EQ(camera->targetTexture, preview->renderTexture());
    EXPECT_EQ(preview->imageComponent()->GetTexture(), Ref<Texture>(preview->renderTexture()));
    EXPECT_TRUE(preview->imageComponent()->Enabled());

    test::Step();
    const Bitmap picture = preview->renderTexture()->ReadPixels();
    test::SavePicture(picture, "ui_model_3d");
    // This is the middle of the 600 by 400 picture, where the quad stands; the corner has to keep
    // an alpha of 0 so that only the model covers what lies behind the image.
    EXPECT_THAT(picture.At(300, 200), IsColor(Color::red));
    EXPECT_EQ(picture.At(5, 5).a, 0) << "the rest stays clear";

    // A new load gives the slot back and keeps the texture.
    const Ref<RenderTexture> texture = preview->renderTexture();
    preview->Destroy();
    test::Step();
    EXPECT_FALSE(model);
    EXPECT_FALSE(container);
    EXPECT_EQ(preview->renderTexture(), texture);
    EXPECT_FALSE(preview->imageComponent()->Enabled());
}

TEST_F(UIModel3DTest, RequestsMadeBeforeTheModelArriveAreDoneWhenItIsReady) {
    int fired = 0;
    // No model is there yet, so these calls can only be remembered. AddAnimEvent returns false for
    // that reason, yet the event must be on the clip once the model is ready.
    preview->PlayAnim("attack", 0.2f, false);
    preview->PlayAnimQueue("idle1", 0.3f);
    EXPECT_FALSE(preview->AddAnimEvent(
        "attack", 15, [&] { ++fired; }, true));

    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    EXPECT_TRUE(preview->IsAnimPlaying("attack"));
    EXPECT_TRUE(preview->queueAnimName.empty());
    ASSERT_EQ(player->Clip("attack")->Events().size(), 1u);
    // The key is the clip's name and the time in seconds. Frame 15 counts at 30 frames a second,
    // which gives 0.5.
    EXPECT_EQ(player->Clip("attack")->Events()[0].text, "attack^0.5");

    // Playing for 0.6 seconds passes the event at 0.5, so the clip itself fires it. The direct
    // call afterwards finds the key without a callback.
    test::Advance(0.6);
    EXPECT_EQ(fired, 1);
    preview->AnimationEventCall("attack^0.5");
    EXPECT_EQ(fired, 1) << "a once event fires once";

    // Also when its callback raises.
    ASSERT_TRUE(preview->AddAnimEvent(
        "attack", 15,
        [&] {
            ++fired;
            throw std::runtime_error("event failed");
        },
        true));
    // The event has to be taken out before its callback runs; taken out afterwards, the exception
    // would skip the removal and the second call would raise again.
    EXPECT_THROW(preview->AnimationEventCall("attack^0.5"), std::runtime_error);
    preview->AnimationEventCall("attack^0.5");
    EXPECT_EQ(fired, 2);
}

TEST_F(UIModel3DTest, EventTimesKeysAndRemovals) {
    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    int first = 0, second = 0;
    // Frame 99 would be 3.3 seconds in a clip of 1 second, so the time becomes 1 less a fade of
    // 0.1, which is 0.9. The second call has the same key and replaces the first callback instead
    // of joining it.
    EXPECT_TRUE(preview->AddAnimEvent(
        "idle1", 99, [&] { ++first; }, false));
    EXPECT_TRUE(preview->AddAnimEvent(
        "idle1", 99, [&] { ++second; }, false));
    EXPECT_EQ(player->Clip("idle1")->Events().size(), 1u) << "one clip event for one time";
    EXPECT_EQ(player->Clip("idle1")->Events()[0].text, "idle1^0.9") << "past the end: the length less the fade";
    preview->AnimationEventCall("idle1^0.9");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // An unknown clip and a negative frame are both refused, even though the model is ready.
    EXPECT_FALSE(preview->AddAnimEvent(
        "nope", 1, [] {}, false));
    EXPECT_FALSE(preview->AddAnimEvent(
        "idle1", -3, [] {}, false));

    // A frame of -1 here stands for all events of the clip, whereas adding an event at a negative
    // frame fails.
    preview->RemoveAnimEvent("idle1", -1);
    preview->AnimationEventCall("idle1^0.9");
    EXPECT_EQ(second, 1);

    int attack = 0, skill = 0;
    // The key attack^0 is also the end of skill_attack^0. A removal that looked for the name
    // anywhere in the key would take both.
    ASSERT_TRUE(preview->AddAnimEvent(
        "attack", 0, [&] { ++attack; }, false));
    ASSERT_TRUE(preview->AddAnimEvent(
        "skill_attack", 0, [&] { ++skill; }, false));
    preview->RemoveAnimEvent("attack", -1);
    preview->AnimationEventCall("attack^0");
    preview->AnimationEventCall("skill_attack^0");
    EXPECT_EQ(attack, 0);
    EXPECT_EQ(skill, 1) << "only the keys that begin with the name go";
}

TEST_F(UIModel3DTest, TextureSizeFallsBackToTheScreenBelowAPixelAndIsCapped) {
    auto* rect = RectTransform::Of(preview->Owner());
    // A width below one pixel after doubling, as 0.4 * 2 = 0.8, gives up both axes: the height of
    // 200 is not used either. The cap works on each axis alone: 9000 by 10 doubles to 18000 by 20
    // and becomes 8192 by 20.
    for (const auto& [size, expected] : std::vector<std::pair<Vector2, Vector2>>{
             {{0, 200}, {64, 64}}, {{0.4f, 200}, {64, 64}}, {{-300, 200}, {64, 64}}, {{9000, 10}, {8192, 20}}}) {
        rect->SetSizeDelta(size);
        EXPECT_EQ(preview->TextureSize(), expected) << size.x << " by " << size.y;
    }
}

TEST_F(UIModel3DTest, TheReleaseForgetsTheShadowAndSwitchesTheImageOff) {
    // Set before the model is handed over, because the shadow's camera is expected as soon as the
    // model is ready.
    preview->show_shadow = true;
    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    ASSERT_TRUE(preview->shadowCamera);
    ASSERT_TRUE(preview->imageComponent()->Enabled());

    preview->OnUiCache();
    EXPECT_FALSE(preview->shadowCamera);
    EXPECT_FALSE(preview->shadowReceive);
    EXPECT_FALSE(preview->shadowReceiveMat);
    EXPECT_FALSE(preview->shadowRT);
    EXPECT_FALSE(preview->imageComponent()->Enabled());
    // No frame is stepped after the release, so the container has to leave the shared parent
    // within the call.
    EXPECT_EQ(UIModel3D::parentContainer()->ChildCount(), 0);
}

TEST_F(UIModel3DTest, ADragTurnsTheModelAndOnlyAShortOneEndsInAClick) {
    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    int clicks = 0;
    preview->onClickCallBack = IEventTigger::ClickCallBack::Handler([&](const Ref<SceneObject>&) { ++clicks; });

    const auto drag = [&](float distance) {
        // The first point of a drag only sets the reference, and the second turns the model by the
        // difference: 100 to 115 takes 15 from 0, which wraps to 345.
        preview->OnDrag(nullptr, 100, 0);
        preview->OnDrag(nullptr, 100 + distance, 0);
        // Letting go also forgets the last point. Otherwise the next drag, starting at 100 again,
        // would first turn the model back.
        preview->OnPress(nullptr, false);
        preview->OnClick(nullptr);
    };
    drag(15);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(preview->TargetRotation().y, 345) << "to the right lowers the angle";
    // 25 is beyond the distance that still counts as a tap, so the click is swallowed, but the
    // model turns on to 320.
    drag(25);
    EXPECT_EQ(clicks, 1);
    preview->OnClick(nullptr);
    EXPECT_EQ(clicks, 2) << "the click that ends a long drag resets it";

    // A drag that ends outside the preview brings no click; the next press starts the count afresh.
    preview->OnDrag(nullptr, 100, 0);
    preview->OnDrag(nullptr, 140, 0);
    preview->OnPress(nullptr, false);
    preview->OnPress(nullptr, true);
    preview->OnPress(nullptr, false);
    preview->OnClick(nullptr);
    EXPECT_EQ(clicks, 3) << "a plain tap after a drag that missed its click";
    // The drag by 40 took 320 to 280, and the tap after it turned nothing.
    EXPECT_EQ(preview->TargetRotation().y, 280);

    // The lock holds back both effects: a drag of 5 would otherwise turn the model to 275 and end
    // in a click.
    preview->SetMouseEventLock(true);
    drag(5);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(preview->TargetRotation().y, 280);
}

/// Two rows of the special-model table that share one model package, a red quad.
test::TestContent::Sources SpecialModels() {
    // The res_name is the path of the package below packages, without its extension. Row 6 gives
    // no preview place or rotation, so the values checked in the test can only come from row 5.
    return {
        {"packages/Config/3DModel.pakx/3DModel.data.json", R"({"class": "Special3dModelRefTable", "infoList": [
            {"id": 5, "res_name": "Model/orb", "previewPostion": [0, -1, 2], "previewRotation": [0, 180, 0]},
            {"id": 6, "res_name": "Model/orb"}]})"},
        {"packages/Model/orb.assetbundle/orb.template.json", R"({"components": [{"class": "MeshRenderer"}]})"},
    };
}

TEST(UIModel3DLoads, ASpecialModelArrivesInItsSlotAndOnlyTheLastIdOfAFrameStays) {
    Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Preview", "CastShadow"});
    test::OpenScreen(64, 64);
    const test::TestContent content(SpecialModels());
    Application::SetDataFolder(content.DataFolder());
    SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    ConfigMng::Instance().InitSpecialModelRefTable();
    // The table loads over several frames, and an id asked for before it is in could find no row.
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

    test::CanvasRig rig;
    const Ref<UIModel3D> preview =
        rig.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();
    preview->ModelType(static_cast<int>(UIModelType::Special));
    // Both requests are made before a frame passes and want the same package, so the first one is
    // still open when the second replaces it.
    preview->ConfigID(6);
    preview->ConfigID(5);
    ASSERT_TRUE(test::StepUntil([&] { return preview->ObjectPrefab() != nullptr; }));
    // Two more frames let a late model for id 6 appear, if its request had not been dropped.
    test::Step(2);

    const Ref<Transform> model = preview->ObjectPrefab();
    EXPECT_EQ(model->Owner().Name(), "Preview SpecialModel[5]");
    EXPECT_EQ(model->Owner().Layer(), Layers::NameToLayer("Preview"));
    EXPECT_FALSE(SceneObject::Find("Preview SpecialModel[6]")) << "the earlier id left nothing behind";
    EXPECT_FALSE(SceneObject::Find("SpecialModel[6]"));
    // A single child shows that the dropped request left no container either.
    EXPECT_EQ(UIModel3D::parentContainer()->ChildCount(), 1);
    EXPECT_EQ(model->Parent()->LocalPosition(), (Vector3{0, -1, 2})) << "the row's preview place";
    EXPECT_EQ(preview->TargetRotation(), (Vector3{0, 180, 0}));
    EXPECT_TRUE(preview->imageComponent()->Enabled());

    // An id without a row logs, loads nothing and leaves the image off.
    const test::LogCapture log;
    preview->ConfigID(99);
    test::Step(3);
    EXPECT_TRUE(log.Has("找不到id为：99的特殊3d模型配置"));
    EXPECT_FALSE(preview->ObjectPrefab());
    EXPECT_FALSE(preview->imageComponent()->Enabled());
    test::Step();
    EXPECT_EQ(UIModel3D::parentContainer()->ChildCount(), 0);
}

TEST(UIModel3DLoads, AMonsterReloadedFromTheCacheAtOnceStillGetsItsShadow) {
    Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Preview", "CastShadow"});
    test::OpenScreen(64, 64);
    const test::TestContent content({
        {"packages/Config/MonsterConfig.pakx/MonsterConfig.data.json", R"({"class": "MonsterRefTable", "infoList": [
            {"id": 9, "resName": "Monster/wolf", "preview_scale": 1.5, "previewPscale": [0, -1, 3],
             "previewRscale": [0, 90, 0]}]})"},
        {"packages/Monster/wolf.assetbundle/wolf.template.json", R"({"components": [{"class": "MeshRenderer"}]})"},
    });
    Application::SetDataFolder(content.DataFolder());
    SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    ConfigMng::Instance().InitMonsterTable();
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

    test::CanvasRig rig;
    const Ref<UIModel3D> preview =
        rig.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();
    // The shadow is asked for before the first load, and the setting has to hold for the second
    // model as well.
    preview->show_shadow = true;
    preview->ModelType(static_cast<int>(UIModelType::Monster));
    preview->ConfigID(9);
    ASSERT_TRUE(test::StepUntil([&] { return preview->ObjectPrefab() != nullptr; }));
    const Ref<Transform> first = preview->ObjectPrefab();
    EXPECT_EQ(first->Owner().Name(), "Preview Monster[0]");
    const Ref<PreviewMob> mob = first->Owner().GetComponent<PreviewMob>();
    ASSERT_TRUE(mob && mob->GetMobRendererCtrl());
    EXPECT_TRUE(mob->inited());
    // The row's single preview_scale applies to all three axes, while its place goes to the parent
    // container and its rotation to the preview.
    EXPECT_EQ(first->LocalScale(), (Vector3{1.5f, 1.5f, 1.5f}));
    EXPECT_EQ(first->Parent()->LocalPosition(), (Vector3{0, -1, 3}));
    EXPECT_EQ(preview->TargetRotation(), (Vector3{0, 90, 0}));
    EXPECT_TRUE(preview->shadowCamera);

    // The package is cached now, so the next model is there within the call.
    preview->ConfigID(9);
    ASSERT_TRUE(preview->ObjectPrefab());
    EXPECT_NE(preview->ObjectPrefab(), first);
    EXPECT_TRUE(preview->shadowCamera) << "the old container's shadow was forgotten, not kept";
    // A camera left over from the old container would also pass the check above; its parent shows
    // that it belongs to the new one.
    EXPECT_EQ(&preview->shadowCamera->GetTransform().Parent()->Owner(), &preview->container()->Owner());
    test::Step();
    EXPECT_FALSE(first);
    EXPECT_EQ(UIModel3D::parentContainer()->ChildCount(), 1);
}

}  // namespace
