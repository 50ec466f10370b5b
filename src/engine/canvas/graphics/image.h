#pragma once

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_provider.h"

namespace engine {

class Sprite;

/// Draws a sprite, or without one a rectangle of its colour.
class Image : public Graphic, public LayoutProvider {
public:
    enum class Type {
        Simple,
        /// The sprite's border keeps its size, and the rest stretches.
        Sliced,
        /// The border keeps its size, and the rest repeats from the bottom-left, a quad a tile.
        Tiled,
        /// Only a part shows.
        Filled,
    };

    /// Each method numbers its origins from 0, as listed.
    enum class FillMethod {
        Horizontal,  ///< left, right
        Vertical,    ///< bottom, top
        Radial90,    ///< about the corner: bottom-left, top-left, top-right, bottom-right
        Radial180,   ///< about the middle of the edge: bottom, left, top, right
        Radial360,   ///< about the centre, starting at: bottom, right, top, left
    };

    static void Describe(Fields<Image>& fields);

    const Ref<Sprite>& GetSprite() const { return sprite; }
    void SetSprite(const Ref<Sprite>& value);
    /// The sprite that is drawn: the override, or without one the image's own.
    const Ref<Sprite>& OverrideSprite() const { return overrideSprite.Id() != 0 ? overrideSprite : sprite; }
    void SetOverrideSprite(const Ref<Sprite>& value);

    Type GetType() const { return type; }
    void SetType(Type value);
    /// For simple and filled images.
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { Change(preserveAspect, value); }
    void SetFillCenter(bool value) { Change(fillCenter, value); }

    void SetFillMethod(FillMethod value) { Change(fillMethod, value); }
    void SetFillOrigin(int value) { Change(fillOrigin, value); }
    void SetFillClockwise(bool value) { Change(fillClockwise, value); }
    float FillAmount() const { return fillAmount; }
    /// Clamps; NaN counts as 0.
    void SetFillAmount(float value) { Change(fillAmount, value > 0 ? Clamp01(value) : 0); }

    bool HasBorder() const;
    /// The sprite's pixels to a unit of the canvas.
    float PixelsPerUnit() const;

    Ref<Texture> MainTexture() const override;
    bool HasLostContent() const override;
    void SetNativeSize() override;

    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    /// The sprite's size; for sliced and tiled images, that of its border.
    float PreferredWidth() const override { return PreferredSize().x; }
    float PreferredHeight() const override { return PreferredSize().y; }

protected:
    void OnPopulateMesh(VertexHelper& mesh) override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value) SetVerticesDirty();
    }

    bool Stretches() const { return type == Type::Sliced || type == Type::Tiled; }
    Vector2 PreferredSize() const;
    /// The rectangle, narrowed about the pivot if the aspect is to be preserved.
    Rect DrawnArea() const;

    Ref<Sprite> sprite;
    Ref<Sprite> overrideSprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float fillAmount = 1;
};

}  // namespace engine
