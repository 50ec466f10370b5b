#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "engine/core/callback.h"
#include "engine/math/color.h"
#include "engine/math/curve.h"
#include "engine/tween/ease.h"

namespace engine {

enum class LoopType {
    Restart = 0,
    BackAndForth = 1,
    /// Each loop goes on from where the last one ended.
    Incremental = 2,
};

/// Whether a tween that is killed first jumps to its end.
enum class Completion : bool { Without, With };

/// One motion of one target over game time. It runs whether or not anybody holds it, goes on while the target is
/// inactive, and dies silently with it. Every operation on a dead tween is harmless.
///
///     Tweens::LocalMove(door, {0, 3, 0}, 0.5f)->SetEase(Ease::OutBounce).OnComplete({this, &Door::OnOpened});
class Tween {
public:
    /// Sets the target to a progress: 0 is the start and 1 the end, and easing and incremental loops pass beyond both.
    using Motion = std::function<void(float progress)>;
    /// Reads the start value. It and its motion run only while the target lives, so they may refer to it plainly.
    using MotionMaker = std::function<Motion()>;

    static constexpr int kEndless = -1;

    /// Use Tweens::Start.
    Tween(Object& target, float duration, MotionMaker makeMotion);

    // These settings hold only when made before the first step.
    Tween& SetEase(Ease value);
    /// The curve maps the time, 0 to 1, to the progress.
    Tween& SetEase(Curve value);
    Tween& SetDelay(float seconds);
    /// Any negative count is endless.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);

    /// With this off, a finished tween can be flipped and played again for as long as somebody holds it.
    Tween& SetAutoKill(bool value);
    /// Called when the last loop ends.
    Tween& OnComplete(Action callback);

    bool IsAlive() const { return !killed && target; }
    bool IsPlaying() const { return IsAlive() && !paused; }
    const Ref<Object>& Target() const { return target; }

    void Play();
    void Pause();
    /// Reverses the direction. A tween that runs back to its start pauses there.
    void Flip();
    /// Jumps to the end and calls back, inside this call. Does nothing to an endless or a finished tween.
    void Complete();
    void Kill(Completion completion = Completion::Without);

private:
    friend class TweenRunner;

    void Step(double seconds);
    /// Shows the moment `elapsed`.
    void Apply();
    float Progress() const;
    double TotalDuration() const { return duration * loops; }
    bool IsEndless() const { return loops < 0; }

    Ref<Object> target;
    MotionMaker makeMotion;
    Motion motion;
    Action onComplete;
    std::optional<Curve> curve;
    Ease ease = Ease::Default;
    LoopType loopType = LoopType::Restart;
    int loops = 1;
    double duration;
    double delayLeft = 0;
    double elapsed = 0;
    bool autoKill = true;
    bool stepped = false;
    bool backward = false;
    bool paused = false;
    bool finished = false;
    bool killed = false;
};

using TweenHandle = std::shared_ptr<Tween>;

namespace detail {

// clang-format off
inline bool IsReachable(float value) { return std::isfinite(value); }
inline bool IsReachable(Color value) { return IsFinite(ToVector4(value)); }
inline bool IsReachable(AnyVector auto value) { return IsFinite(value); }
// clang-format on

}  // namespace detail

namespace Tweens {

/// The general form behind every shortcut. The tween takes its first step in the next tween phase.
TweenHandle Start(Object& target, float duration, Tween::MotionMaker makeMotion);

/// Moves a number, vector or colour from what `get` gives when the motion begins to `end`. An end that is not finite
/// moves nothing, but the tween still runs its time.
template <class T, class Get, class Set>
TweenHandle To(Object& target, Get get, Set set, T end, float duration) {
    return Start(target, duration, [=]() -> Tween::Motion {
        if (!detail::IsReachable(end)) return [](float) {};
        return
            [=, start = T(get())](float progress) { set(progress == 1 ? end : LerpUnclamped(start, end, progress)); };
    });
}

/// The same for a property of the target.
template <class Target, class Owner, class T>
TweenHandle To(Target& target, T (Owner::*get)() const, void (Owner::*set)(T), T end, float duration) {
    return To(
        target, [&target, get] { return (target.*get)(); }, [&target, set](T value) { (target.*set)(value); }, end,
        duration);
}

/// The same for one axis of a vector property; the others stay free for other tweens.
template <class Target, class Owner, class Vector>
TweenHandle AxisTo(Target& target, Vector (Owner::*get)() const, void (Owner::*set)(Vector), int axis, float end,
                   float duration) {
    const auto setAxis = [&target, get, set, axis](float value) {
        Vector whole = (target.*get)();
        whole[axis] = value;
        (target.*set)(whole);
    };
    return To(
        target, [&target, get, axis] { return (target.*get)()[axis]; }, setAxis, end, duration);
}

// These act on every tween of exactly that target.
void Complete(const Ref<Object>& target);
void Flip(const Ref<Object>& target);
void Pause(const Ref<Object>& target);
void Play(const Ref<Object>& target);
void Kill(const Ref<Object>& target, Completion completion = Completion::Without);

/// How many tweens are alive.
int Count();

}  // namespace Tweens
}  // namespace engine
