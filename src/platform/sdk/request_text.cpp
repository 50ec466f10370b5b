#include "platform/sdk/request_text.h"

#include <fmt/core.h>

#include <algorithm>
#include <numeric>

#include "engine/io/json.h"
#include "foundation/strings.h"

namespace RequestText {
namespace {

/// Punctuation comes before digits, and digits before letters.
int Weight(unsigned char c) {
    const int group = c >= 0x80 || (c >= 'a' && c <= 'z') ? 2 : c >= '0' && c <= '9' ? 1 : 0;
    return group * 256 + c;
}

bool ComesBefore(const std::string& a, const std::string& b) {
    const std::string lowerA = Strings::ToLower(a), lowerB = Strings::ToLower(b);
    // On a tie lower case comes first, and its codes are the higher ones.
    if (lowerA == lowerB) return a > b;
    return std::ranges::lexicographical_compare(lowerA, lowerB, {}, Weight, Weight);
}

/// Leaves "%" and "+" alone, since the scripts may have escaped a value themselves.
std::string Escape(std::string_view text, std::string_view reserved) {
    std::string escaped;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = byte > ' ' && byte < 0x7F && reserved.find(c) == std::string_view::npos;
        escaped += plain ? std::string(1, c) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}

}  // namespace

std::string Join(const engine::Value& parameters, Form form) {
    const std::vector<std::string>& keys = parameters.Keys();
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::ranges::sort(order, [&](std::size_t a, std::size_t b) { return ComesBefore(keys[a], keys[b]); });

    std::string joined;
    for (const std::size_t index : order) {
        if (!joined.empty()) joined += '&';
        const std::string value = Of(parameters.At(index));
        joined +=
            form == Form::ForUrl ? Escape(keys[index], "&#=") + '=' + Escape(value, "&#") : keys[index] + '=' + value;
    }
    return joined;
}

std::string Of(const engine::Value& value) {
    if (value.IsText() || value.IsNull()) return value.AsText();
    if (value.IsBool()) return value.AsBool() ? "True" : "False";
    return engine::Json::Write(value);
}

}  // namespace RequestText
