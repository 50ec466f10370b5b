#pragma once

#include <variant>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/render/shader_id.h"
#include "engine/render/texture.h"

namespace engine {

/// Numbers and colours are held as vectors.
using PropertyValue = std::variant<Vector4, Matrix4, Ref<Texture>>;

/// Values for a shader's properties. A material is one; a renderer may lay another over its materials.
class PropertyBlock {
public:
    PropertyBlock() = default;
    PropertyBlock(const PropertyBlock&) = default;
    PropertyBlock& operator=(const PropertyBlock&) = default;
    virtual ~PropertyBlock() = default;

    // Setting a property that the shader does not know is harmless.
    void SetFloat(ShaderId id, float value) { Set(id, Vector4{value}); }
    void SetInt(ShaderId id, int value) { SetFloat(id, static_cast<float>(value)); }
    void SetVector(ShaderId id, Vector4 value) { Set(id, value); }
    void SetColor(ShaderId id, Color value) { Set(id, ToVector4(value)); }
    void SetMatrix(ShaderId id, const Matrix4& value) { Set(id, value); }
    /// With none the shader gets its default. Once a texture that was set is destroyed, nothing is drawn.
    void SetTexture(ShaderId id, const Ref<Texture>& value) { Set(id, Ref<Texture>(value.Get())); }
    void SetTextureScale(ShaderId texture, Vector2 scale);
    void SetTextureOffset(ShaderId texture, Vector2 offset);

    // What has no value reads as zero, the identity or none.
    float GetFloat(ShaderId id) const { return GetVector(id).x; }
    int GetInt(ShaderId id) const { return ToInt(GetFloat(id)); }
    Vector4 GetVector(ShaderId id) const;
    Color GetColor(ShaderId id) const { return ToColor(GetVector(id)); }
    Ref<Texture> GetTexture(ShaderId id) const;
    Vector2 GetTextureScale(ShaderId texture) const;
    Vector2 GetTextureOffset(ShaderId texture) const;

    void Set(ShaderId id, PropertyValue value);
    /// Null unless it was set here.
    const PropertyValue* Find(ShaderId id) const;

private:
    /// What the getters give for a property that was not set.
    virtual const PropertyValue* Default(ShaderId) const { return nullptr; }

    template <class T>
    T Get(ShaderId id, T fallback) const;

    std::vector<std::pair<ShaderId, PropertyValue>> entries;
};

}  // namespace engine
