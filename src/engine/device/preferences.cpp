#include "engine/device/preferences.h"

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
    for (const Value& record : list.Items()) {
        const std::string key = ToBytes(record["key"]);
        if (record["int"].IsNumber()) entries[key] = ToInt(record["int"].AsReal());
        if (record["float"].IsNumber()) entries[key] = static_cast<float>(record["float"].AsReal());
        if (const Value* text = record.Find("text")) entries[key] = ToBytes(*text);
    }
    return entries;
}

Entries Load(const std::string& folder) {
    const std::optional<std::string> json = folder.empty() ? std::nullopt : Files::TryRead(FileIn(folder));
    try {
        return json ? Decode(*json) : Entries();
    } catch (const JsonError&) {
        return {};
    }
}

Store& Current() {
    const std::string& folder = Application::DataFolder();
    if (!store || store->folder != folder) store = Store{folder, Load(folder)};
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
    if (!current.unsaved || current.folder.empty()) return;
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
