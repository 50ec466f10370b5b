#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"
#include "engine/math/curve.h"

/// A lottery wheel whose children are the prizes: it lays them out on a circle, may idle slowly, spins up along a
/// curve, holds its top speed and then slows down smoothly until child `needleIndex` stands at the top. Angles are
/// degrees about z, counter-clockwise positive.
class SpinWheel1 : public engine::Behaviour {
public:
    enum class SpeedState { Up = 0, Down = 1 };

    static void Describe(engine::Fields<SpinWheel1>& fields);

    /// Ignored for a negative index, while a spin runs, and on a wheel without children. The idle rotation stays off
    /// after the spin until SetAutoRotate turns it on.
    void PlayAnim(int index, engine::Action callback);
    void SetAutoRotate(bool value) { autoRotate = value; }

    float EndAngle() const { return endAngle; }
    /// Takes |value| modulo 360 and adds `speedDownCycle` turns in the wheel's direction. Ignores a value that is no
    /// number or infinite.
    void SetEndAngle(float value);
    bool IsSpin() const { return isSpin; }

    /// The angle that the slow-down starts from.
    float GetCurClockwiseAngle() const;

    engine::Curve spedUpCurve;
    bool isClockwise = true;
    float speedUpTime = 1;
    /// From the start until the slow-down begins, the spin-up included.
    float spinTime = 3;
    float maxSpinSpeed = 1000;
    /// Whole turns added to the stop angle.
    float speedDownCycle = 3;
    /// The rate, per second, at which the slow-down closes the gap.
    float speedDownFactor = 1.5f;
    /// 0 or less: no idle rotation.
    float autoRotateSpeed = 30;
    /// 0 or less: the children keep their own places.
    int radius = 50;
    int needleIndex = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
    /// Turns about the own z axis in the wheel's direction.
    void Turn(float degrees);
    void Stop();

    bool isSpin = false;
    bool autoRotate = true;
    float time = 0;
    SpeedState state = SpeedState::Up;
    engine::Action animFinishCallback;
    float tmpAngle = 0;
    float endAngle = 0;
};

/// A simpler wheel that plays the whole turn along one curve: the fraction of the turn done over the fraction of
/// `spinTime` elapsed.
class SpinWheel : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SpinWheel>& fields);

    /// Ignored for a negative index, while a spin runs, and on a wheel without children.
    void PlayAnim(int index, engine::Action callback);
    bool IsSpin() const { return isSpin; }

    engine::Curve spinCurve;
    float spinTime = 0;
    /// Whole turns.
    int spinTimes = 0;
    bool isClockwise = false;

private:
    engine::Routine Anim();

    int needleIndex = 0;
    bool isSpin = false;
    float spinPerAngle = 0;
    engine::Action animFinishCallback;
};
