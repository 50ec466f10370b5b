#pragma once

#include <string_view>
#include <vector>

namespace engine {
class LuaVm;
}

/// The bind step: builds the tree of names through which the scripts reach the client.
namespace LuaBinder {

/// Runs every registration, in a fixed order, and logs how long that took.
void Bind(engine::LuaVm& vm);

/// What the script host runs before it loads a script: Bind, and then the definition of the callback types.
void BindAll(engine::LuaVm& vm);

/// The places of the bind step for which no file has a registration.
std::vector<std::string_view> MissingWraps();

/// Hands a registration to the bind step before main() runs; see MIREL_WRAP.
struct Announcement {
    Announcement(std::string_view name, void (*registration)(engine::LuaVm& vm));
};

}  // namespace LuaBinder
