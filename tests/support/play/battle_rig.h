#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/asset_mng.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "support/engine/test_content.h"

class DungeonStage;
class LuaEngine;
class MainEntourage;
class Monster;
class SmartActor;
class Spawner;

namespace test {

/// A fight in a dungeon stage without the scene's loading: the skill, projectile and monster tables and the effects
/// they name, in real packages; the effect spawner; the scene and ability managers with the message handlers; a
/// dungeon stage that is registered but runs no machine; and a stand-in main player (id 77, camp 3) at the origin.
///
/// Skills: kSlash winds up for 0.2 s, cuts twice (0.3 s and 0.4 s, each with an effect), recovers for 0.2 s, shows
/// a delayed burst 0.1 s into its cuts for 0.5 s and hits at 0.2 s and 0.5 s with a spark. kEmber winds up for 0.2
/// s, casts for 0.3 s with a delayed burst and fires a homing ember (speed 10, a flight and a finish effect) that
/// hits with a spark on arrival. A mercenary's slash calls out "Stay down!", in a bubble where the parameter row 82
/// gives it a time. Projectile 2 flies straight at speed 10 without effects, for 4 to 30 units. Monsters
/// of type 1 have the bones "Bip001", "shotPoint" and "hitPoint".
class BattleRig {
public:
    static constexpr int kSlash = 11;
    static constexpr int kEmber = 12;
    static constexpr std::uint64_t kPlayerId = 77;
    static constexpr std::uint32_t kPlayerSort = 1;
    static constexpr std::uint32_t kMonsterSort = 4;
    static constexpr std::uint32_t kMercenarySort = 7;

    explicit BattleRig(TestContent::Sources extra = {});
    ~BattleRig();
    BattleRig(const BattleRig&) = delete;

    /// A monster of type 1 and camp 2 standing at `at`, registered, with its model loaded and shown.
    engine::Ref<Monster> AddMonster(std::uint64_t id, engine::Vector3 at, std::uint32_t hp = 1000);
    /// The player's squad of `count` mercenaries, items 101 up, as the server brings it: the fight list, their
    /// models, then their awakening with 1000 HP and 100 MP. They fight by themselves from then on.
    std::vector<engine::Ref<MainEntourage>> AddSquad(int count);

    /// One object of a cast or its result, by its kind as the wire counts them.
    struct Party {
        std::uint32_t sort = kMonsterSort;
        std::uint64_t id = 0;
    };
    /// The server's result of a cast of `skill` through the dispatcher: the target takes `damage` and keeps
    /// `hpLeft`. Sequence number 0 announces the cast of another; any other number confirms the client's own try.
    static void Cast(Party caster, int skill, Party target, std::uint32_t damage, std::uint32_t hpLeft,
                     std::uint32_t seq = 0);
    /// A monster's cast on another.
    static void Cast(std::uint64_t caster, int skill, std::uint64_t target, std::uint32_t damage,
                     std::uint32_t hpLeft) {
        Cast({kMonsterSort, caster}, skill, {kMonsterSort, target}, damage, hpLeft);
    }
    /// What the fight has lent and not given back: projectiles and their records, delayed effects and effects, one
    /// line each; empty when nothing is out.
    std::string Lent() const;

    TestContent content;
    engine::Ref<AssetMng> cache;
    engine::Ref<Spawner> spawner;
    engine::Ref<DungeonStage> stage;
    engine::Ref<SmartActor> mainPlayer;
    /// Started by the first squad, for the scripts' skill lists.
    engine::Ref<LuaEngine> host;

private:
    /// What the rig put in the scene, which goes with it.
    std::vector<engine::Ref<engine::SceneObject>> made;
};

}  // namespace test
