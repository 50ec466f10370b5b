/*
 * Holds conversions without state, from the server's integers to vectors and from numbers to text,
 * and one piece of state: the game time at which TryGC last said yes. That time is set back on a
 * restart of the run.
 */
#include "foundation/utils/utils.h"

#include <fmt/core.h>

#include <stdexcept>

#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/io/utf.h"
#include "foundation/strings.h"

namespace Utils {
namespace {

constexpr float secondsBetweenCollections = 20;

float lastGCTime = 0;

/// The clock starts again at 0 in the next run.
void Forget() {
    // A time kept from a long run would make the difference in TryGC negative and hold it at false
    // until the new clock caught up.
    lastGCTime = 0;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

void Require(std::span<const int> position, std::size_t count) {
    if (position.size() < count) throw std::out_of_range("a position has too few coordinates");
}

}  // namespace

engine::Vector3 Int2ToDir(std::int32_t dir) {
    // For 0x0064FFCE the high half is 100 and the low half, being signed, -50, which gives (1, 0,
    // -0.5).
    return {X(dir) / 100.f, 0, Y(dir) / 100.f};
}

engine::Vector3 Int2ToVector3(std::span<const int> position, float precision) {
    Require(position, 2);
    // The conversion adds 0.000001 to the 0 as well, so y is set back to an exact 0.
    return IntToVector3(position[0], 0, position[1], precision).WithY(0);
}

engine::Vector3 IntToVector3(std::span<const int> position, float precision) {
    Require(position, 3);
    return IntToVector3(position[0], position[1], position[2], precision);
}

engine::Vector3 IntToVector3(int x, int y, int z, float precision) {
    const auto unpack = [precision](int value) { return static_cast<float>(value) / precision + 0.000001f; };
    return {unpack(x), unpack(y), unpack(z)};
}

std::string FormatTimeShort(int seconds) {
    seconds = std::max(seconds, 0);
    const std::string minutesAndSeconds = fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
    // 3725 seconds give "01:02:05". The hours do not wrap, so 100 hours print as "100:00:00".
    return seconds < 3600 ? minutesAndSeconds : fmt::format("{:02}:{}", seconds / 3600, minutesAndSeconds);
}

std::string FormatTimeShort(float seconds) {
    return FormatTimeShort(engine::ToInt(seconds));
}

std::string Number2Chinese(std::string_view number) {
    if (number.empty()) return "0";
    std::string text;
    for (const std::string_view piece : Strings::Split(number, '-')) {
        const auto code = Strings::ParseNumber<std::uint64_t>(piece);
        if (!code) throw std::invalid_argument(fmt::format("\"{}\" is not a decimal number", piece));
        // The upper bound is tested first, so the surrogate tests see no value above 0x10FFFF.
        if (*code > 0x10FFFF || engine::IsHighSurrogate(*code) || engine::IsLowSurrogate(*code)) {
            throw std::out_of_range(fmt::format("{} is not a code point", *code));
        }
        text += engine::ToUtf8(static_cast<char32_t>(*code));
    }
    return text;
}

bool TryGC() {
    if (engine::Time::Now() - lastGCTime < secondsBetweenCollections) return false;
    // A yes uses up the turn: whoever asks next gets false until 20 seconds have passed.
    lastGCTime = engine::Time::Now();
    return true;
}

}  // namespace Utils
