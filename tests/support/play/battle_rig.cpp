/*
 * Builds a small fight from generated packages and drives it with the messages that a server would
 * send. The constructor loads tables and effects, starts the managers, then registers a stage and
 * a main player; the order matters, as later steps take what earlier ones put into the statics of
 * GameCenter. AddMonster and AddSquad deliver protocol messages to the dispatcher and step frames
 * until the models are in, while Cast delivers one result and returns. Lent adds up what pools,
 * scene and managers still have out, and the destructor removes the actors and the static entries.
 */
#include "support/play/battle_rig.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>

#include "assets/effect_load_util.h"
#include "config/config_mng.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "engine/io/json.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/dungeon_stage.h"
#include "net/msg_hander.h"
#include "platform/sdk/sdk.h"
#include "presentation/effect_fixture.h"
#include "presentation/effects/spawner.h"
#include "presentation/layer_mng.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "support/engine/gltf_builder.h"
#include "support/engine/harness.h"
#include "support/net/loopback_peer.h"
#include "support/play/managers.h"
#include "support/play/table_content.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/monster/monster.h"
#include "world/player/main_player_info.h"

namespace test {

namespace {

// Sources makes a particle effect for each of these names, and Lent searches the scene for objects
// that bear them. An effect that is added to the tables needs its name here too, or it has no
// package and is missing from the count of shown effects.
const char* const kEffects[] = {"Slash", "Burst", "Spark", "Arrow", "Boom"};

/// The clips that the fight plays: the actors' own and those that the skills name.
const char* const kClips[] = {"idle1", "waiting", "move1", "die",  "kickdown", "getup", "enter",
                              "show",  "prep",    "cutA",  "cutB", "after",    "cast"};

/// A figure with nothing to draw: the bones that the fight looks for, and a clip of a second for each of kClips, each
/// holding the root bone at a height of its own.
TestContent::Sources Model(const std::string& package, const std::string& name) {
    engine::Value animations = engine::Value::List();
    GltfBuilder model(R"({"scenes": [{"nodes": [0]}], "nodes": [
        {"name": "Bip001", "children": [1, 2]},
        {"name": "shotPoint", "translation": [0, 1, 0.5]}, {"name": "hitPoint", "translation": [0, 1, 0]}]})");
    // Accessor 0 holds the key times, 0 and 1 second, which the clips share. The heights follow
    // from accessor 1 on, one for each clip, so the numbering depends on this call coming first.
    model.Floats("SCALAR", {0, 1});
    int accessor = 1;
    for (const char* clip : kClips) {
        // The first clip, "idle1", holds the root at 0.01 and the thirteenth, "cast", at 0.13, so
        // the root's height tells which clip is playing.
        const float height = static_cast<float>(accessor) * 0.01f;
        // Two equal keys, (0, height, 0) twice, keep the bone still for the whole second.
        model.Floats("VEC3", {0, 0, 0, 0, height, 0});
        animations.Append(engine::Value::Record(
            {{"name", clip},
             {"samplers", engine::Value::List({engine::Value::Record({{"input", 0}, {"output", accessor}})})},
             {"channels",
              engine::Value::List({engine::Value::Record(
                  {{"sampler", 0}, {"target", engine::Value::Record({{"node", 0}, {"path", "translation"}})}})})}}));
        ++accessor;
    }
    model.document.Set("animations", std::move(animations));
    engine::Value clips = engine::Value::Record();
    for (const char* clip : kClips) clips.Set(clip, engine::Value::Record({{"wrapMode", 2}, {"frameRate", 30}}));
    // The package may contain a folder: "Monster/mob" with the name "mob" gives
    // packages/Monster/mob.assetbundle/mob.glb, with its clip settings beside it in mob.glb.json.
    const std::string folder = fmt::format("packages/{0}.assetbundle/{1}", package, name);
    return {{folder + ".glb", model.Bytes()},
            {folder + ".glb.json",
             engine::Json::Write(engine::Value::Record({{"clips", std::move(clips)}, {"defaultClip", "idle1"}}))}};
}

constexpr std::uint64_t kFirstItem = 101;

