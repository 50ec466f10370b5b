/*
 * Keeps all settings in one value. The typed getters read it through Get and give the caller's
 * fallback when the kind does not fit. A restart empties it, so whatever the next run needs must
 * be set again.
 */
#include "engine/device/settings.h"

#include "engine/core/frame.h"

namespace engine::Settings {
namespace {

Value settings;

/// The next run is set up again from the start.
void Forget() {
    settings = {};
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

}  // namespace

bool GetBool(std::string_view key, bool fallback) {
    return Get(key).AsBool(fallback);
}

std::int64_t GetInt(std::string_view key, std::int64_t fallback) {
    return Get(key).AsInteger(fallback);
}

std::string GetString(std::string_view key, std::string_view fallback) {
    const Value& value = Get(key);
    return value.IsText() ? value.AsText() : std::string(fallback);
}

const Value& Get(std::string_view key) {
    return settings[key];
}

void Set(std::string_view key, Value value) {
    settings.Set(key, std::move(value));
}

}  // namespace engine::Settings
