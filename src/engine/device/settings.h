#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/value.h"

/// What a build of the application fixes: switches, addresses and keys. The values are never logged.
/// They are checked and set before the first frame (see app/settings_file.cpp); tests set them directly.
namespace engine::Settings {

/// Each gives the fallback when the setting is absent or of another kind.
bool GetBool(std::string_view key, bool fallback = false);
std::int64_t GetInt(std::string_view key, std::int64_t fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

/// Null when the setting is absent.
const Value& Get(std::string_view key);
void Set(std::string_view key, Value value);

}  // namespace engine::Settings
