#pragma once

#include "engine/math/shapes.h"
#include "engine/render/texture.h"

namespace engine {

/// A rectangle of a texture, as an image shows it.
class Sprite final : public Asset {
public:
    Sprite() = default;
    Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           Vector4 border = {});
    static void Describe(Fields<Sprite>& fields);

    const Ref<Texture>& GetTexture() const { return texture; }
    /// In pixels of the texture, from its bottom-left corner.
    Rect GetRect() const { return rect; }
    /// From 0 to 1 across the rectangle.
    Vector2 Pivot() const { return pivot; }
    /// Always above 0.
    float PixelsPerUnit() const { return pixelsPerUnit > 0 ? pixelsPerUnit : 100; }
    /// The edges that do not stretch, in pixels: left, bottom, right, top.
    Vector4 Border() const { return border; }

    // The rectangle, and what lies inside its border, in texture coordinates; all zero without a texture.
    Rect OuterUv() const;
    Rect InnerUv() const;

private:
    Rect ToUv(Vector2 min, Vector2 max) const;

    Ref<Texture> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    Vector4 border;
};

}  // namespace engine
