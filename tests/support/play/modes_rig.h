#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/ref.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "support/net/loopback_peer.h"

class AssetMng;
class GameCenter;
class GameStage;
class MainPlayerInfo;

namespace test {

/// The client as the stage modes meet it: the tables they read, a connection to a peer on loopback, a root component
/// (not started), the main player manager with its sub-managers, a scene manager and a current stage.
///
/// Scenes: 2001 is a main-line battle with the route (0, 0), (10, 0) and the end point (20, 5), lineup 1; 3001 is the
/// single-boss scene with the route (0, 0), (10, 0), (5, 5), lineup 2; 4001 is a hero expedition. Dungeon 5 has five
/// waves. Parameter rows 24, 26 and 85 hold 1, 2 and 3. Artifact 3001 has the models "pet_a", "pet_b" and "pet_c" and
/// the route "loop"; artifact 3002 has no route.
class ModesRig {
public:
    /// `extra` adds sources to the tables, such as models; built-in resources are mounted too.
    explicit ModesRig(TestContent::Sources extra = {});
    ~ModesRig();

    /// The server's scene-entry answer for the scene: its type comes from its row.
    static void EnterScene(std::uint32_t scene);
    /// The actions sent since the last call, with their data (-1 for those without).
    std::vector<std::pair<int, std::int64_t>> Actions();

    TestContent content;
    engine::Ref<AssetMng> cache;
    LoopbackPeer peer;
    engine::Ref<GameCenter> root;
    std::shared_ptr<MainPlayerInfo> info;
    engine::Ref<GameStage> stage;
};

}  // namespace test
