#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "allocations.h"
#include "assets/i_resource.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "engine/core/frame.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "engine/render/bitmap.h"
#include "game/game_center.h"
#include "game/stage/dungeon_stage.h"
#include "support/net/loopback_peer.h"
#include "support/play/battle_rig.h"
#include "support/play/table_content.h"
#include "support/play/yard.h"
#include "world/mercenary/main_entourage.h"

namespace {

using engine::Ref;
using test::BattleRig;

constexpr int kSquad = 5;
/// Each monster strikes a mercenary about this often, in frames.
constexpr int kMonsterCastFrames = 100;
constexpr std::uint32_t kMonsterHP = 1000;

void Step() {
    engine::Frame::Step(engine::Time::kFixedDelta);
}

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

/// A head bar: the component over a second slider behind the main one, each with its fill.
std::string BarTemplate() {
    const auto slider = [](const char* name, const char* color) {
        return fmt::format(R"({{"name": "{0}", "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"class": "Slider", "fillRect": "{0}/Fill"}}],
          "children": [{{"name": "Fill", "components": [
            {{"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
            {{"class": "Image", "color": "{1}", "raycastTarget": false}}]}}]}})",
                           name, color);
    };
    return fmt::format(R"({{"components": [{{"class": "RectTransform", "sizeDelta": [90, 10]}},
        {{"class": "BloodSliderPrefab", "mainSlider": "Main", "virtualSlider": "Virtual", "process": "Main/Fill"}}],
      "children": [{}, {}]}})",
                       slider("Virtual", "#fdf6e3"), slider("Main", "#7fd6dc"));
}

/// What the fighters show above their heads, in the game's UI packages: the HP and MP bars with the pictures of friend
/// and foe, and the speech bubble.
test::TestContent::Sources HeadTexts() {
    test::TestContent::Sources sources;
    for (const char* bar : {"bloodbar", "bloodbar_boss", "bluebar_boss"}) {
        sources.emplace_back(fmt::format("packages/uires/prefab/{0}.pakx/{0}.template.json", bar), BarTemplate());
    }
    sources.emplace_back("packages/uires/prefab/bubble.pakx/bubble.template.json",
                         R"({"components": [{"class": "RectTransform", "sizeDelta": [160, 40]},
                                            {"class": "BubblePrefab", "label": "Label"}],
                             "children": [{"name": "Label", "components": [
                                 {"class": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                 {"class": "Text", "color": "#2e3a59", "raycastTarget": false}]}]})");
    const std::string png = engine::Bitmap(4, 4, {255, 255, 255, 255}).EncodePng();
    for (const char* picture : {"pic_0039", "pic_0037"}) {
        const std::string path = fmt::format("packages/uires/atlas/pic.pakx/{}.png", picture);
        sources.emplace_back(path, png);
        sources.emplace_back(path + ".json", R"({"sprite": true})");
    }
    return sources;
}

/// The game's resource manager, which reads the UI packages, starts once for the process and keeps the folder that
/// it started on; so the UI packages are made once too. It starts here without the UI that the client starts with it.
void StartResources() {
    static const test::TestContent ui(HeadTexts());
    static const bool started = [] {
        const std::string data = engine::Application::DataFolder();
        engine::Application::SetDataFolder(ui.DataFolder());
        const auto startUI = std::exchange(IResourceManager::initializeUI, nullptr);
        IResourceManager::Init();
        IResourceManager::initializeUI = startUI;
        engine::Application::SetDataFolder(data);
        return true;
    }();
    (void)started;
}

/// The fight's own tables beside the rig's: the MP bar of the heroes' profession, which their row leaves at 0, and the
/// time of a bubble.
test::TestContent::Sources Tables() {
    return {test::TableSource("Occupation", "OccupationInitBlueBarRefTable",
                              R"([{"id": 0, "init_mp": 50, "energy_bar": ["pic.pakx", "pic_0037"]}])"),
            test::TableSource("paraConfig", "ParaConfigRefTable", R"([{"id": 82, "val": 2000}])")};
}

