/*
 * Holds the destination and result state that both stage modes inherit, and picks the right mode's
 * record for a scene type. A mode's message handler first calls TakeDestination and then
 * RaiseDesPointUpdate, so that it can do its own work between the two. A result waits in a flag
 * until HandOnResult collects it.
 */
#include "game/modes/stage_destination.h"

#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "protocol/messages/pt_ret_guide_tag_point_e129.h"

StageDestination* StageDestination::For(SceneType type) {
    if (type == SceneType::MAIN) return GameCenter::mainStageMng.get();
    return GameCenter::mainUnLimitMng.get();
}

StageDestination* StageDestination::Current() {
    // A missing scene manager gives null here, whereas For with any type but MAIN gives the
    // unlimited mode's record.
    return GameCenter::sceneMng ? For(GameCenter::sceneMng->GetSceneType()) : nullptr;
}

void StageDestination::DesPoint(engine::Vector3 value) {
    if (desPoint != value) desPoint = value;
}

void StageDestination::MonsterDesPoint(engine::Vector3 value) {
    if (monsterDesPoint != value) monsterDesPoint = value;
}

void StageDestination::ClearPoints() {
    MonsterDesPoint(engine::Vector3::zero);
    DesPoint(engine::Vector3::zero);
}

void StageDestination::TakeDestination(const pt_ret_guide_tag_point_e129& msg) {
    // The count belongs to one destination; a leftover from the last one would make the
    // mercenaries seem to have arrived already.
    entourageStopNum = 0;
    // The server sends whole units.
    DesPoint({static_cast<float>(msg.x), static_cast<float>(msg.y), static_cast<float>(msg.z)});
    MonsterDesPoint({static_cast<float>(msg.mx), static_cast<float>(msg.my), static_cast<float>(msg.mz)});
}

void StageDestination::RaiseDesPointUpdate() {
    if (OnDesPointUpdate) OnDesPointUpdate();
}

bool StageDestination::HandOnResult(const engine::Action& callback) {
    if (!IsResult) return false;
    // Cleared before the callback runs, so a nested call finds nothing pending and a result that
    // arrives during the callback is kept.
    IsResult = false;
    // A callback that the scripts have not set is skipped; the result counts as handed on all the same.
    if (callback) {
        const engine::Action call = callback;
        call();
    }
    return true;
}
