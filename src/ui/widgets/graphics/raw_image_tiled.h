#pragma once

#include "engine/canvas/graphics/graphic.h"

/// Covers its rectangle with a texture repeated at the texture's own size, a texel a unit, instead of stretching it.
/// The UV pivot places the texture's origin, so that moving it scrolls the pattern.
class RawImageTiled : public engine::Graphic {
public:
    static void Describe(engine::Fields<RawImageTiled>& fields);

    const engine::Ref<engine::Texture>& GetTexture() const { return m_Texture; }
    /// A texture set here keeps its own wrap mode; only the one that the image starts with is made to repeat.
    void SetTexture(const engine::Ref<engine::Texture>& value);
    /// Where the texture's origin lies, as a share of the rectangle's width and height from the pivot.
    engine::Vector2 UvPivot() const { return m_UVPivot; }
    /// A change below the vectors' tolerance rebuilds nothing.
    void SetUvPivot(engine::Vector2 value);

    /// The own texture, else the material's, else white.
    engine::Ref<engine::Texture> MainTexture() const override;
    /// The texture's size in pixels.
    void SetNativeSize() override;

protected:
    void OnStart() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    engine::Ref<engine::Texture> m_Texture;
    engine::Vector2 m_UVPivot{0.5f, 0.5f};
};
