#pragma once

#include <cstdint>
#include <vector>

#include "engine/canvas/graphics/graphic.h"

namespace engine {
class LuaTableRef;
}

/// Draws straight segments, each a flat quad of one width in one of three colours, without joins or caps. The scripts
/// give points in the graphic's own space or in the UI's world space.
class GraphicDrawer : public engine::Graphic {
public:
    struct LineData {
        engine::Vector2 from;
        engine::Vector2 to;
        /// 1, 2 and 3 pick the colours; anything else draws blue.
        int type = 0;
    };

    static void Describe(engine::Fields<GraphicDrawer>& fields);

    void AddLinePoint(engine::Vector2 from, engine::Vector2 to, std::uint8_t type);
    /// Both points pass through the screen of the UI camera into the graphic's space.
    void AddLineWorldPoint(engine::Vector3 from, engine::Vector3 to, std::uint8_t type);
    /// Replaces the segments with those of a list of tables {from = vector, to = vector, type = number}. An element of
    /// another shape throws, and leaves the segments before it in place, unannounced.
    void SetLinePoints(const engine::LuaTableRef& luaTable);
    /// The same with points in the UI's world space, at z = 0.
    void SetLineWorldPoints(const engine::LuaTableRef& luaTable);
    /// An empty drawer is left alone.
    void Clear();

    const std::vector<LineData>& Lines() const { return lines; }

    /// The full width of each segment.
    float lineWidth = 2;
    engine::Color lineColor1 = engine::Color::white;
    engine::Color lineColor2 = engine::Color::white;
    engine::Color lineColor3 = engine::Color::white;

protected:
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    /// Starts from (0, 0), and stays there when the screen point misses the rectangle's plane.
    engine::Vector2 WorldToLocal(engine::Vector3 point) const;
    void ReadLines(const engine::LuaTableRef& luaTable, bool world);

    std::vector<LineData> lines;
};
