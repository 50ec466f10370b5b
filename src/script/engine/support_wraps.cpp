// The debug log, the date and time value, and the patching of functions.

#include <chrono>
#include <ctime>

#include "engine/core/log.h"
#include "engine/math/scalar.h"
#include "foundation/time/time_stamp.h"
#include "script/wrap.h"

namespace {

using TimeStamp::DateTime;
namespace chrono = std::chrono;

// Builds a wall-clock value without a time zone and throws for a date or time that does not exist.
// The range checks alone would let 29 February 2023 through; date.ok() rejects it.
DateTime MakeDate(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int low, int high) { return value >= low && value <= high; };
    // chrono::month and chrono::day do not reliably keep values beyond a small range, so a month
    // of 257 might come out as a valid one. That is why the checks below also test the plain
    // integers.
    const chrono::year_month_day date{chrono::year(year), chrono::month(month), chrono::day(day)};
    if (!within(year, 1, 9999) || !within(month, 1, 12) || !within(day, 1, 31) || !date.ok() || !within(hour, 0, 23) ||
        !within(minute, 0, 59) || !within(second, 0, 59)) {
        throw engine::LuaError("no such date or time");
    }
    return chrono::local_days(date) + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
}

DateTime UtcNow() {
    // DateTime carries no zone, so the time since the epoch is taken over as a bare duration.
    // Anything finer than a millisecond is cut off.
    return DateTime(chrono::floor<chrono::milliseconds>(chrono::system_clock::now().time_since_epoch()));
}

// Shifts the UTC time by the zone's present offset, which tm_gmtoff gives in seconds east of UTC:
// 3600 for a zone one hour ahead. localtime_r fills it in for this moment, summer time included.
DateTime LocalNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return UtcNow() + chrono::seconds(local.tm_gmtoff);
}

// Counts in milliseconds, so adding 1.5 moves the time by 1500, and a negative number moves it
// back. The result must lie between the start of year 1 and 23:59:59 on the last day of 9999, or
// this throws. NaN is tested on its own because the integer made from it need not fall outside
// that range.
DateTime AddSeconds(DateTime time, double seconds) {
    const double milliseconds = static_cast<double>(time.time_since_epoch().count()) + seconds * 1000;
    const DateTime sum(chrono::milliseconds(engine::ToInt<std::int64_t>(milliseconds)));
    if (std::isnan(seconds) || sum < MakeDate(1, 1, 1, 0, 0, 0) || sum > MakeDate(9999, 12, 31, 23, 59, 59)) {
        throw engine::LuaError("no such date or time");
    }
    return sum;
}

// floor rounds down before 1970 as well: one millisecond before the epoch belongs to 31 December
// 1969, where a plain cast would round towards zero and give 1 January 1970.
chrono::year_month_day DateOf(DateTime time) {
    return chrono::year_month_day(chrono::floor<chrono::days>(time));
}

// Subtracts the same rounded-down day as DateOf, so the rest is never negative: one millisecond
// before the epoch gives 23:59:59.999.
chrono::hh_mm_ss<chrono::milliseconds> ClockOf(DateTime time) {
    return chrono::hh_mm_ss(time - chrono::floor<chrono::days>(time));
}

// Pads each part with zeros, as in "0987-03-05 07:08:09", and leaves the milliseconds out, so two
// different times can print the same.
std::string Format(DateTime time) {
    const auto date = DateOf(time);
    const auto clock = ClockOf(time);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", int(date.year()), unsigned(date.month()),
                       unsigned(date.day()), clock.hours().count(), clock.minutes().count(), clock.seconds().count());
}

// The values serve as keys of the table in the Lua code below, which picks the wrapper by them.
enum class InjectionPoint { Before, After, Replace };

// Inject puts a wrapper in place of class[name] and returns the original, which the caller needs
// to undo the patch. Before and After pass the patch the same arguments and drop its results;
// Replace puts the patch itself in place. For After, pack records the number of results, so that
// nil values among them survive until unpack. An unknown function or point raises an error before
// the class is changed.
constexpr std::string_view kInjector = R"(
local points = LuaBinding.InjectionPoint

function LuaBinding.Injector.Inject(class, name, point, patch)
    local original = assert(class[name], "there is no such function")
    local function after(results, ...)
        patch(...)
        return unpack(results, 1, results.n)
    end
    local function pack(...) return {n = select("#", ...), ...} end
    local patched = {
        [points.Before] = function(...) patch(...) return original(...) end,
        [points.After] = function(...) return after(pack(original(...)), ...) end,
        [points.Replace] = patch,
    }
    class[name] = assert(patched[point], "there is no such injection point")
    return original
end
)";

}  // namespace

MIREL_WRAP(DebugLog) {
    vm.Library("DebugLog")
        .Function("Log", [](std::string_view text) { engine::Log::Message(text); })
        .Function("LogWarning", [](std::string_view text) { engine::Log::Warning(text); })
        .Function("LogError", [](std::string_view text) { engine::Log::Error(text); });
}

// New needs only the date: the time parts default to 0, which is midnight. Subtraction gives
// seconds as a double, fractions included. Now and UtcNow read the clock each time they are
// accessed. Since values carry no zone, the difference between a local and a UTC time contains the
// zone offset.
MIREL_WRAP(DateTime) {
    vm.Class<DateTime>("DateTime")
        .Function<&MakeDate>("New", {.defaults = {0, 0, 0}})
        .Function<&AddSeconds>("AddSeconds")
        .Function("__sub", [](DateTime a, DateTime b) { return chrono::duration<double>(a - b).count(); })
        .Function("__eq", [](DateTime a, DateTime b) { return a == b; })
        .Function("__lt", [](DateTime a, DateTime b) { return a < b; })
        .Function<&Format>("__tostring")
        .Variable<&LocalNow>("Now")
        .Variable<&UtcNow>("UtcNow")
        .Getter("Year", [](DateTime time) { return int(DateOf(time).year()); })
        .Getter("Month", [](DateTime time) { return unsigned(DateOf(time).month()); })
        .Getter("Day", [](DateTime time) { return unsigned(DateOf(time).day()); })
        .Getter("Hour", [](DateTime time) { return int(ClockOf(time).hours().count()); })
        .Getter("Minute", [](DateTime time) { return int(ClockOf(time).minutes().count()); })
        .Getter("Second", [](DateTime time) { return int(ClockOf(time).seconds().count()); });
}

MIREL_WRAP(InjectionPoint) {
    using enum InjectionPoint;
    vm.Enum<InjectionPoint>("InjectionPoint", {{Before, "Before"}, {After, "After"}, {Replace, "Replace"}});
}

MIREL_WRAP(Injector) {
    // The library must exist before the chunk runs, because the chunk defines its function inside
    // LuaBinding.Injector. The chunk also reads LuaBinding.InjectionPoint as it starts, so that
    // enumeration has to be registered by then.
    vm.Library("Injector");
    vm.Load(kInjector, "[injector]").Call();
}
