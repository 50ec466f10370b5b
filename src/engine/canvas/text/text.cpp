/*
 * Draws a string as a mesh. The generator lays the display string out in pixels, and FillMesh
 * scales its quads back to canvas units and hands the renderer the matching pixel anchor. Enabled
 * texts share one set, which a single handler walks when a font's atlas changes, to mark the texts
 * of that font for new vertices.
 */
#include "engine/canvas/text/text.h"

#include <mutex>
#include <unordered_set>

#include "engine/canvas/layout/layout.h"
#include "engine/canvas/text/font.h"
#include "engine/core/class_info.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

/// A set rather than a subscription each, since lists switch their texts on and off by the hundred.
std::unordered_set<Text*>& EnabledTexts() {
    // Never destroyed, so a text that is disabled during shutdown still finds the set.
    static auto& texts = *new std::unordered_set<Text*>;
    return texts;
}

}  // namespace

MIREL_REGISTER(Text);

void Text::Describe(Fields<Text>& fields) {
    fields.Base<Graphic>().Add("text", &Text::displayText);
    fields.Add("font", &Text::font)
        .Add("fontSize", &Text::fontSize)
        .Add("fontStyle", &Text::fontStyle)
        .Add("lineSpacing", &Text::lineSpacing)
        .Add("supportRichText", &Text::richText)
        .Add("alignment", &Text::alignment)
        .Add("alignByGeometry", &Text::alignByGeometry)
        .Add("horizontalOverflow", &Text::horizontalOverflow)
        .Add("verticalOverflow", &Text::verticalOverflow)
        .Add("bestFit", &Text::bestFit)
        .Add("bestFitMinSize", &Text::bestFitMinSize)
        .Add("bestFitMaxSize", &Text::bestFitMaxSize);
}

void Text::SetFont(const Ref<Font>& value) {
    if (font == value) return;
    font = value;
    // The font also decides MainTexture, so this marks more than the vertices and layout that
    // Change does.
    SetAllDirty();
}

TextSettings Text::GenerationSettings(Vector2 extents) const {
    return {static_cast<const TextFormat&>(*this), GetColor(), extents, Rectangle().Pivot(), PixelsPerUnit()};
}

Ref<Texture> Text::MainTexture() const {
    return font ? font->GetTexture() : Graphic::MainTexture();
}

float Text::PreferredWidth() const {
    // Empty extents do no harm here, since the width is measured without a limit.
    return TextGenerator::PreferredWidth(displayText, GenerationSettings({})) / PixelsPerUnit();
}

float Text::PreferredHeight() const {
    return TextGenerator::PreferredHeight(displayText, GenerationSettings(Rectangle().Size())) / PixelsPerUnit();
}

std::vector<UIVertex>& Text::GenerateDisplayText() {
    generator.Generate(displayText, GenerationSettings(Rectangle().Size()));
    return generator.Vertices();
}

void Text::FillMesh(VertexHelper& mesh, std::span<const UIVertex> generated) {
    const float unitsPerPixel = 1 / PixelsPerUnit();
    mesh.Clear();
    // Each quad is copied before scaling, so the generator's own vertices stay in pixels. A
    // remainder of fewer than four vertices is dropped.
    for (; generated.size() >= 4; generated = generated.subspan(4)) {
        std::array quad{generated[0], generated[1], generated[2], generated[3]};
        for (UIVertex& vertex : quad) vertex.position *= unitsPerPixel;
        mesh.AddQuad(quad);
    }
    GetRenderer().SetPixelAnchor(TextGenerator::PixelAnchor(GenerationSettings(Rectangle().Size())));
}

void Text::OnPopulateMesh(VertexHelper& mesh) {
    const std::span<const UIVertex> generated = GenerateDisplayText();
    // Leaves out the closing quad: "abc" generates 16 vertices, of which 12 reach the mesh.
    // Without a font both the count and the list are empty.
    FillMesh(mesh, generated.first(4 * static_cast<std::size_t>(generator.VisibleCharacterCount())));
}

void Text::UpdateGeometry() {
    struct Suppression {
        bool& flag;
        ~Suppression() { flag = false; }
    };
    // The destructor clears the flag even if the rebuild throws; otherwise the text would miss
    // later atlas changes.
    const Suppression suppression{atlasNoticeSuppressed = true};
    Graphic::UpdateGeometry();
}

void Text::OnEnable() {
    static std::once_flag subscribed;
    // One subscription serves all texts, however often they are enabled.
    std::call_once(subscribed, [] { Font::OnAtlasChanged().Add(&Text::OnAtlasChanged); });
    Graphic::OnEnable();
    EnabledTexts().insert(this);
}

void Text::OnDisable() {
    EnabledTexts().erase(this);
    Graphic::OnDisable();
}

void Text::OnRectSizeChanged() {
    Graphic::OnRectSizeChanged();
    // Another width means another preferred height.
    Layout::MarkResized(Rectangle());
}

void Text::OnAtlasChanged(Font& changed) {
    // This walks the live set, so nothing called from the loop may enable or disable a text.
    for (Text* text : EnabledTexts()) {
        if (text->font == &changed && !text->atlasNoticeSuppressed) text->SetVerticesDirty();
    }
}

}  // namespace engine
