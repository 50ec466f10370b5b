/*
 * Builds the small world that the world tests run in and the actors they fight with. The fixture
 * writes its tables as packed content, loads them through the asset cache and the config manager,
 * and then makes a stage current for the objects that look it up globally. Actors are made in two
 * steps, as a placeholder first and with a finished model later, so a test can stop between the
 * two.
 */
#include "world_fixture.h"

#include "assets/asset_mng.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "config/config_mng.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace test {

// Tests rely on the gaps as much as on the rows: trap types 77 and 99 and dungeon 6 must stay
// absent, because they stand for missing rows. Adding them here would break those tests.
TestContent::Sources WorldTest::Sources() {
    return {
        {"packages/Config/TrapConfig.pakx/TrapConfig.data.json",
         R"({"class": "TrapRefTable", "infoList": [
             {"trapId": 1, "name": "spikes", "trapAllTime": 3000, "effectRes": "fx_trap", "soundTrapRes": "trap.mp3"},
             {"trapId": 2, "name": "quiet", "trapAllTime": 3000, "effectRes": "0"}]})"},
        {"packages/Config/buffConfig.pakx/buffConfig.data.json",
         R"({"class": "SkillBuffRefTable", "infoList": [
             {"id": 101, "data1": 10022, "sort": 2}, {"id": 102, "data1": 10022, "sort": 1},
             {"id": 111, "controlSort": 1}, {"id": 112, "controlSort": 1}, {"id": 121, "controlSort": 2},
             {"id": 122, "controlSort": 7}, {"id": 131, "controlSort": 5}, {"id": 132, "controlSort": 5},
             {"id": 141, "buffAction": "low", "actionLevel": 1}, {"id": 142, "buffAction": "high", "actionLevel": 3},
             {"id": 143, "buffAction": "mid", "actionLevel": 2}, {"id": 144, "buffAction": "mid2", "actionLevel": 2},
             {"id": 151, "controlSort": 9, "dieRetain": true}]})"},
        {"packages/Config/RelationConfig.pakx/RelationConfig.data.json",
         R"({"class": "RelationRefTable", "infoList": [
             {"camp1": 1, "compareList": [{"camp1": 1, "camp2": 1, "relation": 0, "sceneType": 100}]},
             {"camp1": 4, "compareList": [{"camp1": 4, "camp2": 1, "relation": 0, "sceneType": 100}]}]})"},
        {"packages/Config/dungenConfig.pakx/dungenConfig.data.json",
         R"({"class": "DungeonRefTable", "infoList": [
             {"id": 5, "dungenName": "cave", "dungeonDes": "a cave", "dungeonScene": 2001}]})"},
    };
}

WorldTest::WorldTest() : content(Sources()) {
    // The folder has to be set before the cache starts, since the cache serves the tables from the
    // content made for this test.
    engine::Application::SetDataFolder(content.DataFolder());
    cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
    cache->Init();
    ConfigMng::Instance().InitTrapRefTable();
    ConfigMng::Instance().InitDungeonRefTable();
    ConfigMng::Instance().InitSkillBuffRefTable();
    ConfigMng::Instance().InitRelationRefTable();
    // The loads finish over later frames, so the frames are stepped until none is pending. Going
    // on without the tables would make every lookup fail in a confusing way, so the test stops
    // here instead.
    if (!StepUntil([] { return ConfigMng::Instance().pendings == 0; })) throw std::runtime_error("no tables");
    stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    stage->InitSector(400, 400, 1, 10, 0, 0);
    GameCenter::curGameStage = stage;
}

WorldTest::~WorldTest() {
    // The pointer is global and would otherwise carry this test's stage over into the next test.
    GameCenter::curGameStage = nullptr;
}

std::shared_ptr<ActorInfo> ActorTest::MakeInfo(std::uint64_t id) {
    auto info = std::make_shared<ActorInfo>();
    info->serverData->serverInstanceID = id;
    info->serverData->startPosX = 20;
    info->serverData->startPosZ = 30;
    // The limit and the current value live in different stores, so both are set; the actor starts
    // at full HP.
    info->serverData->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, 100);
    info->serverData->baseValueDic.Set(ActorBaseTag::CurHP, 100);
    return info;
}

engine::Ref<SmartActor> ActorTest::MakeActor(std::uint64_t id, ObjectType type, float speed) {
    const engine::Ref<SmartActor> actor = Actor::CreatePlaceholder<SmartActor>(
        "Dummy[" + std::to_string(id) + "]", "Monster", "Default", MakeInfo(id), speed);
    actor->typeID = type;
    actor->PlacePlaceholder(0);
    return actor;
}

// Call it once on an actor from MakeActor. The order matters: the model needs its bones before it
// is attached, and the animation machine and the effect controller are added before the finishing
// calls run.
void ActorTest::FinishModel(SmartActor& actor) {
    const engine::Ref<engine::SceneObject> model = engine::SceneObject::Create("Model");
    const engine::Ref<engine::SceneObject> bip = engine::SceneObject::Create("Bip");
    bip->GetTransform().SetParent(&model->GetTransform());
    for (const char* name : {"hitpoint", "Shotpoint"}) {
        // The bones hang below "Bip" and not directly below the model.
        engine::SceneObject::Create(name)->GetTransform().SetParent(&bip->GetTransform());
    }
    const engine::Ref<engine::SceneObject> instance =
        actor.AttachModel(*model, "Monster[" + std::to_string(actor.id()) + "]");
    // The actor has its own instance by now, so the template goes at once, together with its
    // children, and does not stay behind in the scene.
    engine::DestroyNow(engine::Ref<engine::Object>(&*model));
    instance->AddComponent<SmartActorAnimFSM>();
    // The effect controller belongs to the actor's own object, whereas the animation machine sits
    // on the model instance.
    actor.Owner().AddComponent<FXCtrl>();
    actor.FinishModel(*instance);
    actor.Init();
    actor.inited(true);
}

}  // namespace test
