#pragma once

#include <stdexcept>

namespace engine {

/// A script has failed, and the text ends with its traceback; or a script has asked for something that cannot be.
class LuaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
