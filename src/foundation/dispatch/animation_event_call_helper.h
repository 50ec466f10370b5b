#pragma once

#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/core/behaviour.h"

/// Hands the text of the clip events that name "AnimationCallEvent" to a callback.
class AnimationEventCallHelper : public engine::Behaviour, public engine::ClipEventReceiver {
public:
    void AnimationCallEvent(const std::string& data) const { animationEventCall(data); }

    engine::Callback<void(const std::string&)> animationEventCall;

private:
    void OnClipEvent(const std::string& function, const std::string& text) override;
};
