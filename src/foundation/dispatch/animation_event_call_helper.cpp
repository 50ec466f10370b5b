#include "foundation/dispatch/animation_event_call_helper.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(AnimationEventCallHelper);

void AnimationEventCallHelper::OnClipEvent(const std::string& function, const std::string& text) {
    if (function == "AnimationCallEvent") AnimationCallEvent(text);
}
