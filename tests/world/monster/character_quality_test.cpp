/*
 * Applies each pairing of scene shadow flag and quality tier to a fresh model and compares the
 * shader that its body ends up showing. A new model for each case keeps a material changed by one
 * case out of the next.
 */
#include <gtest/gtest.h>

#include "platform/system_setting_mng.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "presentation/render_fixture.h"
#include "world/monster/character_quality.h"

namespace {

using engine::Color;

class CharacterQuality : public test::RenderTest {};

TEST_F(CharacterQuality, TheTierChoosesTheShaderOnlyWhereTheSceneDrawsMonsterShadows) {
    struct Case {
        bool sceneShadow;
        RendererQuality quality;
        const char* shader;
    };
    for (const Case& c : {Case{false, RendererQuality::MID, "Unlit/Transparent Cutout Characters_L"},
                          Case{false, RendererQuality::NONE, "Unlit/Transparent Cutout Characters_L"},
                          Case{true, RendererQuality::LOW, "Unlit/Transparent Cutout Characters_L"},
                          Case{true, RendererQuality::MID, "Unlit/Transparent Cutout Characters_M"},
                          Case{true, RendererQuality::HIGHT, "Unlit/Transparent Cutout Characters_H"},
                          Case{true, RendererQuality::NONE, "Test/Body"}}) {
        const auto model = Model({Material("Test/Body", Color::red, "skin")});
        const auto ctrl = model->AddComponent<MobRendererCtrl>();
        ApplyCharacterQuality(ctrl.Get(), nullptr, c.quality, c.sceneShadow);
        const auto body = model->GetTransform().Find("Body")->Owner().GetComponent<engine::SkinnedMeshRenderer>();
        // With no copies the body still draws with its shared material, so the name is read from
        // there. The check cares for the shader shown, not for which of the two materials shows
        // it.
        const auto copy = body->MaterialCopies().empty() ? nullptr : body->MaterialCopies()[0];
        const std::string shown = copy ? copy->GetShader()->Name() : body->SharedMaterials()[0]->GetShader()->Name();
        EXPECT_EQ(shown, c.shader) << c.sceneShadow << " " << static_cast<int>(c.quality);
    }
    // There is no result to compare: the call passes by returning although it has no renderer
    // controller to work on.
    ApplyCharacterQuality(nullptr, nullptr, RendererQuality::LOW, true);
}

}  // namespace
