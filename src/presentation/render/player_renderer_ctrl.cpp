/*
 * Chooses the character shader of a player's body and weapons by quality tier, and fades the
 * character-creation model in and out. A fade first collects the weapon renderers, writes the
 * starting alpha and notes the start time; then a routine calls LerpStep once per fixed step until
 * it answers true. Both fades share colorStartTime and weaponRdList, so starting one resets the
 * clock of the other. The preview variant holds back its effect refresh while try-on entries
 * exist.
 */
#include "presentation/render/player_renderer_ctrl.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "presentation/render/renderer_materials.h"

namespace {

const engine::ShaderId& TintColor() {
    static const engine::ShaderId id("_TintColor");
    return id;
}

constexpr const char* kHighShader = "Unlit/Transparent Cutout Characters_H";

}  // namespace

void PlayerRendererCtrl::OnUpdateRenderQuality(RendererQuality quality) {
    engine::Ref<engine::Shader> shader;
    switch (quality) {
        case RendererQuality::HIGHT:
            shader = RendererMaterials::FindOnce(highShader, kHighShader);
            break;
        case RendererQuality::MID:
            shader = RendererMaterials::FindOnce(midShader, "Unlit/Transparent Cutout Characters_M");
            break;
        case RendererQuality::LOW:
            shader = RendererMaterials::FindOnce(lowShader, "Unlit/Transparent Cutout Characters_L");
            break;
        default:
            return;
    }
    SetSkinnedMeshShader(shader);
    // With an empty property name SetWeaponShader swaps the shader alone, so the white is not
    // written.
    SetWeaponShader(shader, engine::Color::white, {});
}

void PlayerRendererCtrl::CombineSuceess() {
    // A virtual call: the creation model's empty override keeps its own shader here.
    OnUpdateRenderQuality(RendererQuality::MID);
}

void CreatePlayerRendererCtrl::Describe(engine::Fields<CreatePlayerRendererCtrl>& fields) {
    fields.Base<PlayerRendererCtrl>()
        .Add("colorLerpTime", &CreatePlayerRendererCtrl::colorLerpTime)
        .Add("colorLerpBackTime", &CreatePlayerRendererCtrl::colorLerpBackTime);
}

void CreatePlayerRendererCtrl::OnCreate() {
    PlayerRendererCtrl::OnCreate();
    OnCombineSuceess = engine::Event<>(engine::Event<>::Handler(this, &CreatePlayerRendererCtrl::InitColor));
}

void CreatePlayerRendererCtrl::InitColor() {
    SetSkinnedMeshShader(engine::Shader::Find(kHighShader));
    // SetAlpha reaches only the weapons in this list, so it is refilled before the first write.
    CollectWeaponRenderers();
    SetAlpha(0);
    colorStartTime = engine::Time::Now();
    StartRoutine(StartLerpColor(), "StartLerpColor");
}

void CreatePlayerRendererCtrl::DisApear() {
    CollectWeaponRenderers();
    SetAlpha(1);
    colorStartTime = engine::Time::Now();
    StartRoutine(StartLerpBackColor(), "StartLerpBackColor");
}

void CreatePlayerRendererCtrl::SetAlpha(float alpha) {
    SetAlphas(alpha, alpha);
}

engine::Routine CreatePlayerRendererCtrl::StartLerpColor() {
    while (!LerpStep(true)) co_await engine::FixedStep{};
}

engine::Routine CreatePlayerRendererCtrl::StartLerpBackColor() {
    while (!LerpStep(false)) co_await engine::FixedStep{};
}

bool CreatePlayerRendererCtrl::LerpStep(bool in) {
    const float elapsed = engine::Time::Now() - colorStartTime;
    const float length = in ? colorLerpTime : colorLerpBackTime;
    // A zero or negative length ends the fade here, which keeps it out of the divisions below. The
    // exact end value is written, whatever the last step reached.
    if (elapsed > length || length <= 0) {
        SetAlpha(in ? 1.0f : 0.0f);
        return true;
    }
    // The weapons follow the body by a quarter of a second in, and by 0.15 s out.
    const float delay = in ? 0.5f : 0.3f;
    const float body = std::min(1.0f, 2 * elapsed / length);
    // The delay is taken from the doubled time. Fading in over 1 s, the body is full at 0.5 s
    // while the weapons are at (1 - 0.5) / 1 = 0.5, and they are full at 0.75 s.
    const float weapons = std::min(1.0f, std::max(0.0f, 2 * elapsed - delay) / length);
    if (in) {
        SetAlphas(body, weapons);
    } else {
        SetAlphas(1 - body, 1 - weapons);
    }
    return false;
}

void CreatePlayerRendererCtrl::CollectWeaponRenderers() {
    weaponRdList.clear();
    for (const auto& [sort, weapon] : weaponDictionary) {
        if (!weapon) continue;
        if (const auto renderer = weapon->GetComponent<engine::Renderer>()) weaponRdList.push_back(renderer);
    }
}

void CreatePlayerRendererCtrl::SetAlphas(float body, float weapons) {
    if (skinnedMeshRenderer) {
        RendererMaterials::SetColor(*skinnedMeshRenderer, TintColor(), engine::Color::white.WithAlpha(body));
    }
    for (const auto& renderer : weaponRdList) {
        // A weapon may have been replaced and destroyed since the list was filled.
        if (!renderer) continue;
        if (const auto copy = renderer->MaterialCopy())
            copy->SetColor(TintColor(), engine::Color::white.WithAlpha(weapons));
    }
}

void PreviewPlayerRendererCtrl::InitEffects() {
    // An entry counts even when its item is null.
    if (fxCtrl && tryShowEquipments.empty()) PlayerRendererCtrl::InitEffects();
}

void PreviewPlayerRendererCtrl::SetCurTryShowEquip(EquipmentSort slot, const std::shared_ptr<EquipmentInfo>& eq) {
    tryShowEquipments[slot] = eq;
}

MIREL_REGISTER(PlayerRendererCtrl);
MIREL_REGISTER(CreatePlayerRendererCtrl);
MIREL_REGISTER(PreviewPlayerRendererCtrl);
MIREL_REGISTER(ModelRendererCtrl);
