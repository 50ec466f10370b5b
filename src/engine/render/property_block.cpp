/*
 * Keeps shader values in a flat list with at most one entry for each id, searched from the front.
 * Find looks at that list alone, while the getters go on to Default and then to a fixed fallback.
 * A pointer from Find holds only until the block changes, as a new entry may move the list.
 */
#include "engine/render/property_block.h"

namespace engine {
namespace {

// Scale in x and y, offset in z and w.
constexpr Vector4 kPlainScaleAndOffset{1, 1, 0, 0};

}  // namespace

template <class T>
T PropertyBlock::Get(ShaderId id, T fallback) const {
    // A value of another type counts as missing, so the search goes on to the preset.
    if (const T* own = std::get_if<T>(Find(id))) return *own;
    if (const T* preset = std::get_if<T>(Default(id))) return *preset;
    return fallback;
}

void PropertyBlock::Set(ShaderId id, PropertyValue value) {
    for (auto& entry : entries) {
        if (entry.first != id) continue;
        entry.second = std::move(value);
        return;
    }
    entries.emplace_back(id, std::move(value));
}

const PropertyValue* PropertyBlock::Find(ShaderId id) const {
    for (const auto& entry : entries) {
        if (entry.first == id) return &entry.second;
    }
    return nullptr;
}

Vector4 PropertyBlock::GetVector(ShaderId id) const {
    return Get(id, Vector4{});
}

Ref<Texture> PropertyBlock::GetTexture(ShaderId id) const {
    return Get(id, Ref<Texture>{});
}

Vector2 PropertyBlock::GetTextureScale(ShaderId texture) const {
    const Vector4 both = Get(texture.ScaleAndOffset(), kPlainScaleAndOffset);
    return {both.x, both.y};
}

Vector2 PropertyBlock::GetTextureOffset(ShaderId texture) const {
    const Vector4 both = Get(texture.ScaleAndOffset(), kPlainScaleAndOffset);
    return {both.z, both.w};
}

void PropertyBlock::SetTextureScale(ShaderId texture, Vector2 scale) {
    // Both halves share one vector, so the other half is read first, preset included: setting
    // scale (2, 2) over (1, 1, 0.5, 0) stores (2, 2, 0.5, 0).
    const Vector2 offset = GetTextureOffset(texture);
    SetVector(texture.ScaleAndOffset(), {scale.x, scale.y, offset.x, offset.y});
}

void PropertyBlock::SetTextureOffset(ShaderId texture, Vector2 offset) {
    const Vector2 scale = GetTextureScale(texture);
    SetVector(texture.ScaleAndOffset(), {scale.x, scale.y, offset.x, offset.y});
}

}  // namespace engine
