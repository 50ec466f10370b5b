/*
 * Unpacks the mesh into a triangle list, recolours it six vertices at a time and packs it again.
 * The gradient type picks a row of the shade table, and a vertex's place in its quad picks the
 * entry.
 */
#include "ui/widgets/graphics/gradual.h"

#include <array>

#include "engine/core/class_info.h"
#include "ui/widgets/color_bytes.h"

namespace {

// Indexes the colour array in ModifyMesh, so both must keep the same order.
enum Shade { Top, Mid, Bottom };

/// The shade of each of a quad's six triangle-list vertices, by gradient type.
constexpr std::array<std::array<Shade, 6>, 4> kShades{{
    {Bottom, Top, Top, Top, Bottom, Bottom},  // Horizontal
    {Top, Top, Bottom, Bottom, Bottom, Top},  // Vertical
    {Top, Mid, Bottom, Bottom, Mid, Top},     // LeftBank
    {Mid, Top, Mid, Mid, Bottom, Mid},        // RightBank
}};

}  // namespace

MIREL_REGISTER(Gradual);

void Gradual::Describe(engine::Fields<Gradual>& fields) {
    fields.Add("type", &Gradual::type).Add("topColor", &Gradual::topColor).Add("buttomColor", &Gradual::buttomColor);
}

void Gradual::ChangeColor(std::vector<engine::UIVertex>& list, int index, engine::Color color) {
    // An index outside the list throws; a negative one turns into a huge index and throws too.
    list.at(static_cast<std::size_t>(index)).color = TruncateToColor32(color);
}

void Gradual::ModifyMesh(engine::VertexHelper& mesh) {
    if (!IsActive()) return;
    mesh.GetTriangleList(mVertexList);
    const auto kind = static_cast<std::size_t>(type);
    if (kind < kShades.size()) {
        // The middle shade of white and 0.5 grey is 0.75, written as byte 191.
        const engine::Color shades[] = {topColor, engine::Lerp(topColor, buttomColor, 0.5f), buttomColor};
        for (std::size_t first = 0; first + 6 <= mVertexList.size(); first += 6) {
            for (std::size_t i = 0; i < 6; ++i) {
                ChangeColor(mVertexList, static_cast<int>(first + i), shades[kShades[kind][i]]);
            }
        }
    }
    mesh.SetTriangleList(mVertexList);
}
