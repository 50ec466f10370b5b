/*
 * Builds the polygon as a triangle fan, with one centre vertex at the pivot and the corners around
 * it, and tests hits against the same corners. OnPopulateMesh clears and refills `outterVertices`
 * on each build, and IsRaycastLocationValid passes them to Contains in the same local space.
 */
#include "ui/widgets/graphics/polygon_image.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_info.h"
#include "engine/render/sprite.h"
#include "ui/widgets/color_bytes.h"

MIREL_REGISTER(PolygonImage);

void PolygonImage::Describe(engine::Fields<PolygonImage>& fields) {
    fields.Base<BaseImage>()
        .Add("usePolygonRaycast", &PolygonImage::usePolygonRaycast)
        .Add("segments", &PolygonImage::segments)
        .Add("angelOffset", &PolygonImage::angelOffset)
        .Add("fillPercent", &PolygonImage::fillPercent);
}

bool PolygonImage::Contains(engine::Vector2 p, std::span<const engine::Vector3> outterVertices) {
    int crossings = 0;
    for (std::size_t i = 0; i < outterVertices.size(); ++i) {
        const engine::Vector3 a = outterVertices[i];
        const engine::Vector3 b = outterVertices[(i + 1) % outterVertices.size()];
        // Half-open in y, so that a corner on the ray's level counts for one of its two edges only.
        const bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
        // The x where the edge reaches the level of p. `spans` rules out level edges first, so the
        // division never meets a zero height. For an edge from (4, 0) to (4, 2) and p = (1, 1), 1
        // < 4 counts as a crossing.
        if (spans && p.x < a.x + (b.x - a.x) * ((p.y - a.y) / (b.y - a.y))) ++crossings;
    }
    // An empty outline gives no crossings, hence no hit.
    return crossings % 2 == 1;
}

bool PolygonImage::IsRaycastLocationValid(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) {
    if (!usePolygonRaycast || !OverrideSprite()) return BaseImage::IsRaycastLocationValid(screenPoint, camera);
    const std::optional<engine::Vector2> local = Rectangle().ScreenToLocal(screenPoint, camera);
    return local && Contains(*local, outterVertices);
}

void PolygonImage::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.Clear();
    outterVertices.clear();

    const engine::Rect& area = Rectangle().LocalRect();
    const float pivotX = Rectangle().Pivot().x;
    const int n = segments;
    // The outline is already cleared here, so a polygon without segments takes no polygon hits
    // either.
    if (n < 1) return;

    const engine::Ref<engine::Sprite>& shown = OverrideSprite();
    const engine::Rect uv = shown ? shown->OuterUv() : engine::Rect{};
    const engine::Vector2 uvCenter = uv.Center();
    // A side of no length gives that axis no spread of texture coordinates.
    const engine::Vector2 uvScale{area.width != 0 ? uv.width / area.width : 0,
                                  area.height != 0 ? uv.height / area.height : 0};
    const int corners = std::max(engine::ToInt(fillPercent * static_cast<float>(n)), 0);
    const engine::Color32 color = TruncateToColor32(GetColor());

    // Vertex 0 is the centre, so the corners take the indices from 1 to `corners`.
    mesh.AddVertex(engine::Vector3{}, color, uvCenter);
    // The radius follows the width alone.
    const float radius = area.width * pivotX;
    float angle = angelOffset * 0.017453292f;
    const float step = 6.2831855f / static_cast<float>(n);
    for (int i = 0; i < corners; ++i) {
        const engine::Vector3 corner{radius * std::cos(angle), radius * std::sin(angle), 0};
        // With a width of 200 and a UV width of 1, a corner at x = 100 lies 0.5 from the middle of
        // the sprite's UV.
        mesh.AddVertex(corner, color, uvCenter + engine::Scale(uvScale, corner.XY()));
        if (usePolygonRaycast) outterVertices.push_back(corner);
        angle += step;
    }
    for (int i = 1; i < corners; ++i) mesh.AddTriangle(i, 0, i + 1);
    // The loop leaves out the wedge from the last corner back to the first: with 4 corners it
    // draws 3 triangles, and this adds the fourth.
    if (fillPercent == 1) mesh.AddTriangle(corners, 0, 1);
}
