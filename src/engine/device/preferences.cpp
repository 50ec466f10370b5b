#include "engine/device/preferences.h"

#include <fmt/core.h>

#include <filesystem>
#include <map>
#include <optional>
#include <variant>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/utf.h"
#include "engine/math/scalar.h"

namespace engine::Preferences {
namespace {

using Entry = std::variant<int, float, std::string>;
using Entries = std::map<std::string, Entry, std::less<>>;

struct Store {
    std::string folder;
    Entries entries;
    bool unsaved = false;
    /// A damaged file that could not be set aside is not saved over.
    bool keptInMemory = false;
};

std::optional<Store> store;

/// Every change is on disk already; the next run reads its own folder again.
void Forget() {
    store.reset();
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

std::string FileIn(const std::string& folder) {
    return folder + "/preferences.json";
}

/// Scripts may store any bytes, which JSON text cannot hold; those go as a list of numbers.
Value FromBytes(const std::string& bytes) {
    if (ToValidUtf8(bytes) == bytes) return bytes;
    Value list = Value::List();
    for (const unsigned char byte : bytes) list.Append(byte);
    return list;
}

std::string ToBytes(const Value& value) {
    std::string bytes = value.AsText();
    for (const Value& byte : value.Items()) bytes += static_cast<char>(byte.AsInteger());
    return bytes;
}

/// The file is a list of records such as {"key": "BGM_VOLUME", "float": 0.5}.
std::string Encode(const Entries& entries) {
    Value list = Value::List();
    for (const auto& [key, entry] : entries) {
        Value record = Value::Record({{"key", FromBytes(key)}});
        if (const auto* whole = std::get_if<int>(&entry)) record.Set("int", *whole);
        if (const auto* real = std::get_if<float>(&entry)) record.Set("float", *real);
        if (const auto* text = std::get_if<std::string>(&entry)) record.Set("text", FromBytes(*text));
        list.Append(std::move(record));
    }
    return Json::Write(list, Json::Layout::Indented);
}

Entries Decode(std::string_view json) {
    Entries entries;
    const Value list = Json::Parse(json);
    if (!list.IsList()) throw JsonError("expected a list of records");
    for (const Value& record : list.Items()) {
        const std::string key = ToBytes(record["key"]);
        if (record["int"].IsNumber()) entries[key] = ToInt(record["int"].AsReal());
        if (record["float"].IsNumber()) entries[key] = static_cast<float>(record["float"].AsReal());
        if (const Value* text = record.Find("text")) entries[key] = ToBytes(*text);
    }
    return entries;
}

/// Moves a damaged file out of the way of the next save under the first free name of preferences.json.damaged,
/// preferences.json.damaged.2 and so on, since the player may want back what it held. Gives the new name.
std::string SetAside(const std::string& file) {
    for (int number = 1;; ++number) {
        std::string aside = file + ".damaged";
        if (number > 1) aside += fmt::format(".{}", number);
        std::error_code error;
        if (std::filesystem::symlink_status(aside, error).type() != std::filesystem::file_type::not_found) continue;
        Files::Move(file, aside);
        return aside;
    }
}

Store Load(const std::string& folder) {
    Store loaded{folder};
    const std::string file = FileIn(folder);
    if (folder.empty() || !Files::Exists(file)) return loaded;
    std::string damage;
    try {
        loaded.entries = Decode(Files::Read(file));
        return loaded;
    } catch (const JsonError& error) {
        damage = error.what();
    } catch (const FileError& error) {
        damage = error.what();
    }
    try {
        const std::string aside = SetAside(file);
        Log::Error("the preferences in {} are damaged ({}); they start afresh, and the file is kept as {}", file,
                   damage, aside);
    } catch (const FileError& error) {
        loaded.keptInMemory = true;
        Log::Error(
            "the preferences in {} are damaged ({}) and cannot be set aside ({}); this run keeps its changes "
            "in memory only",
            file, damage, error.what());
    }
    return loaded;
}

Store& Current() {
    const std::string& folder = Application::DataFolder();
    if (!store || store->folder != folder) store = Load(folder);
    return *store;
}

template <class T>
T Get(std::string_view key, T fallback) {
    const Entries& entries = Current().entries;
    const auto found = entries.find(key);
    return found != entries.end() && std::holds_alternative<T>(found->second) ? std::get<T>(found->second) : fallback;
}

void SaveIf(bool changed) {
    Current().unsaved |= changed;
    Save();
}

void Set(std::string_view key, const Entry& entry) {
    const auto [place, added] = Current().entries.try_emplace(std::string(key), entry);
    SaveIf(added || std::exchange(place->second, entry) != entry);
}

}  // namespace

int GetInt(std::string_view key, int fallback) {
    return Get(key, fallback);
}

float GetFloat(std::string_view key, float fallback) {
    return Get(key, fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    return Get(key, std::string(fallback));
}

void SetInt(std::string_view key, int value) {
    Set(key, value);
}

void SetFloat(std::string_view key, float value) {
    Set(key, value);
}

void SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

bool HasKey(std::string_view key) {
    return Current().entries.contains(key);
}

void DeleteKey(std::string_view key) {
    SaveIf(Current().entries.erase(std::string(key)) > 0);
}

void DeleteAll() {
    Current().entries.clear();
    SaveIf(true);
}

void Save() {
    Store& current = Current();
    if (!current.unsaved || current.folder.empty() || current.keptInMemory) return;
    try {
        Files::Replace(FileIn(current.folder), Encode(current.entries));
        current.unsaved = false;
    } catch (const FileError& error) {
        Log::Error("the preferences were not saved: {}", error.what());
    }
}

void Reload() {
    store.reset();
}

}  // namespace engine::Preferences
