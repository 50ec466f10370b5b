#include "foundation/time/timer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/math/scalar.h"

namespace Timer {
namespace {

constexpr int longestMsec = std::numeric_limits<int>::max() - jiffies_msec;
constexpr std::int64_t longestTicks = longestMsec / jiffies_msec + 1;

struct TimerContext {
    bool IsRun() const { return loop != 0; }

    /// Counts one run and tells whether another follows.
    bool Continue() { return loop < 0 || --loop > 0; }

    std::uint32_t sn = 0;
    int interval = 0;  // milliseconds
    int loop = 0;
    Handler handler;
    std::uint32_t slots = 0;  // byte i: the slot of wheel i to take on coming down from wheel i + 1
};

struct Wheel {
    static constexpr int slot_size = 128;

    int Now() const { return pointer; }

    void Put(int slot, TimerContext* timer) {
        slots[slot].push_back(timer);
        ++count;
    }

    /// Empties the slot under the pointer.
    std::vector<TimerContext*> TakeHead() {
        std::vector<TimerContext*> taken = std::exchange(slots[pointer], {});
        count -= taken.size();
        return taken;
    }

    /// Advances, and tells whether that completed a turn.
    bool Tick() {
        pointer = (pointer + 1) % slot_size;
        return pointer == 0;
    }

    int pointer = 0;
    std::array<std::vector<TimerContext*>, slot_size> slots;
    /// The timers in all of its slots, cancelled ones too.
    std::size_t count = 0;
};

std::uint32_t nextSn = 0;
float pileSecs = 0;
float nowTime = 0;
std::array<Wheel, 4> wheels;  // a slot of each spans a whole turn of the one before
std::unordered_map<std::uint32_t, TimerContext> mapSnTimer;

int GetSlot(std::uint32_t slots, std::size_t level) {
    return (slots >> (8 * (level % 4))) & 0xFF;
}

std::uint32_t NewSerial() {
    do {
        if (++nextSn == std::numeric_limits<std::uint32_t>::max()) nextSn = 1;
    } while (mapSnTimer.contains(nextSn));
    return nextSn;
}

int ToMsec(float seconds) {
    const double msec = seconds * 1000;
    return msec > 0 ? static_cast<int>(std::min<double>(msec, longestMsec)) : 0;
}

void Place(TimerContext& timer, int msec) {
    int ticks = (std::max(msec, jiffies_msec) + jiffies_msec - 1) / jiffies_msec;
    timer.slots = 0;
    for (std::size_t level = 0; level < wheels.size(); ++level) {
        const int due = wheels[level].Now() + ticks;
        if (ticks < Wheel::slot_size) {
            wheels[level].Put(due % Wheel::slot_size, &timer);
            return;
        }
        timer.slots |= static_cast<std::uint32_t>(due % Wheel::slot_size) << (8 * level);
        // The slot at the next wheel's pointer comes down when this wheel's first turn ends, hence one less.
        ticks = due / Wheel::slot_size - 1;
    }
}

void Drop(const TimerContext& timer) {
    // The handler dies outside the map, since what it holds may schedule or cancel timers as it goes.
    const auto dropped = mapSnTimer.extract(timer.sn);
}

void Advance() {
    for (std::size_t level = 0; wheels[level].Tick() && level + 1 < wheels.size(); ++level) {
        for (TimerContext* timer : wheels[level + 1].TakeHead()) {
            if (timer->IsRun()) {
                wheels[level].Put(GetSlot(timer->slots, level), timer);
            } else {
                Drop(*timer);
            }
        }
    }
}

/// Turns the wheels on by up to `most` ticks in which nothing would come due or come down, and tells how many. While
/// the lowest wheels are empty their pointers count ticks as the digits of one number, and nothing happens until the
/// turn of the highest of them ends and a slot of the next wheel comes down: they can go to their last slots at once.
std::int64_t SkipIdle(std::int64_t most) {
    std::size_t empty = 0;
    while (empty < wheels.size() && wheels[empty].count == 0) ++empty;
    std::int64_t idle = 0;
    for (std::int64_t level = static_cast<std::int64_t>(empty) - 1; level >= 0; --level) {
        idle = idle * Wheel::slot_size + (Wheel::slot_size - 1 - wheels[level].pointer);
    }
    const std::int64_t skipped = std::min(idle, most);
    // Never past the last slots, so the sum carries out of no wheel below `empty`.
    std::int64_t carry = skipped;
    for (std::size_t level = 0; level < empty && carry > 0; ++level) {
        const std::int64_t sum = wheels[level].pointer + carry;
        wheels[level].pointer = static_cast<int>(sum % Wheel::slot_size);
        carry = sum / Wheel::slot_size;
    }
    return skipped;
}

void Expire(TimerContext& timer) {
    const bool runs = timer.handler && timer.IsRun();
    if (runs) engine::Log::Guarded([&] { timer.handler(timer.sn); });
    if (runs && timer.Continue()) {
        Place(timer, timer.interval);
    } else {
        Drop(timer);
    }
}

}  // namespace

std::uint32_t Schedule(Handler handler, float delay, float interval, int loop) {
    const std::uint32_t sn = NewSerial();
    TimerContext& timer = mapSnTimer[sn];
    timer = {.sn = sn, .interval = ToMsec(interval), .loop = loop, .handler = std::move(handler)};
    Place(timer, ToMsec(delay));
    return sn;
}

std::uint32_t ScheduleOnce(Handler handler, float delay) {
    return Schedule(std::move(handler), delay, 0, 1);
}

std::uint32_t ScheduleForever(Handler handler, float delay, float interval) {
    return Schedule(std::move(handler), delay, interval, -1);
}

void UnSchedule(std::uint32_t sn) {
    if (const auto found = mapSnTimer.find(sn); found != mapSnTimer.end()) found->second.loop = 0;
}

void Tick(float deltaTime) {
    // NaN would stop every timer for good, and no number of ticks is due after an infinite time.
    if (!std::isfinite(deltaTime)) return;
    nowTime += deltaTime;
    pileSecs += deltaTime;
    if (!(pileSecs >= jiffies_sec)) return;
    // The ticks are counted at once, since taking 0.05 away leaves a float of some 2^21 or more as it is. Past the
    // longest delay every timer has come due, so the wheels turn no further in one call.
    const double pile = pileSecs;
    const double due = std::floor(pile / jiffies_sec);
    const std::int64_t ticks = std::min<std::int64_t>(engine::ToInt<std::int64_t>(due), longestTicks);
    pileSecs = static_cast<float>(std::max(0.0, pile - due * jiffies_sec));
    for (std::int64_t left = ticks; left > 0; --left) {
        left -= SkipIdle(left);
        if (left == 0) break;
        Advance();
        for (TimerContext* timer : wheels[0].TakeHead()) Expire(*timer);
    }
}

float Now() {
    return nowTime;
}

}  // namespace Timer
