#pragma once

#include <string>

#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/layout/layout_provider.h"
#include "engine/canvas/text/text_generator.h"

namespace engine {

/// Draws a string, with the markup of markup.h. Without a font it draws nothing.
class Text : public Graphic, public LayoutProvider, private TextFormat {
public:
    static void Describe(Fields<Text>& fields);

    /// A derived class may keep a text of its own, and turn it into the display string.
    virtual const std::string& GetText() const { return displayText; }
    virtual void SetText(std::string value) { SetDisplayText(std::move(value)); }
    /// What the generator is given.
    const std::string& DisplayText() const { return displayText; }

    const Ref<Font>& GetFont() const { return font; }
    void SetFont(const Ref<Font>& value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int value) { Change(fontSize, value); }
    bool SupportRichText() const { return richText; }
    void SetSupportRichText(bool value) { Change(richText, value); }
    Alignment GetAlignment() const { return alignment; }
    void SetAlignment(Alignment value) { Change(alignment, value); }
    void SetAlignByGeometry(bool value) { Change(alignByGeometry, value); }
    void SetHorizontalOverflow(HorizontalOverflow value) { Change(horizontalOverflow, value); }
    void SetVerticalOverflow(VerticalOverflow value) { Change(verticalOverflow, value); }
    void SetBestFit(bool value) { Change(bestFit, value); }

    /// The generator's pixels to a canvas unit.
    float PixelsPerUnit() const { return CanvasScaleFactor(); }
    TextSettings GenerationSettings(Vector2 extents) const;
    /// Holds what the last rebuild generated.
    TextGenerator& Generator() { return generator; }

    Ref<Texture> MainTexture() const override;

    float MinWidth() const override { return 0; }
    float MinHeight() const override { return 0; }
    float PreferredWidth() const override;
    /// At the rectangle's present width.
    float PreferredHeight() const override;

protected:
    /// Marks geometry and layout dirty if it differs.
    void SetDisplayText(std::string value) { Change(displayText, std::move(value)); }

    // The two halves of OnPopulateMesh, for a derived class that reworks the vertices in between.

    /// Generates the display string for the rectangle, and gives the generator's vertices.
    std::vector<UIVertex>& GenerateDisplayText();
    /// Replaces the mesh with these generated quads, in canvas units, and has them drawn on whole pixels.
    void FillMesh(VertexHelper& mesh, std::span<const UIVertex> generated);

    void OnPopulateMesh(VertexHelper& mesh) override;
    /// Suppresses the text's own notice of a changed atlas meanwhile: what it generates is up to date.
    void UpdateGeometry() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;

private:
    friend class Fields<Text>;

    static void OnAtlasChanged(Font& changed);

    template <class T>
    void Change(T& field, T value) {
        if (field == value) return;
        field = std::move(value);
        SetVerticesDirty();
        SetLayoutDirty();
    }

    std::string displayText;
    TextGenerator generator;
    bool atlasNoticeSuppressed = false;
};

}  // namespace engine
