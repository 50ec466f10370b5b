/*
 * Lists the stored fields of clips and their events, and derives a clip's length from its tracks.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(AnimationClip);

void ClipEvent::Describe(Fields<ClipEvent>& fields) {
    fields.Add("time", &ClipEvent::time).Add("function", &ClipEvent::function).Add("text", &ClipEvent::text);
}

void AnimationClip::Describe(Fields<AnimationClip>& fields) {
    fields.Add("frameRate", &AnimationClip::frameRate)
        .Add("wrapMode", &AnimationClip::wrapMode)
        .Add("events", &AnimationClip::events);
}

// Loops over the member, as the parameter has been moved from. Tracks ending at 1.0 and 1.5 give
// 1.5; no tracks give 0.
AnimationClip::AnimationClip(std::vector<BoneTrack> boneTracks) : tracks(std::move(boneTracks)) {
    for (const BoneTrack& track : tracks) {
        length = std::max({length, track.position.EndTime(), track.rotation.EndTime(), track.scale.EndTime()});
    }
}

}  // namespace engine
