#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "support/engine/canvas_rig.h"
#include "support/script/bound_state.h"
#include "ui/preview/ui_model_3d.h"
#include "ui/preview/ui_model_3d_image.h"

namespace {

using engine::Ref;

TEST(PreviewScripts, TheScriptsChooseTheModelAndAskForEffectsBeforeItArrives) {
    test::CanvasRig rig;
    const Ref<UIModel3D> preview =
        rig.Add<UIModel3DImage>({0, 0, 100, 100}, {}, "Preview")->Owner().AddComponent<UIModel3D>();
    test::BoundState lua;
    lua.Set("preview", preview);
    lua.Run(R"(
        preview.ModelType = 3
        preview.Star = 2
        same(preview.Star, 2)
        assert(not pcall(function() return preview.ModelType end), "ModelType is write-only")
        preview.ConfigID = -1
        same(preview.ConfigID, -1)
        preview:PlayBoneEffect("hitPoint", "glow")
        preview:PlayBoneEffect("head", "star", 2)
        same(preview:AddAnimEvent("idle1", 3, function() end, true), false)
        same(preview:IsAnimPlaying(""), false)
    )");
    EXPECT_EQ(preview->modelType, UIModelType::Monster);
    ASSERT_TRUE(preview->boneEffectParams);
    ASSERT_EQ(preview->boneEffectParams->size(), 2u);
    EXPECT_EQ((*preview->boneEffectParams)[0]._scale, 1);
    EXPECT_EQ((*preview->boneEffectParams)[1]._scale, 2);
    ASSERT_TRUE(preview->animEventParams);
    EXPECT_EQ(preview->animEventParams->size(), 1u);
}

}  // namespace
