#include "presentation/render/smart_actor_renderer_ctrl.h"

#include "engine/core/class_info.h"

void SmartActorRendererCtrl::Init(const std::shared_ptr<ActorInfo>& info, const engine::Ref<FXCtrl>& fx) {
    actorInfo = info;
    fxCtrl = fx;
}
bool SmartActorRendererCtrl::Show(bool show, bool force) {
    return RendererCtrl::Show(show, force);
}
void SmartActorRendererCtrl::SetWeaponShader(const engine::Ref<engine::Shader>& /*shader*/, engine::Color /*color*/,
                                             const std::string& /*propertyName*/) {}
void SmartActorRendererCtrl::CastShadow(bool cast) {
    ActorRendererCtrl::CastShadow(cast);
}
void SmartActorRendererCtrl::InitEffects() {}
void SmartActorRendererCtrl::EquipAll() {}
void SmartActorRendererCtrl::Equip(EquipmentSort /*slot*/, const std::shared_ptr<EquipmentInfo>& /*eq*/) {}
void SmartActorRendererCtrl::Equip(EquipmentSort /*slot*/, const std::string& /*url*/) {}
void SmartActorRendererCtrl::EquipArmor(EquipmentSort /*slot*/, const std::string& /*shortURL*/,
                                        const std::string& /*name*/) {}
void SmartActorRendererCtrl::EquipWeapon(const std::shared_ptr<EquipmentInfo>& /*eq*/, EquipmentSort /*slot*/,
                                         const std::string& /*shortURL*/, const std::string& /*name*/) {}
void SmartActorRendererCtrl::EquipUpdate(EquipmentSort /*slot*/) {}
void SmartActorRendererCtrl::CombineArmor() {}
void SmartActorRendererCtrl::CancelMorph() {
    isMorphing = false;
    EquipAll();
}
void SmartActorRendererCtrl::UpdateStarEffect() {}
void SmartActorRendererCtrl::SetBoneEffect(const std::vector<EntourageEff>* /*effs*/) {}
void SmartActorRendererCtrl::SetInCombat(bool inCombat) {
    isInComBat = inCombat;
}
void SmartActorRendererCtrl::SetWeaponPoint(const std::shared_ptr<EquipmentInfo>& /*info*/,
                                            const engine::Ref<engine::SceneObject>& /*obj*/, bool /*inCombat*/) {}
void SmartActorRendererCtrl::ActivateCollider(bool /*activate*/) {}
void SmartActorRendererCtrl::OnCreate() {
    ActorRendererCtrl::OnCreate();
}
void SmartActorRendererCtrl::OnDestroy() {
    ActorRendererCtrl::OnDestroy();
}
void SmartActorRendererCtrl::OnLateUpdate() {
    HandOff();
}
void SmartActorRendererCtrl::StartLoad(int /*slot*/, const std::string& /*shortURL*/,
                                       AssetMng::LoadCallback /*completion*/) {}
void SmartActorRendererCtrl::OnArmorLoaded(int /*slot*/, const std::shared_ptr<AssetMng::AssetResRef>& /*handle*/) {}
void SmartActorRendererCtrl::OnWeaponLoaded(std::shared_ptr<EquipmentInfo> /*eq*/,
                                            const std::shared_ptr<AssetMng::AssetResRef>& /*handle*/) {}
void SmartActorRendererCtrl::ReleaseLoad(int /*slot*/) {}

MIREL_REGISTER(SmartActorRendererCtrl);
