/*
 * Turns each distinct text into a small number, its position in one table that grows and is never
 * trimmed. Equal texts therefore give equal numbers, and Name() is a plain lookup by position. The
 * table has no lock.
 */
#include "engine/render/shader_id.h"

#include <deque>
#include <optional>
#include <unordered_map>

namespace engine {
namespace {

struct Names {
    struct Entry {
        std::string name;
        std::optional<ShaderId> scaleAndOffset;
    };

    /// A deque, so that the keys below stay valid as it grows.
    std::deque<Entry> entries;
    std::unordered_map<std::string_view, int> indices;
};

Names& AllNames() {
    static Names names;
    return names;
}

}  // namespace

ShaderId::ShaderId(std::string_view name) {
    Names& names = AllNames();
    if (const auto known = names.indices.find(name); known != names.indices.end()) {
        index = known->second;
        return;
    }
    index = static_cast<int>(names.entries.size());
    names.entries.push_back({std::string(name)});
    // The key must view the stored copy, because the caller's text may be gone after this call.
    names.indices.emplace(names.entries.back().name, index);
}

ShaderId ShaderId::MainTexture() {
    static const ShaderId id("_MainTex");
    return id;
}

ShaderId ShaderId::MainColor() {
    static const ShaderId id("_Color");
    return id;
}

const std::string& ShaderId::Name() const {
    return AllNames().entries[index].name;
}

ShaderId ShaderId::ScaleAndOffset() const {
    Names::Entry& entry = AllNames().entries[index];
    // The constructor may append to the same deque while `entry` is held; push_back leaves
    // references to its elements valid.
    if (!entry.scaleAndOffset) entry.scaleAndOffset = ShaderId(entry.name + "_ST");
    return *entry.scaleAndOffset;
}

}  // namespace engine
