#include "presentation/effects/fx_ctrl.h"

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "foundation/utils/utils.h"
#include "presentation/effects/fx_root.h"

namespace {

// The effects come with no components of an authoring package, so replaying, readying and speeding one up are the
// effect root's work alone.

engine::Ref<FXRoot> RootOf(const engine::Ref<engine::SceneObject>& target) {
    const engine::Ref<FXRoot> root = target ? target->GetComponent<FXRoot>() : nullptr;
    if (!root && target) Utils::DebugLog(target->Name() + "找不到FXRoot组件!");
    return root;
}

}  // namespace

void FXCtrl::RePlay(const engine::Ref<engine::SceneObject>& target, float delayTime) {
    const engine::Ref<FXRoot> root = RootOf(target);
    if (!root) return;
    if (delayTime > 0) {
        root->Play(delayTime, 1);
    } else {
        root->Play();
    }
}

void FXCtrl::RePlayMatchingSpeed(const engine::Ref<engine::SceneObject>& target, float duration, float delayTime) {
    if (duration == 0) return;
    const engine::Ref<FXRoot> root = RootOf(target);
    if (!root) return;
    if (delayTime > 0 || duration != root->length) {
        root->Play(delayTime, root->length / duration);
    } else {
        root->Play();
    }
}

void FXCtrl::Stop(const engine::Ref<engine::SceneObject>& target) {
    if (const engine::Ref<FXRoot> root = RootOf(target)) root->Stop();
}

void FXCtrl::AdjustSpeedRuntime(const engine::Ref<engine::SceneObject>& target, float rate) {
    if (const engine::Ref<FXRoot> root = target ? target->GetComponent<FXRoot>() : nullptr) root->SetSpeed(rate);
}

// TODO: the bodies below are filled in next.

FXCtrl::BoneEffect::BoneEffect(std::string effectName, std::string boneName, engine::Ref<engine::SceneObject> target,
                               bool isShow, float scale)
    : target(std::move(target)),
      effectName(std::move(effectName)),
      boneName(std::move(boneName)),
      isShow(isShow),
      scale(scale) {}

void FXCtrl::BoneEffect::Enable(const engine::Ref<engine::SceneObject>&, bool) {}
void FXCtrl::BoneEffect::SetEffect(const std::string&, const engine::Ref<engine::SceneObject>&, bool, float) {}
void FXCtrl::BoneEffect::SetActive(bool) {}
void FXCtrl::BoneEffect::Disable() {}
void FXCtrl::BoneEffect::Destory() {}
engine::Ref<engine::Transform> FXCtrl::BoneEffect::GetBone(const engine::Ref<engine::SceneObject>&) const {
    return nullptr;
}
void FXCtrl::BoneEffect::SetLayer(const engine::Ref<engine::SceneObject>&, int) {}

void FXCtrl::Describe(engine::Fields<FXCtrl>&) {}
bool FXCtrl::CanShow() const {
    return false;
}
bool FXCtrl::IsCastingAttackEffect() const {
    return false;
}
void FXCtrl::DoAttackEffect(const std::string&, float, float, engine::Vector3, const engine::Ref<engine::Transform>&,
                            bool) {}
void FXCtrl::CancelAttackEffect() {}
void FXCtrl::DoAttckWholeTimeEffect(const std::string&, const engine::Ref<engine::Transform>&) {}
void FXCtrl::ClearAttckWholeTimeEffect() {}
void FXCtrl::DoDefEffect(const std::string&, float, engine::Vector3, engine::Quaternion) {}
void FXCtrl::DoDefEffectFixedPosition(const std::string&, float, engine::Vector3, engine::Quaternion) {}
void FXCtrl::CastLightingShake(const std::shared_ptr<AbilityInstance>&) {}
void FXCtrl::DoBuffEffect(const std::string&, const engine::Ref<engine::Transform>&) {}
void FXCtrl::HideBuffEffect(const std::string&) {}
void FXCtrl::DeleteBuffEffect(const std::string&) {}
void FXCtrl::CleanBuffEffects() {}
void FXCtrl::CastLineEffect(const engine::Ref<Actor>&, const engine::Ref<Actor>&, const std::string&, float) {}
void FXCtrl::DeleteLineEffect() {}
void FXCtrl::DeleteLineEffect(const std::string&) {}
void FXCtrl::DoSpawnEffect(const std::string&) {}
void FXCtrl::ClearSpawnEffect() {}
void FXCtrl::DoGoldEffect(const std::string&) {}
void FXCtrl::ClearGoldEffect() {}
void FXCtrl::DoNormalEffect(const std::string&) {}
void FXCtrl::ClearNormalEffect() {}
void FXCtrl::DoShadowEffect(bool) {}
void FXCtrl::SetBoneEffect(const std::string&, const std::string&, float) {}
bool FXCtrl::isNewEffect(const std::string&, const BoneEffectList&) {
    return true;
}
void FXCtrl::ShowBoneEffect(bool) {}
void FXCtrl::CheckBoneEffectList() {}
void FXCtrl::CleanBonesEffect() {}
void FXCtrl::ClenBoneEffect(const std::string&) {}
void FXCtrl::OnDisable() {}
void FXCtrl::OnDestroy() {}

MIREL_REGISTER(FXCtrl);
