#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {

/// Moves a target along a smooth curve through points, which move with the animator's object. It writes after the
/// updates, so it wins over whatever else places the target.
class PathAnimator : public Behaviour {
public:
    static void Describe(Fields<PathAnimator>& fields);

    /// Goes on from where it is, or from the start if it has reached the end.
    void Play();
    void Pause() { playing = false; }
    /// Also rewinds; the target stays where it is.
    void Stop();
    /// Puts the target at this share of the way, in 0..1.
    void Seek(float share);

    bool IsPlaying() const { return playing; }
    float Progress() const { return progress; }

    Ref<Transform> target;
    /// In the space of the animator's object. Each stretch between two of them takes the same time.
    std::vector<Vector3> points;
    /// Seconds for the whole way.
    float duration = 10;
    /// Whether the curve leads back to its first point and is travelled for ever.
    bool loop = false;
    /// Whether the target turns to look along the curve.
    bool faceForward = true;
    bool playOnStart = false;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Vector3 PointAt(float share) const;
    void PlaceTarget();

    float progress = 0;
    bool playing = false;
};

}  // namespace engine
