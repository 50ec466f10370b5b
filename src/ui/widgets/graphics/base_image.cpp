/*
 * Answers drawing and layout from whichever sprite is shown, the override coming before the
 * image's own. Both setters share one change routine that marks the graphic dirty, and the quad,
 * texture and preferred size are worked out from the fields whenever they are asked for.
 */
#include "ui/widgets/graphics/base_image.h"

#include "engine/canvas/graphics/vertex_helper.h"
#include "engine/core/class_info.h"
#include "engine/render/sprite.h"
#include "ui/widgets/color_bytes.h"

MIREL_REGISTER(BaseImage);

void BaseImage::Describe(engine::Fields<BaseImage>& fields) {
    fields.Base<engine::Graphic>()
        .Add("m_Sprite", &BaseImage::m_Sprite)
        .Add("m_overrideSprite", &BaseImage::m_overrideSprite)
        .Add("m_EventAlphaThreshold", &BaseImage::m_EventAlphaThreshold);
}

void BaseImage::SetSprite(const engine::Ref<engine::Sprite>& value) {
    ChangeSprite(m_Sprite, value);
}

const engine::Ref<engine::Sprite>& BaseImage::OverrideSprite() const {
    // Decided by the id and not by whether the reference tests true, so an override with an id is
    // chosen even if it tests false.
    return m_overrideSprite.Id() != 0 ? m_overrideSprite : m_Sprite;
}

void BaseImage::SetOverrideSprite(const engine::Ref<engine::Sprite>& value) {
    ChangeSprite(m_overrideSprite, value);
}

void BaseImage::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.AddQuad(Rectangle().LocalRect(), TruncateToColor32(GetColor()), {0, 0, 1, 1});
}

float BaseImage::PixelsPerUnit() const {
    // A sprite of 200 on a canvas of 100 gives 2, and a sprite 128 wide then prefers a width of
    // 64.
    return (m_Sprite ? m_Sprite->PixelsPerUnit() : 100) / ReferencePixelsPerUnit();
}

engine::Ref<engine::Texture> BaseImage::MainTexture() const {
    const engine::Ref<engine::Sprite>& shown = OverrideSprite();
    return shown && shown->GetTexture().Id() != 0 ? shown->GetTexture() : engine::Texture::White();
}

bool BaseImage::HasLostContent() const {
    return engine::IsLost(OverrideSprite());
}

float BaseImage::PreferredWidth() const {
    const engine::Ref<engine::Sprite>& shown = OverrideSprite();
    return shown ? shown->GetRect().width / PixelsPerUnit() : 0;
}

float BaseImage::PreferredHeight() const {
    const engine::Ref<engine::Sprite>& shown = OverrideSprite();
    return shown ? shown->GetRect().height / PixelsPerUnit() : 0;
}

bool BaseImage::IsRaycastLocationValid(engine::Vector2, const engine::Ref<engine::Camera>&) {
    return true;
}

// A new own sprite marks the image even under an override, as it still sets the pixels per unit.
void BaseImage::ChangeSprite(engine::Ref<engine::Sprite>& field, const engine::Ref<engine::Sprite>& value) {
    // Compared first, since the value may be the field itself.
    if (field == value) return;
    field = value;
    SetAllDirty();
}
