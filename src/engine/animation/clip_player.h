#pragma once

#include <string_view>
#include <vector>

#include "engine/animation/pose_mixer.h"
#include "engine/core/behaviour.h"

namespace engine {

/// Plays named clips on the bones below its object, between the updates and the late updates. While it is disabled or
/// inactive, its states stand still.
///
/// Naming a clip that it lacks in Play, CrossFade or Blend is logged and does nothing.
class ClipPlayer : public Behaviour {
public:
    static constexpr float kDefaultFade = 0.3f;

    static void Describe(Fields<ClipPlayer>& fields);

    /// In the order in which they were added. Copy the list before adding or removing clips.
    const std::vector<Ref<ClipState>>& States() const { return states.list; }
    /// Both are empty for a name that the player lacks.
    Ref<ClipState> State(std::string_view name) const;
    Ref<AnimationClip> Clip(std::string_view name) const;

    /// Replaces a state of that name. The clip is shared, never copied.
    Ref<ClipState> AddClip(const Ref<AnimationClip>& clip, std::string_view name);
    void RemoveClip(std::string_view name);

    /// Plays at full weight and stops the rest of the clip's layer. A running clip runs on; a stopped one starts at 0.
    bool Play(std::string_view name);
    /// Plays the default clip, if there is one.
    bool Play();
    /// Like Play, but the weights change over `seconds`.
    void CrossFade(std::string_view name, float seconds = kDefaultFade);
    /// Cross-fades so that the fade ends with the clips of its layer; behind a loop it never starts. Playing, fading or
    /// stopping on that layer cancels it.
    void CrossFadeQueued(std::string_view name, float seconds = kDefaultFade);
    /// Fades this one clip to a weight. Any clip that has faded to 0 stops.
    void Blend(std::string_view name, float weight, float seconds = kDefaultFade);

    /// Stopping also rewinds; the pose stays.
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);

    bool IsPlaying() const;
    bool IsPlaying(std::string_view name) const;

    /// Sets the speed of every state.
    void SetSpeed(float speed);

    void SetDefaultClip(Ref<AnimationClip> clip) { defaultClip = std::move(clip); }
    /// Whether the default clip restarts whenever the object is activated.
    bool PlaysAutomatically() const { return playAutomatically; }
    void SetDefaultWrapMode(WrapMode value) { wrapMode = value; }

    /// Stored as a list of clips, each a reference or {"name", "clip"}. A copy gets fresh states.
    struct StateList {
        std::vector<Ref<ClipState>> list;
    };

private:
    struct QueuedFade {
        Ref<ClipState> state;
        float seconds;
    };
    struct DueEvent {
        /// How far into the frame playback passed it, in 0..1.
        double moment;
        ClipEvent event;
    };

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    ClipState* StateToPlay(std::string_view name) const;
    ClipState* DefaultState();
    WrapMode WrapModeOf(const ClipState& state) const;
    void TakeOverLayer(ClipState& state, float seconds);
    void CancelQueued(int layer);

    static void AdvanceAll();
    void Advance(float seconds);
    void AdvanceTime(ClipState& state, float seconds, std::vector<DueEvent>& due) const;
    void Sample();
    bool IsDue(const QueuedFade& queued) const;
    void StartQueued();
    void Send(std::vector<DueEvent> due);

    StateList states;
    Ref<AnimationClip> defaultClip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    std::vector<QueuedFade> queue;
    PoseMixer mixer;
    /// Tells the object's activation from the player's own switch.
    bool awaitsActivation = true;
};

}  // namespace engine
