/*
 * Draws one quad whose texture coordinates run past the 0 to 1 range and leaves the repeating to
 * the texture's wrap mode. The setters only mark what has to be rebuilt; OnPopulateMesh then works
 * out the coordinates from the rectangle, the texture's size and `m_UVPivot`.
 */
#include "ui/widgets/graphics/raw_image_tiled.h"

#include "engine/core/class_info.h"
#include "engine/render/texture.h"
#include "ui/widgets/color_bytes.h"

MIREL_REGISTER(RawImageTiled);

void RawImageTiled::Describe(engine::Fields<RawImageTiled>& fields) {
    fields.Base<engine::Graphic>()
        .Add("m_Texture", &RawImageTiled::m_Texture)
        .Add("m_UVPivot", &RawImageTiled::m_UVPivot);
}

void RawImageTiled::SetTexture(const engine::Ref<engine::Texture>& value) {
    // Compared first, since the value may be the field itself.
    if (m_Texture == value) return;
    m_Texture = value;
    // The coordinates depend on the texture's size, so a new texture needs a new quad too.
    SetVerticesDirty();
    SetMaterialDirty();
}

void RawImageTiled::SetUvPivot(engine::Vector2 value) {
    if (m_UVPivot == value) return;
    m_UVPivot = value;
    SetVerticesDirty();
}

engine::Ref<engine::Texture> RawImageTiled::MainTexture() const {
    return m_Texture.Id() != 0 ? m_Texture : Graphic::MainTexture();
}

void RawImageTiled::SetNativeSize() {
    if (const engine::Ref<engine::Texture> texture = MainTexture()) ApplyNativeSize(texture->Size());
}

void RawImageTiled::OnStart() {
    Graphic::OnStart();
    if (!m_Texture) return;
    // Read, altered and written back whole, so that the other sampling settings stay as they were.
    engine::Sampling sampling = m_Texture->GetSampling();
    sampling.wrap = engine::TextureWrap::Repeat;
    m_Texture->SetSampling(sampling);
}

void RawImageTiled::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.Clear();
    const engine::Ref<engine::Texture> texture = MainTexture();
    if (!texture) return;

    const engine::Rect& area = Rectangle().LocalRect();
    // The origin is measured from the pivot, where the local space has its origin, not from a corner.
    const engine::Vector2 origin = engine::Scale(area.Size(), m_UVPivot);
    const engine::Vector2 texel{1.f / static_cast<float>(texture->Width()),
                                1.f / static_cast<float>(texture->Height())};
    // A rectangle from x = -128 to 128 with a UV pivot of 0.5 has its origin at 128. A texture 64
    // wide then gets u from -4 to 0, which is four repeats.
    const engine::Vector2 uvMin = engine::Scale(area.Min() - origin, texel);
    const engine::Vector2 uvMax = engine::Scale(area.Max() - origin, texel);
    mesh.AddQuad(area, TruncateToColor32(GetColor()), engine::Rect::MinMax(uvMin, uvMax));
}
