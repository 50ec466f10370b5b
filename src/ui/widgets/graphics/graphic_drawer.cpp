/*
 * Keeps a list of segments in the graphic's own space and builds one quad for each when the mesh
 * is populated. World points are converted as they are stored, through the screen of the UI
 * camera, so a later move of the camera does not shift stored lines. Adding, clearing and a
 * completed read mark the vertices dirty.
 */
#include "ui/widgets/graphics/graphic_drawer.h"

#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"
#include "engine/lua/lua_ref.h"
#include "engine/render/camera.h"
#include "ui/ui_manager.h"
#include "ui/widgets/color_bytes.h"

namespace {

/// The UI camera, which draws the canvases; before the UI manager has one, the camera of the graphic's canvas.
engine::Ref<engine::Camera> UiCamera(const engine::Graphic& graphic) {
    if (UIManager::uiCamera) return UIManager::uiCamera;
    const engine::Ref<engine::Canvas> canvas = graphic.GetCanvas();
    return canvas ? canvas->RootCanvas().WorldCamera() : nullptr;
}

}  // namespace

MIREL_REGISTER(GraphicDrawer);

void GraphicDrawer::Describe(engine::Fields<GraphicDrawer>& fields) {
    fields.Base<engine::Graphic>()
        .Add("lineWidth", &GraphicDrawer::lineWidth)
        .Add("lineColor1", &GraphicDrawer::lineColor1)
        .Add("lineColor2", &GraphicDrawer::lineColor2)
        .Add("lineColor3", &GraphicDrawer::lineColor3);
}

void GraphicDrawer::AddLinePoint(engine::Vector2 from, engine::Vector2 to, std::uint8_t type) {
    lines.push_back({from, to, type});
    SetVerticesDirty();
}

void GraphicDrawer::AddLineWorldPoint(engine::Vector3 from, engine::Vector3 to, std::uint8_t type) {
    lines.push_back({WorldToLocal(from), WorldToLocal(to), type});
    SetVerticesDirty();
}

void GraphicDrawer::SetLinePoints(const engine::LuaTableRef& luaTable) {
    ReadLines(luaTable, false);
}

void GraphicDrawer::SetLineWorldPoints(const engine::LuaTableRef& luaTable) {
    ReadLines(luaTable, true);
}

void GraphicDrawer::Clear() {
    if (lines.empty()) return;
    lines.clear();
    SetVerticesDirty();
}

void GraphicDrawer::OnPopulateMesh(engine::VertexHelper& mesh) {
    mesh.Clear();
    if (!IsActive()) return;
    const float halfWidth = lineWidth * 0.5f;
    const engine::Color colors[] = {lineColor1, lineColor2, lineColor3};
    for (const LineData& line : lines) {
        // The range test guards the array index: type 2 reads entry 1. The graphic's own colour
        // plays no part.
        const engine::Color32 color =
            TruncateToColor32(line.type >= 1 && line.type <= 3 ? colors[line.type - 1] : engine::Color::blue);

        // The normal (1, -d.x / d.y) is perpendicular, since its dot product with d is d.x - d.x.
        // For d = (3, 4) it is (1, -0.75), normalised to (0.8, -0.6). A level segment has its own
        // case because d.y would divide by zero.
        const engine::Vector2 d = line.to - line.from;
        // Always toward +x, or up for a level segment.
        const engine::Vector2 normal =
            engine::Normalized(d.y == 0 ? engine::Vector2{0, 1} : engine::Vector2{1, -d.x / d.y}) * halfWidth;
        const auto corner = [&](engine::Vector2 position, engine::Vector2 uv) {
            return engine::UIVertex{engine::ToVector3(position), color, uv};
        };
        // The corners run round the quad: from (0, 0) to (4, 0) at width 2 they are (0, 1), (4,
        // 1), (4, -1) and (0, -1).
        mesh.AddQuad({corner(line.from + normal, {0, 0}), corner(line.to + normal, {0, 1}),
                      corner(line.to - normal, {1, 0}), corner(line.from - normal, {1, 1})});
    }
}

engine::Vector2 GraphicDrawer::WorldToLocal(engine::Vector3 point) const {
    const engine::Ref<engine::Camera> camera = UiCamera(*this);
    // Without a camera the point's x and y are taken as the screen point. Both steps must use the
    // same camera.
    const engine::Vector2 screen = camera ? camera->WorldToScreenPoint(point).XY() : point.XY();
    return Rectangle().ScreenToLocal(screen, camera).value_or(engine::Vector2{});
}

void GraphicDrawer::ReadLines(const engine::LuaTableRef& luaTable, bool world) {
    // The old segments go before anything is read, so a throw further down does not bring them
    // back.
    lines.clear();
    engine::lua::Visit visit(luaTable.GetState());
    engine::LuaStack& stack = visit.stack;
    luaTable.Push(stack);
    const int table = stack.Top();
    const int count = stack.ListSize(table);
    for (int i = 1; i <= count; ++i) {
        stack.PushItem(table, i);
        // The index is kept because later pushes move the top of the stack.
        const int item = stack.Top();
        if (stack.Kind(item) != engine::LuaKind::Table) stack.Mismatch(item, "table");
        const auto point = [&](std::string_view key) {
            stack.PushField(item, key);
            const engine::Vector2 value = stack.Get<engine::Vector2>(stack.Top());
            stack.Pop();
            return world ? WorldToLocal(engine::ToVector3(value)) : value;
        };
        LineData line{point("from"), point("to")};
        stack.PushField(item, "type");
        if (stack.Kind(stack.Top()) != engine::LuaKind::Number) stack.Mismatch(stack.Top(), "number");
        // Kept as an int, so 257 stays 257 and draws blue, where a byte would wrap to 1.
        line.type = stack.Get<int>(stack.Top());
        // Takes off the type and the element, so that each round ends at the stack height at which
        // it began.
        stack.Pop(2);
        lines.push_back(line);
    }
    SetVerticesDirty();
}
