#include "support/play/battle_rig.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets/effect_load_util.h"
#include "behaviour/ability/ability_mng.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/dungeon_stage.h"
#include "net/msg_hander.h"
#include "platform/sdk/sdk.h"
#include "presentation/effect_fixture.h"
#include "presentation/effects/spawner.h"
#include "presentation/layer_mng.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "world/monster/monster.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace test {

namespace {

const char* const kEffects[] = {"Slash", "Burst", "Spark", "Arrow", "Boom"};

/// A configuration table's package under "Config/".
std::pair<std::string, std::string> Table(const char* asset, const char* table, const char* rows) {
    return {fmt::format("packages/Config/{0}.pakx/{0}.data.json", asset),
            fmt::format(R"({{"class": "{}", "infoList": {}}})", table, rows)};
}

TestContent::Sources Sources(TestContent::Sources extra) {
    TestContent::Sources sources{
        Table("skillMainConfig", "SkillMainConfigRefTable", R"([{"skillId": 11}, {"skillId": 12}])"),
        Table("skillPerformanceConfig", "SkillPerformanceRefTable", R"([
             {"skillId": 11, "castRange": 3, "frontAction": "prep", "frontTime": 0.2, "frontEffect": "Slash",
              "processActionList": ["cutA", "cutB"], "processTimeList": [0.3, 0.4],
              "processEffectList": ["Slash", "Slash"], "afterAction": "after", "afterTime": 0.2,
              "damageRateList": [50, 50], "damageTimeList": [0.2, 0.5], "hitEffectList": ["Spark", "Spark"],
              "hitEffectTimeList": [0.2, 0.5],
              "abilityDelayEffectRefDataList": [
                  {"diffPos": [0, 0, 1], "effectName": "Burst", "startTIme": 0.1, "duration": 0.5}]},
             {"skillId": 12, "skillType": 1, "arrowEffect": 1, "castRange": 12, "frontAction": "prep",
              "frontTime": 0.2, "processActionList": ["cast"], "processTimeList": [0.3],
              "damageRateList": [100], "damageTimeList": [0], "hitEffectList": ["Spark"], "hitEffectTimeList": [0],
              "abilityDelayEffectRefDataList": [
                  {"diffPos": [0, 0, 1], "effectName": "Burst", "startTIme": 0, "duration": 0.4}]}])"),
        Table("skillLevelDataConfig", "SkillLvDataRefTable", R"([{"skillId": 11, "cd": 1}, {"skillId": 12, "cd": 1}])"),
        Table("ArrowConfig", "ArrowRefTable", R"([{"arrowId": 1, "speed": 10, "max_dis": 30, "arrowFlyHeight": 1,
             "effect_res": "Arrow", "finisheffect": "Boom"}, {"arrowId": 2, "speed": 10, "max_dis": 30, "min_dis": 4}])"),
        Table("MonsterConfig", "MonsterRefTable", R"([{"id": 1, "resName": "Monster/mob", "boneName": "Bip001",
             "model_scale": 1, "corpse_remain_time": 500, "baseMoveSpd": 4, "paceSpeed": 4, "cmodel_r": 0.5}])"),
        {"packages/Monster/mob.assetbundle/mob.template.json",
         R"({"components": [{"class": "ClipPlayer"}], "children": [{"name": "Bip001", "children": [
             {"name": "shotPoint", "position": [0, 1, 0.5]}, {"name": "hitPoint", "position": [0, 1, 0]}]}]})"},
    };
    for (const char* effect : kEffects) {
        for (auto& source : ParticleEffect(effect)) sources.push_back(std::move(source));
    }
    for (auto& source : extra) sources.push_back(std::move(source));
    return sources;
}

}  // namespace

