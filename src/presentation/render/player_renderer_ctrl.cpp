#include "presentation/render/player_renderer_ctrl.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

void PlayerRendererCtrl::OnUpdateRenderQuality(RendererQuality /*quality*/) {}
void PlayerRendererCtrl::CombineSuceess() {
    OnUpdateRenderQuality(RendererQuality::MID);
}

void CreatePlayerRendererCtrl::Describe(engine::Fields<CreatePlayerRendererCtrl>& fields) {
    fields.Base<PlayerRendererCtrl>()
        .Add("colorLerpTime", &CreatePlayerRendererCtrl::colorLerpTime)
        .Add("colorLerpBackTime", &CreatePlayerRendererCtrl::colorLerpBackTime);
}
void CreatePlayerRendererCtrl::InitColor() {}
void CreatePlayerRendererCtrl::DisApear() {}
void CreatePlayerRendererCtrl::SetAlpha(float /*alpha*/) {}
void CreatePlayerRendererCtrl::OnCreate() {
    PlayerRendererCtrl::OnCreate();
}
engine::Routine CreatePlayerRendererCtrl::StartLerpColor() {
    co_return;
}
engine::Routine CreatePlayerRendererCtrl::StartLerpBackColor() {
    co_return;
}
bool CreatePlayerRendererCtrl::LerpStep(bool /*in*/) {
    return true;
}
void CreatePlayerRendererCtrl::CollectWeaponRenderers() {}
void CreatePlayerRendererCtrl::SetAlphas(float /*body*/, float /*weapons*/) {}

void PreviewPlayerRendererCtrl::InitEffects() {}
void PreviewPlayerRendererCtrl::SetCurTryShowEquip(EquipmentSort slot, const std::shared_ptr<EquipmentInfo>& eq) {
    tryShowEquipments[slot] = eq;
}

MIREL_REGISTER(PlayerRendererCtrl);
MIREL_REGISTER(CreatePlayerRendererCtrl);
MIREL_REGISTER(PreviewPlayerRendererCtrl);
MIREL_REGISTER(ModelRendererCtrl);
