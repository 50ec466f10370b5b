#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/value.h"

/// Fills engine::Settings from the folder's settings.json, if it has one, and then from the KEY=VALUE overrides.
/// Throws StartError for a damaged file, an unknown key or a value of the wrong kind; it never quotes a value.
void LoadSettings(const std::string& appFolder, const std::vector<std::string>& overrides);

/// What is wrong with the contents of a settings file, without quoting a value: none when the client takes it.
std::optional<std::string> SettingsFault(const engine::Value& file);
