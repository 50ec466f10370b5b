#pragma once

#include <map>

#include "engine/render/shader.h"

namespace engine {

/// A shader with values for its properties. The getters give the shader's default for what was never set.
class Material final : public Asset, public PropertyBlock {
public:
    /// Is named after its shader. Without one it draws nothing.
    explicit Material(Ref<Shader> shader = {});

    /// "Engine/Sprite": "_MainTex" times "_Color" times the vertex colours, blended, unlit, from both sides.
    static Ref<Material> SharedSprite();

    /// An independent material with the same name, shader and values.
    Ref<Material> Copy() const;

    const Ref<Shader>& GetShader() const { return shader; }
    /// Keeps all properties. None leaves the material as it is.
    void SetShader(const Ref<Shader>& value);

    /// Whether the shader declares it.
    bool HasProperty(ShaderId id) const { return Default(id) != nullptr; }

    // "_MainTex" and "_Color".
    Ref<Texture> MainTexture() const { return GetTexture(ShaderId::MainTexture()); }
    void SetMainTexture(const Ref<Texture>& value) { SetTexture(ShaderId::MainTexture(), value); }
    Color MainColor() const { return GetColor(ShaderId::MainColor()); }
    void SetMainColor(Color value) { SetColor(ShaderId::MainColor(), value); }

    void SetKeyword(ShaderId keyword, bool on);
    bool IsKeywordOn(ShaderId keyword) const;
    const std::vector<ShaderId>& Keywords() const { return keywords; }

    /// Its own tag, else the shader's, else the empty text.
    std::string Tag(std::string_view name) const;
    void SetTag(std::string name, std::string value);

    int RenderQueue() const;
    /// A negative queue means the shader's.
    void SetRenderQueue(int value) { queue = value; }

private:
    const PropertyValue* Default(ShaderId id) const override;

    Ref<Shader> shader;
    std::vector<ShaderId> keywords;
    std::map<std::string, std::string, std::less<>> tags;
    int queue = -1;
};

}  // namespace engine
