#include "foundation/dispatch/behaviour_dispatcher.h"

#include "engine/core/class_info.h"
#include "engine/device/application.h"
#include "foundation/dispatch/coroutine_const.h"
#include "foundation/dispatch/lasting_component.h"

MIREL_REGISTER(BehaviourDispatcher);

namespace {

engine::Ref<BehaviourDispatcher> mInstance;

engine::Routine CallAfter(float delay, engine::Action action) {
    co_await CoroutineConst::GetWaitForSeconds(delay);
    action();
}

}  // namespace

engine::Ref<BehaviourDispatcher> BehaviourDispatcher::Instance() {
    return EnsureLastingComponent(mInstance, "BehaviourDispatcher");
}

void BehaviourDispatcher::DelayedCall(float delay, engine::Action action) {
    if (engine::Application::IsPlaying()) Instance()->StartRoutine(CallAfter(delay, std::move(action)));
}

void BehaviourDispatcher::OnDestroy() {
    updateAction.Clear();
    lateupdateAction.Clear();
}