/// A configuration table's package under "Config/".
TestContent::Sources Sources(TestContent::Sources extra) {
    // The rows refer to each other by number and name. Skills 11 and 12 each need a row in the
    // three skill tables, and arrowEffect 1 of skill 12 stands for the row with arrowId 1. The
    // lists of a skill run in parallel: skill 11 has two hits, the first with rate 50 at 0.2 s and
    // the second with rate 50 at 0.5 s. The model names "Monster/mob" and "hero_a" have to match
    // the packages made below.
    TestContent::Sources sources{
        TableSource("skillMainConfig", "SkillMainConfigRefTable",
                    R"([{"skillId": 11, "skillMode": 3}, {"skillId": 12}])"),
        TableSource("skillPerformanceConfig", "SkillPerformanceRefTable", R"([
             {"skillId": 11, "skillTargetType": 1, "castRange": 3, "bubblestr": "Stay down!", "frontAction": "prep",
              "frontTime": 0.2, "frontEffect": "Slash",
              "processActionList": ["cutA", "cutB"], "processTimeList": [0.3, 0.4],
              "processEffectList": ["Slash", "Slash"], "afterAction": "after", "afterTime": 0.2,
              "damageRateList": [50, 50], "damageTimeList": [0.2, 0.5], "hitEffectList": ["Spark", "Spark"],
              "hitEffectTimeList": [0.2, 0.5],
              "abilityDelayEffectRefDataList": [
                  {"diffPos": [0, 0, 1], "effectName": "Burst", "startTIme": 0.1, "duration": 0.5}]},
             {"skillId": 12, "skillType": 1, "arrowEffect": 1, "skillTargetType": 1, "castRange": 12, "frontAction": "prep",
              "frontTime": 0.2, "processActionList": ["cast"], "processTimeList": [0.3],
              "damageRateList": [100], "damageTimeList": [0], "hitEffectList": ["Spark"], "hitEffectTimeList": [0],
              "abilityDelayEffectRefDataList": [
                  {"diffPos": [0, 0, 1], "effectName": "Burst", "startTIme": 0, "duration": 0.4}]}])"),
        TableSource("skillLevelDataConfig", "SkillLvDataRefTable",
                    R"([{"skillId": 11, "cd": 1}, {"skillId": 12, "cd": 1}])"),
        TableSource("ArrowConfig", "ArrowRefTable", R"([{"arrowId": 1, "speed": 10, "max_dis": 30, "arrowFlyHeight": 1,
             "effect_res": "Arrow", "finisheffect": "Boom"}, {"arrowId": 2, "speed": 10, "max_dis": 30, "min_dis": 4}])"),
        TableSource("MonsterConfig", "MonsterRefTable", R"([{"id": 1, "resName": "Monster/mob", "boneName": "Bip001",
             "model_scale": 1, "corpse_remain_time": 500, "baseMoveSpd": 4, "paceSpeed": 4, "cmodel_r": 0.5}])"),
        TableSource("RelationConfig", "RelationRefTable", R"([{"camp1": 3, "compareList": []}])"),
        TableSource("Entourage", "EntourageRefTable",
                    R"([{"id": 1203, "res_name": "hero_a", "paceSpeed": 4, "modelScale": 1}])"),
    };
    for (auto& source : Model("Monster/mob", "mob")) sources.push_back(std::move(source));
    for (auto& source : Model("hero_a", "hero_a")) sources.push_back(std::move(source));
    for (const char* effect : kEffects) {
        for (auto& source : ParticleEffect(effect)) sources.push_back(std::move(source));
    }
    for (auto& source : extra) sources.push_back(std::move(source));
    return sources;
}

}  // namespace

