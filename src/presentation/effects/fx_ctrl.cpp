#include "presentation/effects/fx_ctrl.h"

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
