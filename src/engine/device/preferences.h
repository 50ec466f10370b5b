#pragma once

#include <string>
#include <string_view>

/// The player's key-value store, kept in the data folder (only in memory while there is none).
/// Every change replaces the file atomically before the call returns. A damaged or unreadable file reads as empty; it
/// is logged and renamed to preferences.json.damaged (or .damaged.2 and up) first, so that no save replaces it, and
/// while it cannot be renamed the run keeps its changes in memory.
namespace engine::Preferences {

/// Each gives the fallback when the key is absent or holds another kind.
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = {});

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string_view value);

bool HasKey(std::string_view key);
void DeleteKey(std::string_view key);
void DeleteAll();

/// Writes what an earlier, failed attempt left unwritten. A failure is logged, not thrown.
void Save();

/// Forgets what is in memory, so that the next access reads the file as a new run would.
void Reload();

}  // namespace engine::Preferences
