/*
 * Decides what an image shows from its sprite, override and type. Drawing and measuring go through
 * OverrideSprite(), so texture, mesh, native size and preferred size agree on one sprite.
 * OnPopulateMesh finds the area and uv and leaves filled, sliced and tiled shapes to
 * ImageGeometry. Lengths in sprite pixels become canvas units when divided by PixelsPerUnit().
 */
#include "engine/canvas/graphics/image.h"

#include "engine/canvas/graphics/image_geometry.h"
#include "engine/core/class_info.h"
#include "engine/render/sprite.h"

namespace engine {
namespace {

/// What the border takes of the width and of the height, in pixels.
Vector2 BorderSize(const Sprite& sprite) {
    const Vector4 border = sprite.Border();
    return {border.x + border.z, border.y + border.w};
}

}  // namespace

MIREL_REGISTER(Image);

void Image::Describe(Fields<Image>& fields) {
    fields.Base<Graphic>()
        .Add("sprite", &Image::sprite)
        .Add("overrideSprite", &Image::overrideSprite)
        .Add("imageType", &Image::type)
        .Add("preserveAspect", &Image::preserveAspect)
        .Add("fillCenter", &Image::fillCenter)
        .Add("fillMethod", &Image::fillMethod)
        .Add("fillOrigin", &Image::fillOrigin)
        .Add("fillClockwise", &Image::fillClockwise)
        .Add("fillAmount", &Image::fillAmount);
}

void Image::SetSprite(const Ref<Sprite>& value) {
    // Compared first: the value may be this very field, which an exchange would empty.
    if (value == sprite) return;
    sprite = value;
    // Texture, mesh and preferred size all depend on the sprite, so everything is marked.
    SetAllDirty();
}

void Image::SetOverrideSprite(const Ref<Sprite>& value) {
    if (value == overrideSprite) return;
    overrideSprite = value;
    SetAllDirty();
}

void Image::SetType(Type value) {
    if (std::exchange(type, value) == value) return;
    SetVerticesDirty();
    // Sliced and tiled images prefer the size of their border, others that of the sprite, so the
    // type affects layout too.
    SetLayoutDirty();
}

bool Image::HasBorder() const {
    return OverrideSprite() && OverrideSprite()->Border() != Vector4{};
}

float Image::PixelsPerUnit() const {
    // A sprite of 200 pixels per unit on a canvas with a reference of 100 gives 2, so 64 of its
    // pixels span 32 canvas units.
    return (OverrideSprite() ? OverrideSprite()->PixelsPerUnit() : 100) / ReferencePixelsPerUnit();
}

Ref<Texture> Image::MainTexture() const {
    return OverrideSprite() ? OverrideSprite()->GetTexture() : Graphic::MainTexture();
}

bool Image::HasLostContent() const {
    // A destroyed override keeps its id and stays chosen; the image then counts as lost and does
    // not fall back to its own sprite.
    return IsLost(OverrideSprite());
}

void Image::SetNativeSize() {
    if (OverrideSprite()) ApplyNativeSize(OverrideSprite()->GetRect().Size() / PixelsPerUnit());
}

void Image::OnPopulateMesh(VertexHelper& mesh) {
    const Sprite* shown = OverrideSprite().Get();
    const ImageGeometry::Picture picture{DrawnArea(), ToColor32(GetColor()),
                                         shown ? shown->OuterUv() : Rect{0, 0, 1, 1}};

    if (type == Type::Filled) {
        ImageGeometry::AddFilled(mesh, picture, {fillMethod, fillOrigin, fillClockwise, fillAmount});
    } else if (shown && (type == Type::Tiled || (type == Type::Sliced && HasBorder()))) {
        const float pixels = PixelsPerUnit();
        // The tile is the sprite without its border: 64 pixels with 8 on each side, at 2 pixels
        // per unit, give (64 - 16) / 2 = 24. A sliced image passes zero, which stretches the inner
        // part.
        const Vector2 tile = type == Type::Tiled ? (shown->GetRect().Size() - BorderSize(*shown)) / pixels : Vector2{};
        ImageGeometry::AddSliced(mesh, picture, {shown->Border() / pixels, shown->InnerUv(), fillCenter, tile});
    } else {
        // Sliced images without a border, and sliced or tiled ones without a sprite, also end
        // here.
        mesh.AddQuad(picture.area, picture.color, picture.uv);
    }
}

Vector2 Image::PreferredSize() const {
    const Sprite* shown = OverrideSprite().Get();
    if (!shown) return {};
    return (Stretches() ? BorderSize(*shown) : shown->GetRect().Size()) / PixelsPerUnit();
}

Rect Image::DrawnArea() const {
    const Rect& whole = Rectangle().LocalRect();
    if (!preserveAspect || Stretches() || !OverrideSprite()) return whole;
    const Vector2 pixels = OverrideSprite()->GetRect().Size();
    if (pixels.x <= 0 || pixels.y <= 0) return whole;

    // The smaller ratio fits both sides: a 50 by 50 sprite in a 200 by 100 rectangle is scaled by
    // min(4, 2) = 2 to 100 by 100.
    const Vector2 size = pixels * std::min(whole.width / pixels.x, whole.height / pixels.y);
    // Local coordinates start at the pivot, so a centred pivot puts that minimum at (-50, -50).
    const Vector2 min = -Scale(size, Rectangle().Pivot());
    return Rect::MinMax(min, min + size);
}

}  // namespace engine
