/*
 * Keeps coloured lines until their time runs out and submits them as a single line mesh to cameras
 * that draw to the screen. Line and Sphere add segments to one shared source, which registers for
 * drawing when a line is added and stops once none is left. Expiry runs in the Overlay phase.
 */
#include "engine/render/debug_draw.h"

#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine::DebugDraw {
namespace {

constexpr int kCircleSegments = 32;

class Lines final : public DrawSource {
public:
    void Add(Vector3 from, Vector3 to, Color color, float seconds) {
        lines.push_back({from, to, ToColor32(color), Time::PreciseNow() + seconds});
        StartDrawing();
    }

    /// Runs after the cameras, so every line gets into one picture at least.
    void DropExpired() {
        // A line of 0 seconds ends at the very time it was added, so it goes at the first call.
        // The negated test also drops an end that is NaN.
        std::erase_if(lines, [](const Segment& line) { return !(line.end > Time::PreciseNow()); });
        if (lines.empty()) StopDrawing();
    }

private:
    struct Segment {
        Vector3 from;
        Vector3 to;
        Color32 color;
        double end;
    };

    void Submit(DrawList& list) override {
        if (!list.SeesLayer(0) || list.GetCamera().targetTexture) return;
        if (!mesh) mesh = MakeAsset<Mesh>(MeshData{.topology = Topology::Lines});
        MeshData& data = mesh->Edit();
        data.Clear();
        for (const Segment& line : lines) {
            for (const Vector3& point : {line.from, line.to}) {
                // Counting from 0, line n owns the vertices 2n and 2n + 1.
                data.subMeshes[0].push_back(static_cast<std::uint32_t>(data.positions.size()));
                data.positions.push_back(point);
                data.colors.push_back(line.color);
            }
        }
        // The sorting layer is compared first, so the lines come after everything in lower layers.
        const DrawOrder last{.sortingLayer = std::numeric_limits<int>::max()};
        list.Add({.mesh = mesh.Get(), .material = Material::SharedSprite().Get(), .order = last});
    }

    std::vector<Segment> lines;
    Ref<Mesh> mesh;
};

Lines allLines;

const Frame::System dropExpired{Frame::Phase::Overlay, [] { allLines.DropExpired(); }};

}  // namespace

void Line(Vector3 from, Vector3 to, Color color, float seconds) {
    allLines.Add(from, to, color, seconds);
}

void Sphere(Vector3 center, float radius, Color color, float seconds) {
    // Each axis pairs with the next: circles in the planes xy, yz and zx, of 32 lines each, 96 in
    // all. Segment 8 lies at a quarter turn.
    for (int axis = 0; axis < 3; ++axis) {
        const auto pointAt = [&](int segment) {
            const float angle = 2 * kPi * static_cast<float>(segment) / kCircleSegments;
            Vector3 point = center;
            point[axis] += radius * std::cos(angle);
            point[(axis + 1) % 3] += radius * std::sin(angle);
            return point;
        };
        for (int i = 0; i < kCircleSegments; ++i) Line(pointAt(i), pointAt(i + 1), color, seconds);
    }
}

}  // namespace engine::DebugDraw
