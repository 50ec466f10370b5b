#include <algorithm>
#include <vector>

#include "allocations.h"
#include "battle_bench.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/query/game_stage_utility.h"
#include "engine/core/frame.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "game/game_center.h"
#include "game/stage/dungeon_stage.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "support/net/loopback_peer.h"
#include "support/play/battle_rig.h"
#include "support/play/yard.h"
#include "world/mercenary/main_entourage.h"

namespace {

using engine::Ref;
using test::BattleRig;

constexpr int kSquad = 5;
/// Each monster strikes a mercenary about this often, in frames.
constexpr int kMonsterCastFrames = 100;
constexpr std::uint32_t kMonsterHP = 1000;

/// The stand-in server of the fight: it confirms every cast that the squad tries, with a hit that the monster
/// survives, and lets the monsters strike back in turn.
class Server {
public:
    explicit Server(const std::vector<std::uint64_t>& monsters) : monsters(monsters) {}

    void Serve(const std::vector<Ref<MainEntourage>>& squad) {
        tries.clear();
        for (const auto& [seq, instance] : GameCenter::abilityMng->waitServerConfirmAbilityDic) {
            tries.emplace_back(seq, instance);
        }
        for (const auto& [seq, instance] : tries) {
            const std::uint64_t caster = instance->user ? instance->user->id() : 0;
            const std::uint64_t target = instance->target ? instance->target->id() : monsters.front();
            BattleRig::Cast({BattleRig::kMercenarySort, caster}, instance->abilityID, {BattleRig::kMonsterSort, target},
                            50, kMonsterHP - 50, seq);
        }
        // A steady share of the monsters strikes each frame.
        due += static_cast<int>(monsters.size());
        for (; due >= kMonsterCastFrames; due -= kMonsterCastFrames) {
            const std::uint64_t monster = monsters[next % monsters.size()];
            const Ref<MainEntourage>& victim = squad[next % squad.size()];
            const int skill = next % 2 ? BattleRig::kSlash : BattleRig::kEmber;
            BattleRig::Cast({BattleRig::kMonsterSort, monster}, skill, {BattleRig::kMercenarySort, victim->id()}, 10,
                            900);
            ++next;
        }
    }

private:
    const std::vector<std::uint64_t>& monsters;
    int due = 0;
    std::size_t next = 0;
    std::vector<std::pair<std::uint32_t, std::shared_ptr<AbilityInstance>>> tries;
};

/// The ground and the fight's managers, shared by the runs: the content caches keep what the first rig loaded.
struct Arena {
    test::Yard yard;  // first: the rig keeps its layer names
    BattleRig rig;
    std::vector<std::uint64_t> monsters;
    std::uint64_t nextId = 1;
};

Arena& TheArena() {
    // Never destroyed: the engine's shutdown at the end of the program takes its objects. So the battle runs last.
    static Arena* const arena = new Arena;
    return *arena;
}

void Step() {
    engine::Frame::Step(engine::Time::kFixedDelta);
}

/// One frame of a running fight: that many monsters across the yard's wall and the player's squad of five, who walk
/// round it, cast at them and are struck back, with every effect, projectile and number that this brings; all but
/// drawing.
void Frame(benchmark::State& state) {
    Arena& arena = TheArena();
    // The server takes away the monsters of the last run.
    for (const std::uint64_t id : arena.monsters) {
        pt_scene_dec_c003 removal;
        removal.oid = id;
        test::LoopbackPeer::Deliver(removal);
    }
    arena.monsters.clear();
    for (int frame = 0; frame < 50; ++frame) Step();

    arena.rig.mainPlayer->GetTransform().SetPosition({8, 0, 20});
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const std::uint64_t id = arena.nextId++;
        arena.rig.AddMonster(id, {23 + static_cast<float>(i % 8) * 2, 0, 2 + static_cast<float>(i / 8) * 2.2f},
                             kMonsterHP);
        arena.monsters.push_back(id);
    }
    const std::vector<Ref<MainEntourage>> squad = arena.rig.AddSquad(kSquad);
    Server server(arena.monsters);
    // Into the thick of it: the squad has found its targets and the pools have grown to what the fight needs. The
    // squad holds back while any monster still shows the state that it was built in, until its first idle variant,
    // which comes after 5 s or more.
    int warm = 0;
    for (int frame = 0; frame < 5000 && warm < 500; ++frame) {
        server.Serve(squad);
        Step();
        if (GameStageUtility::GetAllCanAttackNum(arena.rig.stage.Get(), true) > 0) ++warm;
    }
    if (warm < 500) state.SkipWithError("the squad never took up the fight");
    std::int64_t tries = 0;
    {
        const bench::AllocationCounter counter(state);
        for (auto _ : state) {
            server.Serve(squad);
            Step();
            tries += static_cast<std::int64_t>(GameCenter::abilityMng->waitServerConfirmAbilityDic.size());
        }
    }
    state.counters["monsters"] = count;
    state.counters["squad"] = static_cast<double>(
        std::count_if(squad.begin(), squad.end(), [](const Ref<MainEntourage>& mercenary) { return bool(mercenary); }));
    state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
}

}  // namespace

void bench::RegisterBattle() {
    benchmark::RegisterBenchmark("Battle/Frame", Frame)
        ->Arg(10)
        ->Arg(100)
        ->Iterations(1000)
        ->Unit(benchmark::kMicrosecond);
}
