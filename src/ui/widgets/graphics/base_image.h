#pragma once

#include "engine/canvas/events/raycast_filter.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_provider.h"

namespace engine {
class Sprite;
}

/// The least image: a sprite and an override sprite, one quad over the rectangle, the sprite's size for layout, and
/// hits on the whole rectangle. The polygon image builds on it.
class BaseImage : public engine::Graphic, public engine::LayoutProvider, public engine::RaycastFilter {
public:
    static void Describe(engine::Fields<BaseImage>& fields);

    const engine::Ref<engine::Sprite>& GetSprite() const { return m_Sprite; }
    /// Another sprite marks layout, vertices and material.
    void SetSprite(const engine::Ref<engine::Sprite>& value);
    /// The sprite that is drawn: the override, or without one the image's own.
    const engine::Ref<engine::Sprite>& OverrideSprite() const;
    void SetOverrideSprite(const engine::Ref<engine::Sprite>& value);

    /// Kept for the scripts; the hit test does not read it.
    float EventAlphaThreshold() const { return m_EventAlphaThreshold; }
    void SetEventAlphaThreshold(float value) { m_EventAlphaThreshold = value; }

    /// The own sprite's pixels per unit over the canvas's; the override sprite is not asked, so an image that only
    /// has one counts 100.
    float PixelsPerUnit() const;

    /// The drawn sprite's texture, else white.
    engine::Ref<engine::Texture> MainTexture() const override;
    bool HasLostContent() const override;

    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    /// The drawn sprite's size in units; 0 without one.
    float PreferredWidth() const override;
    float PreferredHeight() const override;
    float FlexibleWidth() const override { return -1; }
    float FlexibleHeight() const override { return -1; }
    int LayoutPriority() const override { return 0; }

    // The scripts may call these two; there is nothing to do around storing.
    void OnBeforeSerialize() {}
    void OnAfterDeserialize() {}

    /// Lets every point of the rectangle through.
    bool IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) override;

protected:
    /// The engine's one quad over the rectangle, with the colour truncated to bytes as every widget writes it.
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    void ChangeSprite(engine::Ref<engine::Sprite>& field, const engine::Ref<engine::Sprite>& value);

    engine::Ref<engine::Sprite> m_Sprite;
    engine::Ref<engine::Sprite> m_overrideSprite;
    float m_EventAlphaThreshold = 1;
};
