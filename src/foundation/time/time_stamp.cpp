/*
 * Turns Unix times into calendar fields and short texts, and measures the distance between times.
 * The longer texts are built on the hour and minute text, which takes each of its two numbers from
 * a UTC conversion of its own. Functions that need the present read the system clock at each call.
 */
#include "foundation/time/time_stamp.h"

#include <fmt/core.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int minute = 60;
constexpr int hour = 60 * minute;
constexpr int day = 24 * hour;

// `gmtime_r` fills the caller's struct, so no static buffer is shared between calls.
std::tm Calendar(std::time_t seconds) {
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return fields;
}

}  // namespace

namespace TimeStamp {

DateTime GetUinxTime(std::int32_t seconds) {
    return DateTime(std::chrono::seconds(seconds));
}

// Adds the zone's offset as it was at the epoch, not today's: at UTC+8 then, 0 ms becomes 08:00 on
// 1 January 1970.
DateTime GetUinxTime(std::int64_t milliseconds) {
    const std::time_t epoch = 0;
    std::tm local{};
    localtime_r(&epoch, &local);
    return DateTime(std::chrono::seconds(local.tm_gmtoff) + std::chrono::milliseconds(milliseconds));
}

std::string TimeToString(int seconds) {
    const std::tm time = Calendar(seconds);
    return fmt::format("{:04}/{:02}-{:02} {}", time.tm_year + 1900, time.tm_mon + 1, time.tm_mday,
                       TimeToStringHourMinute(seconds));
}

std::string TimeToElectronicString(int seconds) {
    return TimeToStringHourMinute(seconds) + ":00";
}

std::string TimeToStringHourMinute(int seconds) {
    return fmt::format("{:02}:{:02}", TimeToStringWholeHour(seconds), TimeToStringMinute(seconds));
}

int TimeToStringWholeHour(int seconds) {
    return Calendar(seconds).tm_hour;
}

int TimeToStringMinute(int seconds) {
    return Calendar(seconds).tm_min;
}

std::string TimeToChineseString(int /*seconds*/) {
    return {};
}

std::int64_t TimeNowToInt() {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
}

std::string DateStringFromNow(std::int64_t seconds) {
    const std::int64_t now = TimeNowToInt();
    if (seconds == now) return "1";
    // Both bounds are exclusive: with `mill` at 60, 59 seconds away gives "59" and 60 gives the
    // empty text.
    if (seconds <= now - mill || seconds >= now + mill) return {};
    return std::to_string(std::abs(now - seconds));
}

int TimeBetweenTwoTime(DateTime ago, DateTime now) {
    // The remainder is taken before narrowing, so the result always fits an int: 90000 seconds
    // give 3600.
    return static_cast<int>(TimeBetweenTwoTimeTwo(ago, now) % day);
}

std::int64_t TimeBetweenTwoTimeTwo(DateTime ago, DateTime now) {
    // The order of the arguments does not matter, and part seconds are cut: 1999 ms count as 1.
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::abs(now - ago)).count();
}

}  // namespace TimeStamp

// Division cuts, so 179 seconds still read "2m". Negative values take the first branch and stay in
// seconds.
std::string TimeMathf::IntTransToTimeStr(int seconds) {
    if (seconds < 2 * minute) return fmt::format("{}s", seconds);
    if (seconds < 2 * hour) return fmt::format("{}m", seconds / minute);
    if (seconds < 2 * day) return fmt::format("{}h", seconds / hour);
    return fmt::format("{}d", seconds / day);
}
