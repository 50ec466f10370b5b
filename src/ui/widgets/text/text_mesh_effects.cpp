/*
 * Three modifiers that rework the vertices of a generated text mesh, each doing nothing while
 * inactive. CircleText moves quads in place, four vertices at a time. TextOutline and TextSpace
 * read the mesh as a triangle list with six entries per quad; the first writes that list back
 * whole, the second copies four corners of each quad into the existing vertices.
 */
#include "ui/widgets/text/text_mesh_effects.h"

#include <cmath>
#include <numbers>

#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/io/utf.h"

void CircleText::Describe(engine::Fields<CircleText>& fields) {
    fields.Add("radius", &CircleText::radius).Add("spaceCoff", &CircleText::spaceCoff);
}

MIREL_REGISTER(CircleText);

const engine::Ref<engine::Text>& CircleText::text() {
    // Looked up on first use and tried again while none is found, so callers must test the result.
    if (!m_text) m_text = Owner().GetComponent<engine::Text>();
    return m_text;
}

void CircleText::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActive()) return;
    if (radius == 0) {
        engine::Log::Error("radius could not be zero!");
        return;
    }
    verts.clear();
    // The call to text() also fills m_text, which the lines below use directly.
    if (mesh.VertexCount() == 0 || !text()) return;
    verts.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    // Limits the loop to whole quads that the mesh really has.
    const int n = std::min(m_text->Generator().VisibleCharacterCount(), mesh.VertexCount() / 4);
    const float r = static_cast<float>(radius);
    // Arc length over radius gives the angle per character: font size 20, spaceCoff 1 and radius
    // 100 make 0.2 radians. A negative radius turns the sign of both step and target, which puts
    // the text along the bottom, still reading left to right.
    const float step = spaceCoff * static_cast<float>(m_text->FontSize()) / r;
    // The index of the middle character: 2 for five characters, 1.5 for four.
    const float c = static_cast<float>(n) * 0.5f - 0.5f;
    for (int i = 0; i < n; ++i) {
        const engine::Vector3 a = verts[static_cast<std::size_t>(4 * i)].position;
        const engine::Vector3 b = verts[static_cast<std::size_t>(4 * i + 2)].position;
        const engine::Vector3 centre = (a + b) * 0.5f;
        // The first of five characters at 0.2 radians each stands 0.4 to the left of the top, and
        // is turned by the same 0.4 to follow the curve.
        const float angle = step * (c - static_cast<float>(i)) + std::numbers::pi_v<float> / 2;
        const float turn = angle - std::numbers::pi_v<float> / 2;
        const float cs = std::cos(turn), sn = std::sin(turn);
        const engine::Vector3 target{r * std::cos(angle), r * std::sin(angle), 0};
        for (int k = 0; k < 4; ++k) {
            engine::UIVertex vertex = verts[static_cast<std::size_t>(4 * i + k)];
            const engine::Vector3 p = vertex.position - centre;
            // Turns the corner about the quad's own centre, then sets it on the circle. The
            // centre's old position is dropped, so only the character's index decides where it
            // lands.
            vertex.position = engine::Vector3{p.x * cs - p.y * sn, p.x * sn + p.y * cs, p.z} + target;
            mesh.Vertex(4 * i + k) = vertex;
        }
    }
}

MIREL_REGISTER(TextOutline);

