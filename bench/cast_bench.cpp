/*
 * Times a vertical line cast onto generated ground, at two mesh sizes, to show how the cost grows
 * with the triangles. The start point moves a little each time, so that successive casts meet
 * different places.
 */
#include "allocations.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh.h"

namespace {

using namespace engine;

constexpr float kSide = 400;

/// Rolling ground of at least this many triangles.
Ref<Mesh> Terrain(std::int64_t triangles) {
    // Each square cell gives two triangles. For 1,000 triangles, the root of 500 is about 22.4, so
    // 23 cells a side give 1,058.
    const auto cells = static_cast<std::uint32_t>(std::ceil(std::sqrt(triangles / 2.0)));
    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    for (std::uint32_t row = 0; row <= cells; ++row) {
        for (std::uint32_t column = 0; column <= cells; ++column) {
            const auto corner = static_cast<std::uint32_t>(positions.size());
            const float x = kSide * column / cells;
            const float z = kSide * row / cells;
            positions.push_back({x, 8 * std::sin(x / 30) * std::cos(z / 40), z});
            // The last row and column only close the cells before them and start none.
            if (row == cells || column == cells) continue;
            // A row holds cells + 1 vertices, so that step leads to the same column in the next
            // row.
            for (const std::uint32_t step : {0u, cells + 1, cells + 2, 0u, cells + 2, 1u}) {
                indices.push_back(corner + step);
            }
        }
    }
    return MakeAsset<Mesh>(MeshData{.positions = std::move(positions), .subMeshes = {std::move(indices)}});
}

/// What a walking actor does once a frame.
void Cast(benchmark::State& state) {
    const Ref<SceneObject> ground = SceneObject::Create();
    ground->AddComponent<MeshCollider>()->SetSharedMesh(Terrain(state.range(0)));
    Vector3 place{1, 0, 1};
    const auto castDown = [&] { return Physics::LineCast(place.WithY(1000), place.WithY(-1000), kAllLayers); };
    // The first cast builds the search tree.
    castDown();

    const bench::AllocationCounter allocations(state);
    for (auto _ : state) {
        // Wrapping at 399 keeps the line over the ground, which ends at 400.
        place = {Repeat(place.x + 0.11f, kSide - 1), 0, Repeat(place.z + 0.07f, kSide - 1)};
        if (!castDown()) state.SkipWithError("the cast missed the ground");
    }
    DestroyNow(ground);
}

BENCHMARK(Cast)->Arg(1000)->Arg(100000);

}  // namespace
