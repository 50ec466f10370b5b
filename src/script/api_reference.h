#pragma once

#include <string>

/// The reference page of what the scripts may call, docs/script-api.md, made from the bind step itself so that it
/// cannot drift from it. `mirel-script-api docs/script-api.md` writes it, and a test compares it.
namespace ApiReference {

/// The command that rewrites the page, for the message of a test that finds it out of date.
inline constexpr const char* kRegenerate =
    "cmake --build --preset release --target mirel-script-api && build/release/bin/mirel-script-api "
    "docs/script-api.md";

/// Binds a state of its own and describes it as Markdown.
std::string Markdown();

}  // namespace ApiReference