BattleRig::BattleRig(TestContent::Sources extra) : content(Sources(std::move(extra))) {
    engine::Application::SetDataFolder(content.DataFolder());
    SDK::DebugModle(DebugConfig());
    engine::Layers::SetNames(
        {"Default", "", "", "", "Water", "", "", "", "Terrain", "Block", "Monster", "Player", "Entourage", "CGPlayer"});
    LayerMng::Init();
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng& config = ConfigMng::Instance();
    config.InitSkillMainRefTable();
    config.InitSkillPerformanceRefTable();
    config.InitSkillLvDataRefTable();
    config.InitArrowRefTable();
    config.InitMonsterTable();
    bool effectsReady = false;
    EffectLoadUtil::Instance()->PreLoadAllConfig([&] { effectsReady = true; });
    if (!StepUntil([&] { return config.pendings == 0 && effectsReady; })) throw std::runtime_error("no tables");
    spawner = engine::SceneObject::Create("Root")->AddComponent<Spawner>();
    spawner->Init(nullptr);

    MsgHander::Init();
    GameCenter::sceneMng = SceneMng::CreateNew();
    GameCenter::sceneMng->EnterSucceed(true);
    GameCenter::abilityMng = AbilityMng::CreateNew();
    pt_usr_info_b102 record;
    record.id = kPlayerId;
    record.camp = 3;
    GameCenter::mainPlayerMng = MainPlayerMng::CreateNew(std::make_shared<MainPlayerInfo>(record));

    // An inactive holder keeps the stage's machine from loading a scene; the fight only needs its registry and its
    // projectiles.
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
    holder->SetActive(false);
    stage = holder->AddComponent<DungeonStage>();
    stage->sceneMng = GameCenter::sceneMng;
    stage->InitSector(400, 400, 1, 10, -200, -200);
    GameCenter::curGameStage = stage;
    stage->Regist();

    mainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
    GameCenter::curMainPlayer = mainPlayer;
}

BattleRig::~BattleRig() {
    if (stage) stage->UnRegist();
    GameCenter::curGameStage = nullptr;
    GameCenter::curMainPlayer = nullptr;
    GameCenter::abilityMng.reset();
    GameCenter::mainPlayerMng.reset();
    GameCenter::sceneMng.reset();
}

engine::Ref<Monster> BattleRig::AddMonster(std::uint64_t id, engine::Vector3 at, std::uint32_t hp) const {
    pt_scene_add_c002 added;
    auto& record = added.monster_list.emplace_back();
    record.mid = static_cast<std::uint32_t>(id);
    record.type = 1;
    record.camp = 2;
    record.hp = hp;
    record.x = at.x;
    record.z = at.z;
    record.scale = 1;
    record.property_list.push_back({10002, hp});
    LoopbackPeer::Deliver(added);
    // The stage's display pass would start the load on one of its frames; this starts it at once.
    const engine::Ref<Monster> monster = stage->GetObject(ObjectType::MOB, id).As<Monster>();
    if (!monster) throw std::runtime_error("no monster placeholder");
    monster->StartAsyncCreate(false);
    if (!StepUntil([&] { return monster && !monster->isDummy(); })) throw std::runtime_error("no monster model");
    monster->Show(true);
    return monster;
}

void BattleRig::Cast(std::uint64_t caster, int skill, std::uint64_t target, std::uint32_t damage,
                     std::uint32_t hpLeft) {
    pt_scene_skill_effect_c006 cast;
    cast.oid = caster;
    cast.obj_sort = kMonsterSort;
    cast.skill = static_cast<std::uint32_t>(skill);
    cast.lev = 1;
    cast.target_id = target;
    auto& effect = cast.effect_list.emplace_back();
    effect.target_id = target;
    effect.target_sort = kMonsterSort;
    effect.demage = damage;
    effect.cur_hp = hpLeft;
    LoopbackPeer::Deliver(cast);
}

std::string BattleRig::Lent() const {
    std::string lent;
    const auto count = [&](const std::string& what, int number) {
        if (number != 0) lent += fmt::format("{} {}\n", number, what);
    };
    count("projectiles", spawner->abilityBallisticCurvePool ? spawner->abilityBallisticCurvePool->LentCount() : 0);
    count("delayed effects",
          spawner->abilityDelayEffectCtrlPool ? spawner->abilityDelayEffectCtrlPool->LentCount() : 0);
    for (const auto& [name, pool] : spawner->defEffectPoolDictionary) {
        count("of the effect " + name, pool ? pool->LentCount() : 0);
    }
    // Effects that are clones rather than pooled go with their time or their parent. The pools park theirs inactive
    // below holders of the same names, which are no effects.
    std::map<std::string, int> shown;
    const std::function<void(engine::Transform&)> walk = [&](engine::Transform& node) {
        const std::string& name = node.Owner().Name();
        if (node.Owner().ActiveInHierarchy() &&
            std::find(std::begin(kEffects), std::end(kEffects), name) != std::end(kEffects)) {
            ++shown[name];
        }
        for (int i = 0; i < node.ChildCount(); ++i) walk(node.Child(i));
    };
    for (const engine::Ref<engine::SceneObject>& root : engine::Scenes::Roots()) {
        if (root->Name() != "Pool Cache") walk(root->GetTransform());
    }
    for (const auto& [name, number] : shown) count("shown of the effect " + name, number);
    count("projectile records", static_cast<int>(GameCenter::sceneMng->AbilityBallisticCurveInfoDictionary().Count()));
    count("projectiles of the stage", static_cast<int>(stage->AbilityBallisticCurveDic().Count()));
    return lent;
}

}  // namespace test
