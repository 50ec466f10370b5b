/*
 * Keeps the list of running tweens and moves each one forward once a frame. The frame's tween
 * phase calls Step, which uses up the delay, advances `elapsed` and calls Apply; Apply makes the
 * motion if there is none yet and feeds it the result of Progress. Killing only sets a flag, and
 * Sweep takes dead tweens off the list after the visit is over. The functions that act on a target
 * walk the same list, so callbacks can call them in the middle of a step.
 */
#include "engine/tween/tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace engine {
namespace {

/// Negative and NaN give 0.
double SoundSeconds(float seconds) {
    return seconds > 0 ? seconds : 0;
}

}  // namespace

/// Holds the tweens in the order of their making, and steps them.
class TweenRunner {
public:
    static std::vector<TweenHandle>& All() {
        // Never destructed: callbacks hold things whose owners are gone by the time the process exits.
        static auto& tweens = *new std::vector<TweenHandle>;
        return tweens;
    }

    /// Visits the tweens that exist now. The list only shrinks in Sweep(), so callbacks may make and kill tweens.
    template <class Visit>
    static void ForEach(Visit visit) {
        // The count is fixed first, so tweens made during the visit wait for the next one. The
        // list is indexed afresh each time because an addition may move its storage.
        for (std::size_t index = 0, count = All().size(); index < count; ++index) visit(*All()[index]);
    }

    static void Step() {
        ForEach([](Tween& tween) { tween.Step(Time::Delta()); });
        Sweep();
    }

    static void KillAll() {
        ForEach([](Tween& tween) { tween.Kill(); });
        Sweep();
    }

private:
    static void Sweep() {
        for (const TweenHandle& tween : All()) {
            // A use count of 1 means that only this list holds the tween, so nobody is left to
            // flip a finished one and play it again.
            const bool forgotten = tween->finished && tween.use_count() == 1;
            if (forgotten || !tween->target) tween->Kill();
        }
        std::erase_if(All(), [](const TweenHandle& tween) { return tween->killed; });
    }
};

namespace {

const Frame::System stepTweens{Frame::Phase::Tweens, &TweenRunner::Step};
const Frame::System killTweens{Frame::Phase::Shutdown, &TweenRunner::KillAll};

template <class Visit>
void ForEachOf(const Ref<Object>& target, Visit visit) {
    TweenRunner::ForEach([&](Tween& tween) {
        if (tween.Target() == target) std::invoke(visit, tween);
    });
}

}  // namespace

Tween::Tween(Object& target, float duration, MotionMaker makeMotion)
    : target(&target), makeMotion(std::move(makeMotion)), duration(SoundSeconds(duration)) {}

Tween& Tween::SetEase(Ease value) {
    if (stepped) return *this;
    ease = value;
    curve.reset();
    return *this;
}

Tween& Tween::SetEase(Curve value) {
    if (!stepped) curve = std::move(value);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!stepped) delayLeft = SoundSeconds(seconds);
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (stepped) return *this;
    loops = count == 0 ? 1 : count;
    loopType = type;
    return *this;
}

Tween& Tween::SetAutoKill(bool value) {
    autoKill = value;
    return *this;
}

Tween& Tween::OnComplete(Action callback) {
    if (IsAlive()) onComplete = std::move(callback);
    return *this;
}

void Tween::Play() {
    // A finished tween has nothing left to play forward, so it resumes only after a flip.
    if (!finished || backward) paused = false;
}

void Tween::Pause() {
    paused = true;
}

void Tween::Flip() {
    backward = !backward;
}

void Tween::Complete() {
    if (!IsAlive() || IsEndless() || finished) return;
    // Set before Apply, because Progress reads `finished` to show the exact end.
    stepped = finished = paused = true;
    delayLeft = 0;
    elapsed = TotalDuration();
    Apply();
    // The motion may have failed or killed this tween, and then the callback must not run.
    if (!IsAlive()) return;

    // Copied because Kill clears the member. Killing first means that the callback already finds
    // an auto-killed tween dead.
    const Action callback = onComplete;
    if (autoKill) Kill();
    if (callback) Log::Guarded(callback);
}

void Tween::Kill(Completion completion) {
    if (completion == Completion::With) Complete();
    killed = true;
    onComplete = nullptr;
}

void Tween::Step(double seconds) {
    if (!IsPlaying()) return;
    stepped = true;

    if (backward) {
        // Already back at the start. A finished tween of zero duration also has `elapsed` 0, but
        // must still get one step to show its start.
        if (elapsed == 0 && !finished) return Pause();
        finished = false;
        elapsed = std::max(elapsed - seconds, 0.0);
        paused = elapsed == 0;
        return Apply();
    }
    if (finished) return Pause();

    // The part of the frame left after the delay counts as motion: a delay of 0.1 and a step of
    // 0.25 advance `elapsed` by 0.15.
    const double waited = std::min(delayLeft, seconds);
    delayLeft -= waited;
    if (delayLeft > 0) return;

    elapsed += seconds - waited;
    // Frame lengths that add up to the duration must reach it, whatever their rounding.
    constexpr double tolerance = 1e-6;
    // An endless tween has a negative total, so without the first test it would complete at once.
    if (!IsEndless() && elapsed + tolerance >= TotalDuration()) return Complete();
    Apply();
}

void Tween::Apply() {
    const bool worked = Log::Guarded([this] {
        // Made here and not in the constructor, so the start value is read after the delay has
        // passed.
        if (!motion) motion = makeMotion();
        if (const float progress = Progress(); std::isfinite(progress)) motion(progress);
    });
    if (!worked) Kill();
}

float Tween::Progress() const {
    double loop = 0;
    float time = backward ? 0 : 1;
    // At the exact end the division would give the start of a loop too many: 3 loops of 2 seconds
    // end at 6 / 2 = 3, fraction 0. Loop 2 at time 1 is used instead.
    if (finished) {
        loop = loops - 1;
        time = 1;
    } else if (duration > 0) {
        time = static_cast<float>(std::modf(elapsed / duration, &loop));
    }

    // Odd loops run in reverse: loop 1 at time 0.25 reads the curve at 0.75. An even number of
    // loops therefore finishes at the start value.
    if (loopType == LoopType::BackAndForth && std::fmod(loop, 2) == 1) time = 1 - time;
    float progress = curve ? curve->Evaluate(time) : EvaluateEase(ease, time);
    if (loopType == LoopType::Incremental) progress += static_cast<float>(loop);
    return progress;
}

TweenHandle Tweens::Start(Object& target, float duration, Tween::MotionMaker makeMotion) {
    return TweenRunner::All().emplace_back(std::make_shared<Tween>(target, duration, std::move(makeMotion)));
}

void Tweens::Complete(const Ref<Object>& target) {
    ForEachOf(target, &Tween::Complete);
}

void Tweens::Flip(const Ref<Object>& target) {
    ForEachOf(target, &Tween::Flip);
}

void Tweens::Pause(const Ref<Object>& target) {
    ForEachOf(target, &Tween::Pause);
}

void Tweens::Play(const Ref<Object>& target) {
    ForEachOf(target, &Tween::Play);
}

void Tweens::Kill(const Ref<Object>& target, Completion completion) {
    ForEachOf(target, [completion](Tween& tween) { tween.Kill(completion); });
}

int Tweens::Count() {
    const auto& tweens = TweenRunner::All();
    // Asks each tween, since dead ones stay in the list until the next sweep.
    return static_cast<int>(std::count_if(tweens.begin(), tweens.end(), std::mem_fn(&Tween::IsAlive)));
}

}  // namespace engine
