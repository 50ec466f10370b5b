/*
 * Two independent wheels that turn their own transform and report the end through a callback.
 * SpinWheel1 is a state machine driven by OnUpdate: PlayAnim sets the stop angle, the Up phase
 * turns by speed, and the Down phase eases an absolute angle towards the stop. SpinWheel instead
 * computes its whole turn beforehand and plays it in one routine. In both, isSpin blocks a second
 * spin until the first has ended.
 */
#include "ui/widgets/lists/spin_wheel.h"

#include <cmath>

#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

MIREL_REGISTER(SpinWheel1);
MIREL_REGISTER(SpinWheel);

using namespace engine;

namespace {

/// Within this many degrees of its stop angle the wheel stops.
constexpr float kStopTolerance = 1;

// Empties the member before the call, so a callback that starts another spin can store a new
// callback without it being wiped afterwards.
void CallOnce(Action& callback) {
    Action call = std::move(callback);
    callback = nullptr;
    if (call) call();
}

}  // namespace

void SpinWheel1::Describe(Fields<SpinWheel1>& fields) {
    fields.Add("spedUpCurve", &SpinWheel1::spedUpCurve)
        .Add("isClockwise", &SpinWheel1::isClockwise)
        .Add("speedUpTime", &SpinWheel1::speedUpTime)
        .Add("spinTime", &SpinWheel1::spinTime)
        .Add("maxSpinSpeed", &SpinWheel1::maxSpinSpeed)
        .Add("speedDownCycle", &SpinWheel1::speedDownCycle)
        .Add("speedDownFactor", &SpinWheel1::speedDownFactor)
        .Add("autoRotateSpeed", &SpinWheel1::autoRotateSpeed)
        .Add("radius", &SpinWheel1::radius)
        .Add("needleIndex", &SpinWheel1::needleIndex);
}

void SpinWheel1::OnStart() {
    if (radius <= 0) return;
    Transform& wheel = GetTransform();
    const int count = wheel.ChildCount();
    // Without children this is a float division by zero, giving infinity, and the loop does not
    // run.
    const float step = 360.0f / static_cast<float>(count);
    float angle = 0;
    for (int i = 0; i < count; ++i, angle += step) {
        Transform& child = wheel.Child(i);
        // Measured clockwise from the top: of four children, child 1 stands at the right. The
        // opposite rotation below turns each child's upper side outwards.
        const float radians = angle * kDegToRad;
        child.SetLocalPosition(
            {static_cast<float>(radius) * std::sin(radians), static_cast<float>(radius) * std::cos(radians), 0});
        child.SetLocalEulerAngles({0, 0, -angle});
    }
}

void SpinWheel1::PlayAnim(int index, Action callback) {
    const int count = GetTransform().ChildCount();
    if (index < 0 || isSpin || count == 0) return;
    needleIndex = index;
    animFinishCallback = std::move(callback);
    // Child 3 of 8 stands 135 degrees clockwise from the top, so turning the wheel by +135 brings
    // it up.
    SetEndAngle(static_cast<float>(index) * (360.0f / static_cast<float>(count)));
    time = 0;
    state = SpeedState::Up;
    isSpin = true;
    autoRotate = false;
}

void SpinWheel1::SetEndAngle(float value) {
    // The slow-down could never come within a degree of such an angle, and the wheel would spin for ever.
    if (!std::isfinite(value)) return;
    // For 135 and three cycles the result is -945 clockwise or 1215 counter-clockwise, both equal
    // to 135 within a turn. This holds only while speedDownCycle is a whole number.
    const float r = std::fmod(std::abs(value), 360.0f);
    // Either way the wheel goes on in its own direction and stops where a turn of r puts the child at the top.
    endAngle = isClockwise ? r - speedDownCycle * 360 : r + speedDownCycle * 360;
}

float SpinWheel1::GetCurClockwiseAngle() const {
    const float z = GetTransform().EulerAngles().z;
    // Moves the angle to the negative side, so that easing down to a negative endAngle runs
    // clockwise: 90 becomes -270.
    return isClockwise ? std::fmod(z - 360, 360.0f) : z;
}

void SpinWheel1::Turn(float degrees) {
    GetTransform().Rotate(Vector3{0, 0, isClockwise ? -degrees : degrees});
}

void SpinWheel1::OnUpdate() {
    const float delta = Time::Delta();
    if (!isSpin) {
        if (autoRotate && autoRotateSpeed > 0) Turn(autoRotateSpeed * delta);
        return;
    }

    time += delta;
    if (state == SpeedState::Up) {
        float speed = maxSpinSpeed;
        // A speedUpTime of 0 fails the test, so it is never divided by.
        if (time < speedUpTime) speed *= spedUpCurve.Evaluate(time / speedUpTime);
        Turn(speed * delta);
        if (time >= spinTime) {
            state = SpeedState::Down;
            tmpAngle = GetCurClockwiseAngle();
        }
        return;
    }

    // Closes a share of the remaining gap each frame: at 0.02 s and a factor of 1.5 that is 3 %,
    // or 27 degrees of 900. The steps shrink with the gap, hence the tolerance. tmpAngle keeps the
    // whole turns still to go.
    tmpAngle = Lerp(tmpAngle, endAngle, delta * speedDownFactor);
    if (std::abs(tmpAngle - endAngle) <= kStopTolerance) {
        Stop();
    } else {
        GetTransform().SetEulerAngles({0, 0, tmpAngle});
    }
}

void SpinWheel1::Stop() {
    GetTransform().SetEulerAngles({0, 0, endAngle});
    // Cleared before the callback, which may then start the next spin.
    isSpin = false;
    CallOnce(animFinishCallback);
}

void SpinWheel::Describe(Fields<SpinWheel>& fields) {
    fields.Add("spinCurve", &SpinWheel::spinCurve)
        .Add("spinTime", &SpinWheel::spinTime)
        .Add("spinTimes", &SpinWheel::spinTimes)
        .Add("isClockwise", &SpinWheel::isClockwise)
        .Add("needleIndex", &SpinWheel::needleIndex);
}

void SpinWheel::PlayAnim(int index, Action callback) {
    const int count = GetTransform().ChildCount();
    if (index < 0 || isSpin || count == 0) return;
    needleIndex = index;
    animFinishCallback = std::move(callback);
    spinPerAngle = 360.0f / static_cast<float>(count);
    StartRoutine(Anim(), "Anim");
}

Routine SpinWheel::Anim() {
    isSpin = true;
    float elapsed = 0;
    const float start = GetTransform().LocalEulerAngles().z;
    // Including the start angle makes either direction end at minus needleIndex steps. With 45
    // degrees a step, index 3, start 90 and five turns, clockwise gives 90 - 2025 = -1935 and
    // counter-clockwise 90 + 1575 = 1665; both equal -135 within a turn.
    const float target = start + static_cast<float>(needleIndex) * spinPerAngle;
    const float total = static_cast<float>(spinTimes) * 360 + (isClockwise ? target : -target);
    // A spinTime of 0 skips the loop and its division, and the wheel goes straight to the final
    // angle.
    while (elapsed < spinTime) {
        const float angle = total * spinCurve.Evaluate(elapsed / spinTime);
        GetTransform().SetLocalEulerAngles({0, 0, isClockwise ? start - angle : start + angle});
        elapsed += Time::Delta();
        co_await NextFrame{};
    }
    // The loop ends without evaluating the curve at 1, so the exact angle is set here.
    GetTransform().SetLocalEulerAngles({0, 0, -static_cast<float>(needleIndex) * spinPerAngle});
    isSpin = false;
    CallOnce(animFinishCallback);
}
