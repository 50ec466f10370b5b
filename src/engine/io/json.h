#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/core/value.h"

namespace engine {

/// Gives the position of the fault but never quotes the text, which may hold a key.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// JSON text and value trees. Members keep their order. Safe on any thread.
namespace Json {

/// Deeper nesting is refused, so that no walk of a tree can overflow the stack.
inline constexpr int maxDepth = 200;

/// Throws JsonError.
Value Parse(std::string_view text);

enum class Layout { Compact, Indented };

/// A whole number has no fraction, a number that is not finite is null, and invalid UTF-8 becomes U+FFFD.
std::string Write(const Value& value, Layout layout = Layout::Compact);

}  // namespace Json
}  // namespace engine
