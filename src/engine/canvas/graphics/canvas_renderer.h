#pragma once

#include <optional>

#include "engine/canvas/graphics/vertex_helper.h"
#include "engine/core/ref.h"

namespace engine {

class Material;
class Mesh;
class Texture;

/// Tells an asset that has been destroyed from one that was never given.
template <class T>
bool IsLost(const Ref<T>& asset) {
    return asset.Id() != 0 && !asset;
}

/// What the canvas draws for one graphic. A rebuild of the graphic fills it, but it can also be filled from outside.
/// Changing it rebuilds nothing.
class CanvasRenderer {
public:
    const VertexHelper& Geometry() const { return geometry; }
    void SetGeometry(const VertexHelper& source);
    /// Copies the mesh, which the caller may reuse at once. Vertices without colours are white.
    void SetMesh(const Mesh& mesh);
    /// Drops the geometry.
    void Clear();
    /// Encloses the geometry.
    const Bounds& LocalBounds() const { return bounds; }

    /// None is the default material, and the white texture. With one that has been destroyed nothing is drawn.
    const Ref<Material>& GetMaterial() const { return material; }
    const Ref<Texture>& GetTexture() const { return texture; }
    void SetMaterial(Ref<Material> newMaterial, Ref<Texture> newTexture);

    /// Multiplies the colours of the vertices.
    Color Tint() const { return tint; }
    void SetTint(Color value);

    /// A local point that a screen-space canvas moves, with the whole mesh, onto the nearest corner of a pixel,
    /// wherever the graphic goes. That keeps glyphs sharp.
    const std::optional<Vector2>& PixelAnchor() const { return pixelAnchor; }
    void SetPixelAnchor(std::optional<Vector2> point);

    /// Differs from its last answer after any change.
    std::uint32_t Version() const { return version; }

private:
    void OnGeometryChanged();

    VertexHelper geometry;
    Bounds bounds;
    Ref<Material> material;
    Ref<Texture> texture;
    Color tint = Color::white;
    std::optional<Vector2> pixelAnchor;
    std::uint32_t version = 1;
};

}  // namespace engine