void TextOutline::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActive()) return;
    // Shared by all instances to reuse its memory; the contents matter only within one call.
    static std::vector<engine::UIVertex> m_VertexList;
    mesh.GetTriangleList(m_VertexList);
    for (std::size_t q = 0; q + 6 <= m_VertexList.size(); q += 6) {
        // Entries 0 and 2 are opposite corners. They are copied because the loop below overwrites
        // them.
        const engine::UIVertex a = m_VertexList[q], b = m_VertexList[q + 2];
        const float dx = std::abs(a.position.x - b.position.x) * 0.1f;
        const float dy = std::abs(a.position.y - b.position.y) * 0.1f;
        const float uMin = std::min(a.uv0.x, b.uv0.x), uMax = std::max(a.uv0.x, b.uv0.x);
        const float vMin = std::min(a.uv0.y, b.uv0.y), vMax = std::max(a.uv0.y, b.uv0.y);
        const float du = (uMax - uMin) * 0.1f, dv = (vMax - vMin) * 0.1f;
        // Entries run top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
        static constexpr float kSideX[] = {-1, 1, 1, 1, -1, -1};
        static constexpr float kSideY[] = {1, 1, -1, -1, -1, 1};
        for (std::size_t i = 0; i < 6; ++i) {
            engine::UIVertex& v = m_VertexList[q + i];
            v.position += engine::Vector3{kSideX[i] * dx, kSideY[i] * dy, 0};
            // Position and texture grow by the same share, which keeps the glyph's scale: a quad
            // 10 wide with u from 0.2 to 0.4 becomes 12 wide with u from 0.18 to 0.42. The exact
            // comparison works because uMax is itself one of the corner values.
            v.uv0.x += v.uv0.x == uMax ? du : -du;
            v.uv0.y += v.uv0.y == vMax ? dv : -dv;
            v.uv1 = {uMin, vMin};
            v.uv2 = {uMax, vMax};
        }
    }
    mesh.SetTriangleList(m_VertexList);
}

void TextSpace::Describe(engine::Fields<TextSpace>& fields) {
    fields.Add("space", &TextSpace::space);
}

MIREL_REGISTER(TextSpace);

const engine::Ref<engine::Text>& TextSpace::text() {
    if (!m_text) m_text = Owner().GetComponent<engine::Text>();
    return m_text;
}

void TextSpace::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActive() || mesh.VertexCount() == 0 || !text()) return;
    std::vector<engine::UIVertex> list;
    mesh.GetTriangleList(list);

    using engine::Alignment;
    // Right stands for every alignment that the switch does not name.
    HorizontalAligmentType anchor = HorizontalAligmentType::Right;
    switch (m_text->GetAlignment()) {
        case Alignment::UpperLeft:
        case Alignment::MiddleLeft:
        case Alignment::LowerLeft:
            anchor = HorizontalAligmentType::Left;
            break;
        case Alignment::UpperCenter:
        case Alignment::MiddleCenter:
        case Alignment::LowerCenter:
            anchor = HorizontalAligmentType::Center;
            break;
        default:
            break;
    }

    const std::u16string units = engine::ToUtf16(m_text->GetText());
    // Counts UTF-16 units per line, without the breaks; a character outside the basic plane counts
    // as two.
    std::vector<int> lengths{0};
    for (const char16_t unit : units) {
        if (unit == u'\n') {
            lengths.push_back(0);
        } else {
            ++lengths.back();
        }
    }
    std::size_t start = 0;
    for (std::size_t line = 0; line < lengths.size(); ++line) {
        const int len = lengths[line];
        // Every line but the last also owns its break's quad; a one-line text too.
        const bool withBreak = line + 1 < lengths.size() || lengths.size() == 1;
        // For "ab\ncde" the first line takes 3 quads, entries 0 to 17, and the second starts at
        // entry 18.
        const std::size_t length = 6 * static_cast<std::size_t>(len + (withBreak ? 1 : 0));
        for (std::size_t s = start; s < start + length && s < list.size(); ++s) {
            const float k = static_cast<float>((s - start) / 6);
            float f = k;
            // The factor is 0 at the anchor. Three characters get 0, 1, 2 when aligned left, -1,
            // 0, 1 when centred and -2, -1, 0 when aligned right.
            if (anchor == HorizontalAligmentType::Center) f = k - static_cast<float>(len - 1) / 2;
            if (anchor == HorizontalAligmentType::Right) f = k - static_cast<float>(len - 1);
            list[s].position.x += space * f;
        }
        start += length;
    }
    // Entries 0, 1, 2 and 4 are the four distinct corners; 3 and 5 repeat 2 and 0. Writing them in
    // place leaves the mesh's vertex count as it was.
    for (std::size_t q = 0; 6 * q + 5 < list.size() && 4 * q + 3 < static_cast<std::size_t>(mesh.VertexCount()); ++q) {
        const int base = static_cast<int>(4 * q);
        mesh.Vertex(base) = list[6 * q];
        mesh.Vertex(base + 1) = list[6 * q + 1];
        mesh.Vertex(base + 2) = list[6 * q + 2];
        mesh.Vertex(base + 3) = list[6 * q + 4];
    }
}
