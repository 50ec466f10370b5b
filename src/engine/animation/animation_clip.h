#pragma once

#include <string>
#include <vector>

#include "engine/animation/bone_track.h"
#include "engine/core/asset.h"

namespace engine {

/// What happens at the end of a clip.
enum class WrapMode {
    /// Not set: a state follows its clip, a clip its player, and a player plays once.
    Default,
    /// Samples the last frame and stops; the pose stays.
    Once,
    Loop,
    /// Holds the last frame and keeps playing.
    ClampForever,
};

/// A call that is made whenever playback passes its time.
struct ClipEvent {
    static void Describe(Fields<ClipEvent>& fields);

    float time = 0;
    std::string function;
    std::string text;
};

/// For components on a clip player's object that want its events.
class ClipEventReceiver {
public:
    virtual void OnClipEvent(const std::string& function, const std::string& text) = 0;

protected:
    virtual ~ClipEventReceiver() = default;
};

/// The motion of some bones over time. All players share it, with its events.
class AnimationClip : public Asset {
public:
    static void Describe(Fields<AnimationClip>& fields);

    explicit AnimationClip(std::vector<BoneTrack> tracks = {});

    const std::vector<BoneTrack>& Tracks() const { return tracks; }
    /// The time of the last key, in seconds.
    float Length() const { return length; }

    float FrameRate() const { return frameRate; }
    WrapMode GetWrapMode() const { return wrapMode; }
    void SetWrapMode(WrapMode value) { wrapMode = value; }

    const std::vector<ClipEvent>& Events() const { return events; }
    void AddEvent(ClipEvent event) { events.push_back(std::move(event)); }

private:
    std::vector<BoneTrack> tracks;
    std::vector<ClipEvent> events;
    float length = 0;
    float frameRate = 30;
    WrapMode wrapMode = WrapMode::Default;
};

}  // namespace engine
