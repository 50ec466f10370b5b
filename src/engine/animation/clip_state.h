#pragma once

#include <optional>

#include "engine/animation/animation_clip.h"
#include "engine/core/transform.h"

namespace engine {

enum class ClipBlendMode {
    Blend,
    /// Adds how far the clip has come from its first frame to what the other clips give.
    Additive,
};

/// How one player plays one clip, under the name that the player knows it by. It is destroyed when the player removes
/// the clip or ends.
class ClipState : public Asset {
public:
    ClipState(Ref<AnimationClip> clip, std::string name);

    const Ref<AnimationClip>& Clip() const { return clip; }
    float Length() const { return clip ? clip->Length() : 0; }

    /// Whether it is playing.
    bool Enabled() const { return enabled; }
    void SetEnabled(bool value) { enabled = value; }

    /// Seconds into the clip; a loop counts on past its length.
    float Time() const { return static_cast<float>(time); }
    float Speed() const { return speed; }
    void SetSpeed(float value);

    float Weight() const { return weight; }
    /// Ends a fade.
    void SetWeight(float value);

    /// Higher layers take their weight first.
    int Layer() const { return layer; }
    void SetLayer(int value) { layer = value; }
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }
    void SetBlendMode(ClipBlendMode value) { blendMode = value; }

    /// Limits the clip to this bone and those below it; none means all bones.
    void SetMixingBone(Ref<Transform> bone);

private:
    friend class ClipPlayer;
    friend class PoseMixer;

    struct Fade {
        float target;
        float secondsLeft;
    };

    void Stop();
    /// Starts a stopped state, from no weight.
    void FadeTo(float target, float seconds);
    void AdvanceFade(float seconds);
    bool IsFadingOut() const { return fade && fade->target <= 0; }

    Ref<AnimationClip> clip;
    Ref<Transform> mixingBone;
    std::optional<Fade> fade;
    /// For each of the clip's tracks its bone in the player's mixer, or -1. Empty until the state is next sampled.
    std::vector<int> bones;
    double time = 0;
    float speed = 1;
    float weight = 0;
    int layer = 0;
    WrapMode wrapMode = WrapMode::Default;
    ClipBlendMode blendMode = ClipBlendMode::Blend;
    bool enabled = false;
};

}  // namespace engine
