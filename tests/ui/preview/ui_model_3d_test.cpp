#include <gmock/gmock.h>

#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/asset.h"
#include "engine/core/layers.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/preview/ui_model_3d.h"
#include "ui/preview/ui_model_3d_image.h"
#include "ui/preview/ui_model_3d_utilities.h"

namespace {

using namespace engine;
using test::IsColor;
using testing::ElementsAre;

TEST(UIModel3DUtilities, SlotsGrowAlongXAndRotationsStayWithinATurn) {
    const auto* a = reinterpret_cast<const UIModel3D*>(0x10);
    const auto* b = reinterpret_cast<const UIModel3D*>(0x20);
    const auto* c = reinterpret_cast<const UIModel3D*>(0x30);
    const auto* d = reinterpret_cast<const UIModel3D*>(0x40);
    for (const auto* preview : {a, b, c}) {
        UIModel3DUtilities::RegisterTargetContainerPosition(preview,
                                                            UIModel3DUtilities::GetTargetContainerPosition(preview));
    }
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(c).x, 500);
    UIModel3DUtilities::RegisterTargetContainerPosition(c, {9, 9, 9});
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(c).x, 500) << "the first registration stays";
    UIModel3DUtilities::UnRegisterTargetContainer(a);
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(d).x, 750) << "a freed slot is not filled again";
    for (const auto* preview : {b, c}) UIModel3DUtilities::UnRegisterTargetContainer(preview);
    EXPECT_EQ(UIModel3DUtilities::GetTargetContainerPosition(d), Vector3{});

    EXPECT_EQ(UIModel3DUtilities::NormalizeRotation({-90, 725, 360}), (Vector3{270, 5, 0}));
}

/// A preview over a 300 by 200 rectangle, and a model whose quad faces its camera and plays two clips.
class UIModel3DTest : public testing::Test {
protected:
    UIModel3DTest() {
        Layers::SetNames({"Default", "", "", "", "Water", "", "", "", "Preview", "CastShadow"});
        test::OpenScreen(64, 64);
        preview = rig.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();

        model = SceneObject::Create("Model");
        const Ref<SceneObject> body = &test::MakeQuad(test::MakeMaterial(Color::red), {}, 1)->Owner();
        body->GetTransform().SetParent(&model->GetTransform(), Keep::Local);
        player = model->AddComponent<ClipPlayer>();
        const Keys<Vector3> keys{{0, 1}, {{0, 0, 0}, {0, 0, 0}}};
        for (const char* name : {"idle1", "attack"})
            player->AddClip(MakeAsset<AnimationClip>(std::vector<BoneTrack>{{"", keys}}), name);
    }

    test::CanvasRig rig;
    Ref<UIModel3D> preview;
    Ref<SceneObject> model;
    Ref<ClipPlayer> player;
};

TEST_F(UIModel3DTest, APlacedModelStandsInItsSlotAndIsDrawnIntoTheTextureOfItsImage) {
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
    preview->PlayAnim("attack", 0.2f, false);
    preview->PlayAnimQueue("idle1", 0.3f);
    EXPECT_FALSE(preview->AddAnimEvent(
        "attack", 15, [&] { ++fired; }, true));

    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    EXPECT_TRUE(preview->IsAnimPlaying("attack"));
    EXPECT_TRUE(preview->queueAnimName.empty());
    ASSERT_EQ(player->Clip("attack")->Events().size(), 1u);
    EXPECT_EQ(player->Clip("attack")->Events()[0].text, "attack^0.5");

    test::Advance(0.6);
    EXPECT_EQ(fired, 1);
    preview->AnimationEventCall("attack^0.5");
    EXPECT_EQ(fired, 1) << "a once event fires once";
}

TEST_F(UIModel3DTest, EventTimesKeysAndRemovals) {
    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    int first = 0, second = 0;
    EXPECT_TRUE(preview->AddAnimEvent(
        "idle1", 99, [&] { ++first; }, false));
    EXPECT_TRUE(preview->AddAnimEvent(
        "idle1", 99, [&] { ++second; }, false));
    EXPECT_EQ(player->Clip("idle1")->Events().size(), 1u) << "one clip event for one time";
    EXPECT_EQ(player->Clip("idle1")->Events()[0].text, "idle1^0.9") << "past the end: the length less the fade";
    preview->AnimationEventCall("idle1^0.9");
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(preview->AddAnimEvent(
        "nope", 1, [] {}, false));
    EXPECT_FALSE(preview->AddAnimEvent(
        "idle1", -3, [] {}, false));

    preview->RemoveAnimEvent("idle1", -1);
    preview->AnimationEventCall("idle1^0.9");
    EXPECT_EQ(second, 1);
}

TEST_F(UIModel3DTest, ADragTurnsTheModelAndOnlyAShortOneEndsInAClick) {
    preview->ObjectPrefab(&model->GetTransform());
    preview->OnCombineModelSkinSucess();
    int clicks = 0;
    preview->onClickCallBack = IEventTigger::ClickCallBack::Handler([&](const Ref<SceneObject>&) { ++clicks; });

    const auto drag = [&](float distance) {
        preview->OnDrag(nullptr, 100, 0);
        preview->OnDrag(nullptr, 100 + distance, 0);
        preview->OnPress(nullptr, false);
        preview->OnClick(nullptr);
    };
    drag(15);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(preview->TargetRotation().y, 345) << "to the right lowers the angle";
    drag(25);
    EXPECT_EQ(clicks, 1);
    preview->OnClick(nullptr);
    EXPECT_EQ(clicks, 2) << "the click that ends a long drag resets it";

    preview->SetMouseEventLock(true);
    drag(5);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(preview->TargetRotation().y, 320);
}

}  // namespace
