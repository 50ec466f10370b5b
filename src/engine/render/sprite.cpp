/*
 * Converts a sprite's pixel rectangle, whole or without its border, to texture coordinates, using
 * the texture's present size.
 */
#include "engine/render/sprite.h"

#include "engine/core/class_info.h"

namespace engine {

MIREL_REGISTER(Sprite);

Sprite::Sprite(Ref<Texture> texture, Rect rect, Vector2 pivot, float pixelsPerUnit, Vector4 border)
    : texture(std::move(texture)), rect(rect), pivot(pivot), pixelsPerUnit(pixelsPerUnit), border(border) {}

void Sprite::Describe(Fields<Sprite>& fields) {
    fields.Add("texture", &Sprite::texture)
        .Add("rect", &Sprite::rect)
        .Add("pivot", &Sprite::pivot)
        .Add("pixelsPerUnit", &Sprite::pixelsPerUnit)
        .Add("border", &Sprite::border);
}

Rect Sprite::OuterUv() const {
    return ToUv(rect.Min(), rect.Max());
}

Rect Sprite::InnerUv() const {
    // With a rectangle from (10, 10) to (50, 50) and a border of 4 on each side, this passes (14,
    // 14) and (46, 46).
    return ToUv(rect.Min() + Vector2{border.x, border.y}, rect.Max() - Vector2{border.z, border.w});
}

Rect Sprite::ToUv(Vector2 min, Vector2 max) const {
    // A texture without width or height would mean dividing by zero.
    if (!texture || texture->Width() == 0 || texture->Height() == 0) return {};
    const Vector2 size = texture->Size();
    return Rect::MinMax({min.x / size.x, min.y / size.y}, {max.x / size.x, max.y / size.y});
}

}  // namespace engine
