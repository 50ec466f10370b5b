#include "game/stage/dungeon_stage.h"

#include <fmt/format.h>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"

MIREL_REGISTER(DungeonStage);

void DungeonStage::OnSceneStateChange(bool succeed) {
    PlayGameStage::OnSceneStateChange(succeed);
}

void DungeonStage::RefreshAbilityBallisticCurve(int id) {
    if (id >= 0) {
        if (const std::shared_ptr<AbilityBallisticCurve>* shown = abilityBallisticCurveDic.Find(id)) {
            // TODO: (*shown)->needDespawed = true, once projectiles exist.
            (void)shown;
            abilityBallisticCurveDic.Remove(id);
        }
        return;
    }
    if (!sceneMng) return;
    for (const auto& [key, record] : sceneMng->AbilityBallisticCurveInfoDictionary()) {
        if (abilityBallisticCurveDic.Contains(key)) continue;
        if (!record) {
            engine::Log::Error("{} 弹道数据为空!", key);
            continue;
        }
        // TODO: abilityBallisticCurveDic.Set(key, Spawner::SpawnAbilityBallisticCurve(record)), once projectiles
        // exist.
    }
}

void DungeonStage::Regist() {
    PlayGameStage::Regist();
    SceneMng::OnAbilityBallisticCurveUpdate.Add(this, &DungeonStage::RefreshAbilityBallisticCurve);
}

void DungeonStage::UnRegist() {
    PlayGameStage::UnRegist();
    engine::Time::SetScale(1);
    // While still subscribed, this returns every shown projectile to its pool.
    if (sceneMng) sceneMng->C2C_CleanAllAbilityBallisticCurve();
    SceneMng::OnAbilityBallisticCurveUpdate.Remove(this, &DungeonStage::RefreshAbilityBallisticCurve);
}

void DungeonStage::GoRun() {
    if (GameCenter::instance) GameCenter::instance->GoRunDungeon();
}

void DungeonStage::EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterAwakeState(from, to, event);
    // TODO: GameCenter::cameraMng->MainCameraActive(false), once the camera manager exists.
}

void DungeonStage::EnterLoadtate(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    // TODO: GameCenter::cameraMng->MainCameraActive(is_first == 0) from the main player's server data, once the camera
    // manager and the main player's record exist.
    PlayGameStage::EnterLoadtate(from, to, event);
}

void DungeonStage::EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterRunState(from, to, event);
    RefreshAbilityBallisticCurve(-1);
    // TODO: MainPlayerMng's lastSceneID = SceneID(), once the main player manager exists.
}

void DungeonStage::OnDisable() {
    PlayGameStage::OnDisable();
    for (const auto& [key, curve] : abilityBallisticCurveDic) {
        // TODO: curve->needDespawed = true and curve->OnDespawned(), once projectiles exist.
        (void)curve;
    }
    abilityBallisticCurveDic.Clear();
}
