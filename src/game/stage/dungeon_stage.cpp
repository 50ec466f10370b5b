#include "game/stage/dungeon_stage.h"

#include <vector>

#include <fmt/format.h>

#include "behaviour/projectile/ability_ballistic_curve.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/effects/spawner.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

MIREL_REGISTER(DungeonStage);

using engine::Ref;

void DungeonStage::OnSceneStateChange(bool succeed) {
    PlayGameStage::OnSceneStateChange(succeed);
}

void DungeonStage::RefreshAbilityBallisticCurve(int id) {
    if (id >= 0) {
        if (const std::shared_ptr<AbilityBallisticCurve>* shown = abilityBallisticCurveDic.Find(id)) {
            // A flight that already ended at its longest distance may have gone back and fly another record.
            if (*shown && (*shown)->Flies(id)) (*shown)->needDespawed = true;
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
        if (const Ref<Spawner>& spawner = Spawner::Instance()) {
            abilityBallisticCurveDic.Set(key, spawner->SpawnAbilityBallisticCurve(record));
        }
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
    if (GameCenter::cameraMng) GameCenter::cameraMng->MainCameraActive(false);
}

void DungeonStage::EnterLoadtate(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord();
    const std::shared_ptr<MainPlayerData> data = record ? record->GetServerData() : nullptr;
    if (GameCenter::cameraMng) GameCenter::cameraMng->MainCameraActive(data && data->is_first == 0);
    PlayGameStage::EnterLoadtate(from, to, event);
}

void DungeonStage::EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterRunState(from, to, event);
    RefreshAbilityBallisticCurve(-1);
    if (GameCenter::mainPlayerMng) GameCenter::mainPlayerMng->lastSceneID = SceneID();
}

void DungeonStage::OnDisable() {
    // The clean-up of the unsubscription takes the shown projectiles off the map and only flags them.
    const std::vector<std::shared_ptr<AbilityBallisticCurve>> shown = abilityBallisticCurveDic.Values();
    PlayGameStage::OnDisable();
    // Each goes back to its pool at once, through the spawner, so that none asks for its finish effect after the scene
    // has gone.
    const Ref<Spawner>& spawner = Spawner::Instance();
    for (const std::shared_ptr<AbilityBallisticCurve>& curve : shown) {
        if (!curve) continue;
        curve->needDespawed = true;
        if (spawner) {
            spawner->DespawnAbilityBallisticCurve(curve);
        } else {
            curve->OnDespawned();
        }
    }
    abilityBallisticCurveDic.Clear();
}