// The content is the first member, so its packages exist before the body uses their folder, and it
// is destroyed after the references that the rig holds.
BattleRig::BattleRig(TestContent::Sources extra) : content(Sources(std::move(extra))) {
    engine::Application::SetDataFolder(content.DataFolder());
    SDK::DebugModle(DebugConfig());
    // A name's place in the list is its layer number, so the blanks have to stay: "Water" is 4,
    // "Terrain" 8 and "Monster" 10.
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
    config.InitRelationRefTable();
    config.InitEntourageRefTable();
    bool effectsReady = false;
    EffectLoadUtil::Instance()->PreLoadAllConfig([&] { effectsReady = true; });
    // The tables and effects load over several frames. The rig goes on once no table is pending
    // and the effects have called back, so that the first cast finds its rows and packages.
    if (!StepUntil([&] { return config.pendings == 0 && effectsReady; })) throw std::runtime_error("no tables");
    spawner = engine::SceneObject::Create("Root")->AddComponent<Spawner>();
    spawner->Init(nullptr);

    MsgHander::Init();
    // Has to come before the stage is set up, which takes the scene manager from GameCenter. The 3
    // is the player's camp; monsters get camp 2.
    const std::shared_ptr<MainPlayerInfo> player = StartManagers(kPlayerId, 3);

    // An inactive holder keeps the stage's machine from loading a scene; the fight only needs its registry and its
    // projectiles.
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
    // Switched off before the component is added, so that the stage is never part of an active
    // object.
    holder->SetActive(false);
    stage = holder->AddComponent<DungeonStage>();
    stage->sceneMng = GameCenter::sceneMng;
    stage->InitSector(400, 400, 1, 10, -200, -200);
    GameCenter::curGameStage = stage;
    stage->Regist();

    mainPlayer = engine::SceneObject::Create("MainPlayer")->AddComponent<SmartActor>();
    mainPlayer->actorInfo(player);
    GameCenter::curMainPlayer = mainPlayer;
}

BattleRig::~BattleRig() {
    // Comes first, while the stage and the objects registered with it still exist.
    if (stage) stage->UnRegist();
    // The list already holds the monsters and mercenaries, so they are destroyed first, then the
    // stage, the main player and last the script host. A part that was not made, such as the host
    // when no squad was added, goes in as null and is skipped.
    made.emplace_back(stage ? &stage->Owner() : nullptr);
    made.emplace_back(mainPlayer ? &mainPlayer->Owner() : nullptr);
    made.emplace_back(host ? &host->Owner() : nullptr);
    for (const engine::Ref<engine::SceneObject>& object : made) {
        if (object) engine::DestroyNow(object);
    }
    // These statics outlive the rig, so they are emptied to keep later code from reaching the
    // destroyed objects.
    GameCenter::curMainEntourageDic.Clear();
    GameCenter::curGameStage = nullptr;
    GameCenter::curMainPlayer = nullptr;
}

// Takes the server's way in: the message makes a placeholder in the stage, the load replaces it
// with a model, and then the monster is shown. Throws when either step brings nothing.
engine::Ref<Monster> BattleRig::AddMonster(std::uint64_t id, engine::Vector3 at, std::uint32_t hp) {
    pt_scene_add_c002 added;
    auto& record = added.monster_list.emplace_back();
    // The message has 32 bits for the id, while the lookup below uses the full value, so ids have
    // to fit in 32 bits.
    record.mid = static_cast<std::uint32_t>(id);
    record.type = 1;
    record.camp = 2;
    record.hp = hp;
    // The message gets x and z but no height, so at.y has no effect.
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
    made.emplace_back(&monster->Owner());
    return monster;
}

