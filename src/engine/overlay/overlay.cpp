/*
 * Turns immediate calls into quads on the screen, and runs the subscribers that make those calls
 * in the overlay phase. Labels, boxes and toggles come down to Fill and Write, which both end in
 * DrawQuads. One shared state holds the font, the reused mesh and generator, the subscribers and
 * the top of the next row. Callers count y downwards while drawing and the mouse count it upwards,
 * so positions pass through Flipped on the way.
 */
#include "engine/overlay/overlay.h"

#include "engine/canvas/text/font.h"
#include "engine/canvas/text/text_generator.h"
#include "engine/core/fields.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/input.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/packages/resources.h"
#include "engine/render/drawing.h"
#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace engine {

void OverlayStyle::Describe(Fields<OverlayStyle>& fields) {
    fields.Add("fontSize", &OverlayStyle::fontSize)
        .Add("textColor", &OverlayStyle::textColor)
        .Add("background", &OverlayStyle::background);
}

namespace Overlay {
namespace {

constexpr Color kPanelColor{0, 0, 0, 0.6f};
constexpr float kMargin = 4;
constexpr float kCheckBoxSide = 16;

struct State {
    Ref<Font> font;
    Ref<Mesh> mesh;
    TextGenerator generator;
    Event<> onDraw;
    float nextRowY = kMargin;
};

// Allocated once and never freed, so the state can still be used while other statics are being
// destroyed.
State& TheState() {
    static auto& state = *new State;
    return state;
}

TextSettings SettingsFor(const OverlayStyle& style) {
    // A reference into the state: the font loaded here serves later calls too. If loading gives
    // null, the next call tries again.
    Ref<Font>& font = TheState().font;
    if (!font) font = Resources::Load<Font>(kFontResource);

    TextSettings settings;
    settings.font = font;
    settings.fontSize = style.fontSize;
    settings.color = style.textColor;
    settings.horizontalOverflow = HorizontalOverflow::Overflow;
    settings.verticalOverflow = VerticalOverflow::Overflow;
    // The top-left corner, so the text hangs right and down from the origin that DrawQuads gives
    // it.
    settings.pivot = {0, 1};
    return settings;
}

/// Between our points and the screen's, either way.
Vector2 Flipped(Vector2 point) {
    return {point.x, Screen::Size().y - point.y};
}

/// Draws quads whose origin is the area's top-left corner.
void DrawQuads(const Rect& area, std::span<const UIVertex> vertices, const Texture* texture) {
    Ref<Mesh>& mesh = TheState().mesh;
    if (!mesh) mesh = MakeAsset<Mesh>();

    // Whole pixels: on a screen 600 high, an area at (10.4, 20) gets the origin (10, 580).
    // Vertices below the area's top therefore have a negative y.
    const Vector3 origin = ToVector3(Flipped({std::round(area.x), std::round(area.y)}));
    MeshData& data = mesh->Edit();
    data.Clear();
    std::vector<std::uint32_t>& indices = data.subMeshes.front();
    for (const UIVertex& vertex : vertices) {
        data.positions.push_back(origin + vertex.position);
        data.colors.push_back(vertex.color);
        data.uvs[0].push_back(vertex.uv0);
    }
    // Expects four vertices to a quad, in order around it. The second quad starts at 4 and gives
    // the triangles 4, 5, 6 and 6, 7, 4.
    for (std::uint32_t first = 0; first < vertices.size(); first += 4) {
        for (const std::uint32_t corner : {0, 1, 2, 2, 3, 0}) indices.push_back(first + corner);
    }
    Drawing::DrawOnScreen(*mesh, texture);
}

void Fill(const Rect& area, Color color) {
    if (!Window::IsOpen() || color.a <= 0) return;
    VertexHelper quad;
    quad.AddQuad({0, -area.height, area.width, area.height}, ToColor32(color), {});
    DrawQuads(area, quad.Vertices(), nullptr);
}

void Write(const Rect& area, std::string_view text, const OverlayStyle& style, Alignment alignment) {
    if (!Window::IsOpen() || text.empty()) return;
    TextSettings settings = SettingsFor(style);
    if (!settings.font) return;
    settings.extents = area.Size();
    settings.alignment = alignment;

    TextGenerator& generator = TheState().generator;
    generator.Generate(text, settings);
    DrawQuads(area, generator.Vertices(), settings.font->GetTexture().Get());
}

void RunPass() {
    TheState().nextRowY = kMargin;
    // A copy, so that a handler which subscribes or unsubscribes does not change the list being
    // walked.
    const Event<> subscribers = OnDraw();
    for (const Action& draw : subscribers.Handlers()) Log::Guarded(draw);
}

const Frame::System overlayPass{Frame::Phase::Overlay, &RunPass};

/// The font and the subscribers that a run set go with it.
void Forget() {
    TheState().font = nullptr;
    TheState().onDraw.Clear();
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

}  // namespace

void SetFont(const Ref<Font>& font) {
    TheState().font = font;
}

Event<>& OnDraw() {
    return TheState().onDraw;
}

// Rounded up to whole pixels, which keeps the rows built from these sizes on whole pixels as well.
Vector2 SizeOf(std::string_view text, const OverlayStyle& style) {
    const TextSettings settings = SettingsFor(style);
    return {std::ceil(TextGenerator::PreferredWidth(text, settings)),
            std::ceil(TextGenerator::PreferredHeight(text, settings))};
}

Rect NextRow(Vector2 size) {
    float& y = TheState().nextRowY;
    // Hands out the old y and moves it on in one step: a first row 16 high lies at 4, the next one
    // at 4 + 16 + 4 = 24.
    return {kMargin, std::exchange(y, y + size.y + kMargin), size.x, size.y};
}

void Label(const Rect& area, std::string_view text, const OverlayStyle& style) {
    Fill(area, style.background);
    Write(area, text, style, Alignment::UpperLeft);
}

void Box(const Rect& area, std::string_view text) {
    Fill(area, kPanelColor);
    Write(area, text, {}, Alignment::UpperCenter);
}

bool Toggle(const Rect& area, bool value, std::string_view text) {
    // The whole area reacts, caption included. The value flips before anything is drawn, so the
    // box shows the new state in the same frame.
    if (Input::GetMouseButtonDown(0) && area.Contains(Flipped(Input::MousePosition()))) value = !value;

    // Centred on the area's height: with y 10 and height 30 the box runs from 17 to 33, and its
    // white mark from 21 to 29.
    const Rect checkBox{area.x, area.Center().y - kCheckBoxSide / 2, kCheckBoxSide, kCheckBoxSide};
    const Vector2 inset{kMargin, kMargin};
    Fill(checkBox, Color::gray);
    if (value) Fill(Rect::MinMax(checkBox.Min() + inset, checkBox.Max() - inset), Color::white);
    Write(Rect::MinMax({checkBox.XMax() + kMargin, area.y}, area.Max()), text, {}, Alignment::MiddleLeft);
    return value;
}

void Label(std::string_view text, const OverlayStyle& style, float indent) {
    Rect row = NextRow(SizeOf(text, style));
    // Moves only this label; the column's next row is unaffected.
    row.x += indent;
    Label(row, text, style);
}

bool Toggle(bool value, std::string_view text) {
    const Vector2 caption = SizeOf(text);
    // Leaves the caption exactly its own width after the box and the gap: a caption of 50 by 14
    // takes a row of 70 by 16.
    return Toggle(NextRow({kCheckBoxSide + kMargin + caption.x, std::max(caption.y, kCheckBoxSide)}), value, text);
}

}  // namespace Overlay
}  // namespace engine
