/*
 * Chooses a shader and a shadow flag from the scene and the quality tier, then applies the flag to
 * the effects and the shader to body and weapon.
 */
#include "world/monster/character_quality.h"

#include "engine/math/color.h"
#include "engine/render/material.h"
#include "platform/system_setting_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"

void ApplyCharacterQuality(SmartActorRendererCtrl* rendererCtrl, FXCtrl* fxCtrl, RendererQuality quality,
                           bool sceneShadow) {
    if (!rendererCtrl) return;
    const char* shaderName = nullptr;
    bool shadow = false;
    if (!sceneShadow) {
        // The scene decides before the tier is read: HIGHT in a scene without monster shadows
        // still gets the _L shader and no shadow.
        shaderName = "Unlit/Transparent Cutout Characters_L";
    } else {
        switch (quality) {
            case RendererQuality::LOW:
                shaderName = "Unlit/Transparent Cutout Characters_L";
                shadow = true;
                break;
            case RendererQuality::MID:
                shaderName = "Unlit/Transparent Cutout Characters_M";
                break;
            case RendererQuality::HIGHT:
                shaderName = "Unlit/Transparent Cutout Characters_H";
                break;
            default:
                // Any other tier leaves shader and shadow as they are.
                return;
        }
    }
    if (fxCtrl) fxCtrl->DoShadowEffect(shadow);
    const engine::Ref<engine::Shader> shader = engine::Shader::Find(shaderName);
    // The shadow flag has already been applied here; a shader that is not found only leaves the
    // materials as they were.
    if (!shader) return;
    rendererCtrl->SetSkinMeshShaderOrDouble(shader, true);
    rendererCtrl->SetWeaponShader(shader, engine::Color::white, "");
}