/// Whatever the fight leaves at the root of the scene goes with it: the spawner with its pools, the asset cache, and
/// the effects and projectiles still out when the run ends.
class Leftovers {
public:
    Leftovers() {
        StartResources();
        before = engine::Scenes::Roots();
    }

    ~Leftovers() {
        for (const Ref<engine::SceneObject>& root : engine::Scenes::Roots()) {
            if (std::find(before.begin(), before.end(), root) == before.end()) engine::DestroyNow(root);
        }
        Step();
    }

    Leftovers(const Leftovers&) = delete;

private:
    std::vector<Ref<engine::SceneObject>> before;
};

/// The ground and the fight's tables and managers, made for each run and taken down after it.
class Arena {
public:
    Arena() : rig(Tables()) {
        ConfigMng::Instance().InitParaRefTable();
        ConfigMng::Instance().InitOccupationInitBlueBarRefTableTable();
        for (int frame = 0; frame < 100 && ConfigMng::Instance().pendings > 0; ++frame) Step();
    }

    Arena(const Arena&) = delete;

    BattleRig& Rig() { return rig; }

private:
    Leftovers leftovers;  // first, so that it goes last
    test::Yard yard;      // before the rig, which keeps its layer names
    BattleRig rig;
};

/// One frame of a running fight: that many monsters across the yard's wall and the player's squad of five, who walk
/// round it, cast at them and are struck back, with every effect, projectile and number that this brings; all but
/// drawing.
void Frame(benchmark::State& state) {
    Arena arena;
    BattleRig& rig = arena.Rig();
    rig.mainPlayer->GetTransform().SetPosition({8, 0, 20});
    const int count = static_cast<int>(state.range(0));
    std::vector<std::uint64_t> monsters;
    for (int i = 0; i < count; ++i) {
        const std::uint64_t id = monsters.emplace_back(static_cast<std::uint64_t>(i) + 1);
        rig.AddMonster(id, {23 + static_cast<float>(i % 8) * 2, 0, 2 + static_cast<float>(i / 8) * 2.2f}, kMonsterHP);
    }
    const std::vector<Ref<MainEntourage>> squad = rig.AddSquad(kSquad);
    Server server(monsters);
    // Into the thick of it: the squad has found its targets and the pools have grown to what the fight needs. The
    // squad holds back while any monster still shows the state that it was built in, until its first idle variant,
    // which comes after 5 s or more.
    int warm = 0;
    for (int frame = 0; frame < 5000 && warm < 500; ++frame) {
        server.Serve(squad);
        Step();
        if (GameStageUtility::GetAllCanAttackNum(rig.stage.Get(), true) > 0) ++warm;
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
    // What shows above the heads: every fighter's HP bar, and the squad's call-outs.
    int bars = 0;
    int bubbles = 0;
    const auto heads = [&](const Ref<SmartActor>& fighter) {
        const Ref<HeadTextCtrl> head = fighter ? fighter->GetHeadTextCtrl() : nullptr;
        if (!head) return;
        bars += head->bloodSliderObjDic.Contains(FlagType::BloodSlider) ? 1 : 0;
        bubbles += head->bubbleObjDic.Contains(FlagType::Bubble) ? 1 : 0;
    };
    for (const Ref<MainEntourage>& mercenary : squad) heads(mercenary);
    for (const std::uint64_t id : monsters) heads(rig.stage->GetObject(ObjectType::MOB, id).As<SmartActor>());
    state.counters["bars"] = bars;
    state.counters["bubbles"] = bubbles;
    state.counters["monsters"] = count;
    state.counters["squad"] = static_cast<double>(
        std::count_if(squad.begin(), squad.end(), [](const Ref<MainEntourage>& mercenary) { return bool(mercenary); }));
    state.counters["tries"] = benchmark::Counter(static_cast<double>(tries), benchmark::Counter::kAvgIterations);
}

BENCHMARK(Frame)->Name("Battle/Frame")->Arg(10)->Arg(100)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
