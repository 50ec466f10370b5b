/*
 * Puts server reports around the general movement machine: a path move is checked, handed to the
 * base and then reported, while a stop is reported before the base carries it out. Both ways end
 * in Report, which sends position, yaw and path through the player manager, or nothing when there
 * is none.
 */
#include "behaviour/fight/main_entourage_move_fsm.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/transform.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "world/mercenary/entourage_info.h"
#include "world/player/main_player_mng.h"

MIREL_REGISTER(MainEntourageMoveFSM);

namespace {

bool SceneEntered() {
    return GameCenter::sceneMng && GameCenter::sceneMng->EnterSucceed();
}

}  // namespace

void MainEntourageMoveFSM::MoveTo(MovePath path, float rotY, bool needApplyStopDir) {
    if (!SceneEntered() || lockMoving) return;
    // The base refuses a path with a point that is no number and stops instead; the server hears of the stop.
    const bool refused =
        path && !std::ranges::all_of(*path, [](engine::Vector3 point) { return engine::IsFinite(point); });
    // Copied here because the next line moves `path` away, which would leave nothing to report.
    const MovePath reported = refused ? std::nullopt : path;
    ActorMoveFSM::MoveTo(std::move(path), rotY, needApplyStopDir);
    MainEntourageMoveTo(reported, rotY, needApplyStopDir);
}

void MainEntourageMoveFSM::MainEntourageMoveTo(const MovePath& path, float, bool) {
    Report(path);
}

void MainEntourageMoveFSM::StopMovingTo() {
    if (!SceneEntered()) return;
    Report(std::nullopt);
    ActorMoveFSM::StopMovingTo();
    // The goal becomes the spot where the mercenary stands, so destPos no longer names the
    // abandoned one.
    destPos = GetTransform().Position();
}

void MainEntourageMoveFSM::Report(const MovePath& reportedPath) {
    const std::shared_ptr<MainPlayerMng> manager = GameCenter::mainPlayerMng;
    if (!manager) return;
    const int dir = engine::ToInt(GetTransform().LocalEulerAngles().y);
    // Without an info the instance ID goes out as 0.
    manager->C2S_Move(ObjectType::Entourage, refInfo ? refInfo->ServerInstanceID() : 0, GetTransform().Position(),
                      reportedPath, true, dir);
}
