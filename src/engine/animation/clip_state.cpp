/*
 * Holds one clip's time and weight and moves the weight along a fade. FadeTo sets the goal and
 * AdvanceFade nears it frame by frame; reaching 0 stops and rewinds the state, and setting a
 * weight directly drops the fade.
 */
#include "engine/animation/clip_state.h"

#include <algorithm>

namespace engine {

ClipState::ClipState(Ref<AnimationClip> played, std::string name) : clip(std::move(played)) {
    SetName(std::move(name));
}

void ClipState::SetSpeed(float value) {
    if (std::isfinite(value)) speed = value;
}

void ClipState::SetWeight(float value) {
    if (std::isfinite(value)) weight = std::max(value, 0.f);
    fade.reset();
}

void ClipState::SetMixingBone(Ref<Transform> bone) {
    mixingBone = std::move(bone);
    // An empty list makes the mixer look the bones up again.
    bones.clear();
}

void ClipState::Stop() {
    enabled = false;
    time = 0;
    SetWeight(0);
    // Bones may come and go before the next run.
    bones.clear();
}

void ClipState::FadeTo(float target, float seconds) {
    if (!enabled) SetWeight(0);
    enabled = true;
    target = target > 0 ? std::min(target, 1.f) : 0;
    seconds = seconds > 0 ? seconds : 0;
    // Asking again in every frame must not put the end off for ever.
    if (fade && fade->target == target && fade->secondsLeft <= seconds) return;
    fade = Fade{target, seconds};
}

void ClipState::AdvanceFade(float seconds) {
    if (!fade) return;
    if (seconds < fade->secondsLeft) {
        // This gives an even fade: from 0 to 1 over 0.4 seconds, steps of 0.1 give 0.25, then 0.5.
        weight = Lerp(weight, fade->target, seconds / fade->secondsLeft);
        fade->secondsLeft -= seconds;
    } else if (IsFadingOut()) {
        Stop();
    } else {
        SetWeight(fade->target);
    }
}

}  // namespace engine
