#pragma once

/// Reports an interval as it is fed frame times. It starts with one second elapsed.
class DeltaTimer {
public:
    explicit DeltaTimer(float interval) : mInterval(interval) {}

    /// Reports at most one interval; what is left of a long frame counts towards the next.
    bool Tick(float delta) {
        mEscapeTime += delta;
        const bool due = mEscapeTime > mInterval;
        if (due) mEscapeTime -= mInterval;
        return due;
    }

private:
    float mInterval;
    float mEscapeTime = 1;
};
