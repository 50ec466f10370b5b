#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace pack {

/// Collects what is wrong with the sources, so that one run reports more than the first of it.
class Faults {
public:
    void Add(std::string_view file, std::string_view reason) {
        if (!lines.empty()) lines += '\n';
        lines.append(file).append(": ").append(reason);
    }

    /// Runs `work`, and takes an exception from it for a fault of this file.
    template <class F>
    void Try(std::string_view file, F&& work) {
        try {
            work();
        } catch (const std::exception& error) {
            Add(file, error.what());
        }
    }

    void ThrowIfAny() const {
        if (!lines.empty()) throw std::runtime_error(lines);
    }

private:
    std::string lines;
};

}  // namespace pack
