#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "assets/asset_mng.h"
#include "engine/core/ref.h"
#include "support/engine/test_content.h"

class EntourageInfo;
class LuaEngine;
struct pt_on_scene_heros_f134;

namespace test {

/// What the mercenaries stand on: their tables in real packages, the scripts' "HeroMgr.GetFightHeroSkillCfg" in a
/// running script host, a main player manager with its squad manager, a scene that has been entered and the
/// ability manager. The main player has id 77 and camp 3. Layers 8, 9 and 10 are "Entourage", "CGPlayer" and
/// "Preview".
class MercenaryRig {
public:
    struct Rows {
        std::string entourage = "[]";
        std::string items = "[]";
        std::string occupation = "[]";
        std::string paopao = "[]";
        std::string skillMain = "[]";
        std::string skillPerformance = "[]";
        std::string skillLevel = "[]";
        /// Defines HeroMgr.GetFightHeroSkillCfg(id, level).
        std::string script;
        /// Models and whatever else the test loads.
        TestContent::Sources extra;
    };

    static constexpr std::uint64_t kPlayerId = 77;
    static constexpr int kPlayerCamp = 3;

    explicit MercenaryRig(const Rows& rows);
    ~MercenaryRig();

    /// A model asset that the mercenaries' loader finds under `name`: a clip player and nothing to draw.
    static TestContent::Sources Model(const std::string& name);
    /// A fight list of one battle record with these (item id, profession, slot) heroes.
    static pt_on_scene_heros_f134 FightList(
        std::initializer_list<std::tuple<std::uint64_t, std::uint32_t, std::uint8_t>> heroes);

    TestContent content;
    engine::Ref<AssetMng> cache;
    engine::Ref<LuaEngine> host;
};

}  // namespace test
