#include "behaviour/ability/ability_mng.h"

// TODO: the bodies follow the declarations.

std::shared_ptr<AbilityMng> AbilityMng::CreateNew() {
    auto mng = std::make_shared<AbilityMng>();
    mng->Init();
    return mng;
}
void AbilityMng::Init() {}
void AbilityMng::UnRegist() {}
void AbilityMng::C2S_UseAbility(const std::shared_ptr<AbilityInstance>&) {}
void AbilityMng::S2C_AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>&) {}
void AbilityMng::S2C_BuffUpdate(const std::shared_ptr<pt_scene_chg_buff_c008>&) {}
void AbilityMng::S2C_BuffDelete(const std::shared_ptr<pt_scene_remove_buff_c009>&) {}
void AbilityMng::S2C_CleanSkillCD(const pt_clear_skill_cd_c00a&) {}
void AbilityMng::OnAbilityInstanceTringEnd(std::uint32_t) {}
void AbilityMng::PlayArtifactUseEffect() {}
void AbilityMng::SetMainEntourage(const engine::Ref<EntourageBase>&, const std::shared_ptr<EntourageInfo>&) {}
void AbilityMng::RefreshMainEntourageAbilityEffectList() {}
std::set<std::string> AbilityMng::GetDefaultAbilityEffectNames() const {
    return {};
}
void AbilityMng::UnLockRef() {}
void AbilityMng::ClearAllHeroSkillList() {
    entourageDefaultAbilityList.clear();
}
std::shared_ptr<ActorInfo> AbilityMng::FindActorInfo(std::uint32_t, std::uint64_t, Lookup) {
    return nullptr;
}
void AbilityMng::StartArtifactUseEffect(const engine::Ref<SmartActor>&, int) {}
void AbilityMng::StopArtifactUseEffect() {}
