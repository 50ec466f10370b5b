/*
 * Draws one texture as a single quad over the whole rectangle, with uvRect choosing the part that
 * is shown.
 */
#include "engine/canvas/graphics/raw_image.h"

#include "engine/core/class_info.h"
#include "engine/render/texture.h"

namespace engine {

MIREL_REGISTER(RawImage);

void RawImage::Describe(Fields<RawImage>& fields) {
    fields.Base<Graphic>().Add("texture", &RawImage::texture).Add("uvRect", &RawImage::uvRect);
}

void RawImage::SetTexture(const Ref<Texture>& value) {
    // Compared first: the value may be this very field, which an exchange would empty.
    if (value == texture) return;
    texture = value;
    SetMaterialDirty();
}

Ref<Texture> RawImage::MainTexture() const {
    // The base class supplies the texture only if the reference has the id 0.
    return texture.Id() != 0 ? texture : Graphic::MainTexture();
}

void RawImage::SetNativeSize() {
    // A texture of 200 by 100 with a uvRect of width 0.5 and height 1 asks for 100 by 100.
    if (texture) ApplyNativeSize(Scale(texture->Size(), uvRect.Size()));
}

void RawImage::OnPopulateMesh(VertexHelper& mesh) {
    mesh.AddQuad(Rectangle().LocalRect(), ToColor32(GetColor()), uvRect);
}

}  // namespace engine
