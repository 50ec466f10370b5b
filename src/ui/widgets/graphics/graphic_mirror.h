#pragma once

#include <vector>

#include "engine/canvas/graphics/mesh_modifier.h"

namespace engine {
class Image;
}

/// Makes a symmetric picture from one half or one quarter of it: squeezes the graphic's mesh into one half of the
/// rectangle and adds a mirrored copy in the other, or in the other three quarters. The two overlap by `offset` against
/// a seam. An image's simple, sliced and tiled forms each have their own way; a filled one is left alone.
class GraphicMirror : public engine::MeshModifier {
public:
    enum class MirrorType { Horizontal, Vertical, Quarter };

    static void Describe(engine::Fields<GraphicMirror>& fields);

    MirrorType GetMirrorType() const { return m_MirrorType; }
    void SetMirrorType(MirrorType value);

    // The overlap as each axis applies it.
    float OffsetX() const { return (isRight ? -offset : offset) * 0.5f; }
    float OffsetY() const { return isDown ? offset * 0.5f : offset * -0.5f; }

    /// Sizes the rectangle to twice the sprite, less the overlap, along the mirrored axes; only for an image with a
    /// sprite.
    void SetNativeSize();
    /// The texture coordinate turned about the middle of start and end, along one axis.
    static engine::Vector2 GetOverturnUV(engine::Vector2 uv, float start, float end, bool isHorizontal);

    void ModifyMesh(engine::VertexHelper& mesh) override;

    /// Horizontally: the squeezed graphic on the left and the copy on the right; false swaps them.
    bool isRight = true;
    /// Vertically: the squeezed graphic on top and the copy below; false swaps them.
    bool isDown = false;
    /// In local units.
    float offset = 1;

private:
    bool MirrorsX() const { return m_MirrorType != MirrorType::Vertical; }
    bool MirrorsY() const { return m_MirrorType != MirrorType::Horizontal; }

    void SqueezeSimple(std::vector<engine::UIVertex>& list) const;
    /// False for an image without a border, which takes the simple way.
    bool SqueezeSliced(std::vector<engine::UIVertex>& list, const engine::Image& image) const;
    void MirrorTiles(std::vector<engine::UIVertex>& list, const engine::Image& image) const;
    void AddCopies(std::vector<engine::UIVertex>& list) const;

    MirrorType m_MirrorType = MirrorType::Horizontal;
    std::vector<engine::UIVertex> triangles;
};