std::vector<engine::Ref<MainEntourage>> BattleRig::AddSquad(int count) {
    // The scripts start once and serve later squads too. The doubled braces are escapes of the
    // format, so the Lua function reads "return {12, 11}": each hero, whatever its id and level,
    // has the ember first and the slash second.
    if (!host) {
        host = StartScripts(
            content,
            fmt::format("function HeroMgr.GetFightHeroSkillCfg(id, level) return {{{}, {}}} end\n", kEmber, kSlash));
        if (!host) throw std::runtime_error("no scripts");
    }
    pt_on_scene_heros_f134 list;
    auto& heroes = list.list.emplace_back().heros;
    for (int i = 0; i < count; ++i) {
        auto& hero = heroes.emplace_back();
        hero.item_id = kFirstItem + static_cast<std::uint64_t>(i);
        hero.type = 1203;
        // Positions run from 1 to 5 and then repeat: the fifth hero stands at 5, the sixth at 1
        // again.
        hero.pos = static_cast<std::uint8_t>(i % 5 + 1);
    }
    LoopbackPeer::Deliver(list);
    std::vector<engine::Ref<MainEntourage>> squad;
    if (!StepUntil([&] {
            // The condition runs again on later frames, so the list is rebuilt from empty;
            // otherwise a mercenary found earlier would be counted twice. The number is compared
            // with all loaded mercenaries in the dictionary, not just with those of this call.
            squad.clear();
            for (const auto& [item, mercenary] : GameCenter::curMainEntourageDic) {
                if (mercenary && !mercenary->isDummy()) squad.push_back(mercenary);
            }
            return static_cast<int>(squad.size()) == count;
        })) {
        throw std::runtime_error("no squad");
    }
    // The awakening waits until the whole squad has its models, so no mercenary starts to fight
    // beside a placeholder. The scene id is the base plus the item, and both go into the message.
    for (const std::uint64_t item : GameCenter::curMainEntourageDic.Keys()) {
        pt_entourage_create_model_f03a awake;
        awake.item_id = item;
        awake.oid = EntourageMng::kSceneIdBase + awake.item_id;
        awake.cur_hp = awake.hp = 1000;
        awake.cur_mp = awake.mp = 100;
        awake.played_state = 1;
        LoopbackPeer::Deliver(awake);
    }
    for (const engine::Ref<MainEntourage>& mercenary : squad) made.emplace_back(&mercenary->Owner());
    return squad;
}

// Builds a result with a single target, which appears twice: as the aim of the cast and as the
// entry that takes the damage. The numbers are sent as given and not checked against each other,
// so for a monster of 1000 HP that loses 300 the test itself passes 700. The message is handled on
// return, but no frame has been stepped; clips, projectiles and timed hits need the test to do
// that.
void BattleRig::Cast(Party caster, int skill, Party target, std::uint32_t damage, std::uint32_t hpLeft,
                     std::uint32_t seq) {
    pt_scene_skill_effect_c006 cast;
    cast.seq = seq;
    cast.oid = caster.id;
    cast.obj_sort = caster.sort;
    cast.skill = static_cast<std::uint32_t>(skill);
    cast.lev = 1;
    cast.target_id = target.id;
    auto& effect = cast.effect_list.emplace_back();
    effect.target_id = target.id;
    effect.target_sort = target.sort;
    effect.demage = damage;
    effect.cur_hp = hpLeft;
    LoopbackPeer::Deliver(cast);
}

std::string BattleRig::Lent() const {
    std::string lent;
    // Writes a line such as "2 projectiles" just for numbers other than 0, which is what makes an
    // empty text mean that nothing is out.
    const auto count = [&](const std::string& what, int number) {
        if (number != 0) lent += fmt::format("{} {}\n", number, what);
    };
    // A pool that does not exist yet has lent nothing and counts as 0.
    count("projectiles", spawner->abilityBallisticCurvePool ? spawner->abilityBallisticCurvePool->LentCount() : 0);
    count("delayed effects",
          spawner->abilityDelayEffectCtrlPool ? spawner->abilityDelayEffectCtrlPool->LentCount() : 0);
    for (const auto& [name, pool] : spawner->defEffectPoolDictionary) {
        count("of the effect " + name, pool ? pool->LentCount() : 0);
    }
    // Effects that are clones rather than pooled go with their time or their parent. The pools park theirs inactive
    // below holders of the same names, which are no effects.
    std::map<std::string, int> shown;
    // A std::function, because the walk calls itself for the children, and a plain lambda has no
    // name for itself inside its body.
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
    // The map is sorted by name, so the same state gives these lines in the same order.
    for (const auto& [name, number] : shown) count("shown of the effect " + name, number);
    // The manager's records and the stage's projectiles are separate registries. Counting both
    // shows a record that outlives its projectile, or the reverse.
    count("projectile records", static_cast<int>(GameCenter::sceneMng->AbilityBallisticCurveInfoDictionary().Count()));
    count("projectiles of the stage", static_cast<int>(stage->AbilityBallisticCurveDic().Count()));
    return lent;
}

}  // namespace test
