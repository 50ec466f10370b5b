#pragma once

#include <chrono>
#include <cstdint>
#include <string>

/// Unix times as calendar values and short texts. No time zone applies unless a function says so.
namespace TimeStamp {

/// A date and a time of day that belong to no zone.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

/// From this distance in seconds on, `DateStringFromNow` gives no text.
inline std::int64_t mill = 60;

DateTime GetUinxTime(std::int32_t seconds);

/// Counts from the local time at which the epoch began.
DateTime GetUinxTime(std::int64_t milliseconds);

std::string TimeToString(int seconds);            ///< "2018/06-12 09:05"
std::string TimeToElectronicString(int seconds);  ///< "09:05:00"
std::string TimeToStringHourMinute(int seconds);  ///< "09:05"
int TimeToStringWholeHour(int seconds);
int TimeToStringMinute(int seconds);

/// Always the empty text: the game has no Chinese date format.
std::string TimeToChineseString(int seconds);

/// The current Unix time.
std::int64_t TimeNowToInt();

/// The seconds between now and then, at least "1".
std::string DateStringFromNow(std::int64_t seconds);

/// The seconds between two times, not counting whole days.
int TimeBetweenTwoTime(DateTime ago, DateTime now);

/// The seconds between two times.
std::int64_t TimeBetweenTwoTimeTwo(DateTime ago, DateTime now);

}  // namespace TimeStamp

namespace TimeMathf {

/// "119s", "2m", "47h" or "2d": the largest unit of which there are two.
std::string IntTransToTimeStr(int seconds);

}  // namespace TimeMathf
