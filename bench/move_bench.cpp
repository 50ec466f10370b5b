/*
 * Times the search for a path through a walled maze, and a frame of many actors who walk such
 * paths. Both benchmarks build the same maze, which holds a baked navigation mesh and a floor
 * collider. The layer names are global, so each benchmark declares its MazeLayers before the maze
 * and destroys the maze before the names go.
 */
#include <string>
#include <vector>

#include "allocations.h"
#include "behaviour/move/actor_move_fsm.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/frame.h"
#include "engine/core/layers.h"
#include "engine/core/time.h"
#include "engine/navigation/navigation_baker.h"
#include "engine/navigation/navigation_surface.h"
#include "engine/physics/collider.h"
#include "presentation/layer_mng.h"

namespace {

using namespace engine;

constexpr float kSide = 100;

/// Takes the maze's layer names away again when it goes.
struct MazeLayers {
    ~MazeLayers() {
        Layers::SetNames({});
        LayerMng::Init();
    }
};

/// A square of kSide with a row of walls across it, each with a gap at alternating ends, and its ground on "Terrain".
Ref<SceneObject> Maze() {
    std::vector<std::string> names(32);
    names[0] = "Default";
    names[8] = "Terrain";
    names[9] = "Block";
    Layers::SetNames(names);
    // Follows SetNames here and in the destructor above, so that it runs with the names then in
    // force.
    LayerMng::Init();

    std::vector<Vector3> positions;
    std::vector<std::uint32_t> indices;
    // Adds two triangles over four corners. The indices go in first because they count from the
    // number of positions before the new corners are added.
    const auto quad = [&](Vector3 corner, Vector3 first, Vector3 second) {
        for (const std::uint32_t index : {0, 1, 2, 0, 2, 3}) {
            indices.push_back(static_cast<std::uint32_t>(positions.size()) + index);
        }
        positions.insert(positions.end(), {corner, corner + first, corner + first + second, corner + second});
    };
    quad({0, 0, 0}, {0, 0, kSide}, {kSide, 0, 0});
    for (float x = 20; x < kSide; x += 20) {
        // The walls at 20 and 60 run from 0 to 90 and those at 40 and 80 from 10 to 100, so a path
        // has to swing from one side to the other at each wall.
        const float from = static_cast<int>(x / 20) % 2 ? 0 : 10;
        quad({x, 0, from}, {0, 0, kSide - 10}, {0, 3, 0});
        // The wall's other face, one unit on. Its two edges are swapped, which turns its winding
        // round so that the faces point away from each other.
        quad({x + 1, 0, from}, {0, 3, 0}, {0, 0, kSide - 10});
    }
    const Ref<SceneObject> maze = SceneObject::Create("maze");
    maze->AddComponent<NavigationSurface>()->mesh = MakeAsset<NavigationMesh>(BakeNavigation(positions, indices, {}));
    const Ref<SceneObject> floor = SceneObject::Create("floor");
    floor->GetTransform().SetParent(&maze->GetTransform());
    // The box is 1 high and centred at -0.5, so its top lies at 0, level with the baked ground.
    floor->GetTransform().SetPosition({kSide / 2, -0.5f, kSide / 2});
    floor->SetLayer(Layers::NameToLayer("Terrain"));
    floor->AddComponent<BoxCollider>()->SetSize({kSide, 1, kSide});
    return maze;
}

/// One walking distance of a target query: a path through the maze, pushed off its walls and checked for blocks.
void StartPath(benchmark::State& state) {
    const MazeLayers layers;
    const Ref<SceneObject> maze = Maze();
    std::size_t corners = 0;
    for (auto _ : state) {
        const MovePath path = GameStageUtility::StartPath({5, 0, 50}, {95, 0, 50}, 24);
        if (!path) state.SkipWithError("no path through the maze");
        corners = path ? path->size() : 0;
    }
    state.counters["corners"] = static_cast<double>(corners);
    DestroyNow(maze);
}

BENCHMARK(StartPath)->Name("Move/StartPath")->Unit(benchmark::kMicrosecond);

/// A frame of that many actors walking through the maze and back, each casting to the ground once.
void Walkers(benchmark::State& state) {
    const MazeLayers layers;
    const Ref<SceneObject> maze = Maze();
    std::vector<Ref<ActorMoveFSM>> walkers;
    for (int i = 0; i < state.range(0); ++i) {
        const Ref<SceneObject> object = SceneObject::Create("walker");
        object->GetTransform().SetParent(&maze->GetTransform());
        // The walkers line up before the first wall at depths 5 to 94. The 91st starts again at 5,
        // so with 100 walkers ten places are shared by two.
        object->GetTransform().SetPosition({5, 0, 5 + static_cast<float>(i % 90)});
        const Ref<ActorMoveFSM> walker = walkers.emplace_back(object->AddComponent<ActorMoveFSM>());
        walker->curRealSpeed(5);
        walker->IsDummy(false);
    }
    Frame::Step(Time::kFixedDelta);
    std::vector<MovePath> ways[2];
    for (const Ref<ActorMoveFSM>& walker : walkers) {
        const Vector3 from = walker->GetTransform().Position();
        const Vector3 to = from + Vector3{90, 0, 0};
        // Both ways are found before the measured loop, which leaves the path search out of the
        // frame's figure.
        ways[0].push_back(GameStageUtility::StartPath(from, to, 24));
        ways[1].push_back(GameStageUtility::StartPath(to, from, 24));
        if (!ways[0].back() || !ways[1].back()) state.SkipWithError("no way through the maze");
    }
    std::vector<int> legs(walkers.size(), 0);
    {
        // The block ends with the loop, so the counter is gone before the maze is torn down.
        const bench::AllocationCounter counter(state);
        for (auto _ : state) {
            for (std::size_t i = 0; i < walkers.size(); ++i) {
                // An even leg takes the way there and an odd one the way back. A walker gets a new
                // way only once it has stopped, so each starts where the last one ended.
                if (!walkers[i]->isMoving()) walkers[i]->MoveTo(ways[legs[i]++ % 2][i], 0, false);
            }
            Frame::Step(Time::kFixedDelta);
        }
    }
    DestroyNow(maze);
    Frame::Step(Time::kFixedDelta);
}

BENCHMARK(Walkers)->Name("Move/Walkers")->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
