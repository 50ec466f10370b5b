/*
 * Runs mercenary previews against the rig's tables and one model package, to check which model may
 * switch the preview's image on. Setting ConfigID asks for a model; its skin is combined
 * afterwards, and the hand-off of that skin enables the image. The tests therefore read the
 * image's enabled state as the sign of a finished preview, and step frames between requests to
 * bring about the order they need.
 */
#include <gmock/gmock.h>

#include "engine/animation/clip_player.h"
#include "engine/core/scene_object.h"
#include "foundation/dispatch/animation_event_call_helper.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/play/mercenary_rig.h"
#include "ui/preview/ui_model_3d.h"
#include "ui/preview/ui_model_3d_image.h"
#include "world/mercenary/mercenary_rows.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using test::MercenaryRig;

/// A mercenary preview whose earlier model, replaced while its combined skin waited for the hand-off, hands it off
/// afterwards.
TEST(MercenaryPreview, OnlyTheCurrentModelsCombinedSkinFinishesThePreview) {
    const MercenaryRig rig({.entourage = test::kEntourageRows,
                            .items = test::kItemRows,
                            .occupation = test::kOccupationRows,
                            .extra = MercenaryRig::Model("hero_a")});
    const Ref<GameStage> stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    stage->InitSector(400, 400, 1, 10, 0, 0);
    GameCenter::curGameStage = stage;

    const test::CanvasRig canvas;
    const Ref<UIModel3D> preview =
        canvas.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();
    preview->ModelType(static_cast<int>(UIModelType::Entourage));
    preview->ConfigID(1203);
    // This first load serves to bring the package into the cache, so that the requests below build
    // their actors within the call.
    ASSERT_TRUE(test::StepUntil([&] { return preview->imageComponent()->Enabled(); }));

    // The model package is cached now: the next model is built within the call and combines in this frame.
    preview->ConfigID(1203);
    const Ref<SmartActor> earlier = preview->actor.As<SmartActor>();
    ASSERT_TRUE(earlier && earlier->GetSmartRendererCtrl());
    // The flag marks the time between combining and hand-off. Replacing the model before or after
    // it would not make the two models overlap.
    ASSERT_TRUE(test::StepUntil([&] { return earlier->GetSmartRendererCtrl()->CombinedMeshDirty(); }));
    preview->ConfigID(1203);
    const Ref<SmartActor> current = preview->actor.As<SmartActor>();
    ASSERT_TRUE(current && current != earlier);

    // In this step the earlier model goes, and its late hand-off must not count for the current
    // one, whose own skin is not ready yet.
    test::Step();
    EXPECT_FALSE(earlier);
    EXPECT_FALSE(preview->imageComponent()->Enabled()) << "the earlier model's hand-off finished nothing";
    ASSERT_TRUE(test::StepUntil([&] { return preview->imageComponent()->Enabled(); }));
    const Ref<engine::ClipPlayer> clips = preview->ObjectPrefab()->Owner().GetComponentInChildren<engine::ClipPlayer>();
    ASSERT_TRUE(clips);
    EXPECT_EQ(clips->Owner().GetComponents<AnimationEventCallHelper>().size(), 1u) << "one relay, so one call an event";

    // The stage pointer is static and outlives the test, so it is cleared to keep this stage out
    // of the tests that follow.
    GameCenter::curGameStage = nullptr;
}

TEST(MercenaryPreview, AnIdWithoutARowMakesNothingAndAsksForNoModel) {
    const MercenaryRig rig({.entourage = test::kEntourageRows,
                            .items = test::kItemRows,
                            .occupation = test::kOccupationRows,
                            .extra = MercenaryRig::Model("hero_a")});
    const test::CanvasRig canvas;
    const Ref<UIModel3D> preview =
        canvas.Add<UIModel3DImage>({0, 0, 300, 200}, {}, "Preview")->Owner().AddComponent<UIModel3D>();
    preview->ModelType(static_cast<int>(UIModelType::Entourage));
    // Capturing starts just before the request, so the log holds what the missing id causes and
    // nothing from the set-up.
    const test::LogCapture log;
    preview->ConfigID(9999);
    // A few frames give a load started by mistake the time to show itself.
    test::Step(3);
    EXPECT_THAT(log.Errors(), testing::IsEmpty()) << "the mercenaries' table names no missing row";
    EXPECT_FALSE(preview->actor);
    EXPECT_FALSE(engine::SceneObject::Find("Dummy PPE[0]"));
    EXPECT_FALSE(preview->ObjectPrefab());
    EXPECT_FALSE(preview->imageComponent()->Enabled());
}

}  // namespace
