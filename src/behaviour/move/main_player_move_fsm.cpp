#include "behaviour/move/main_player_move_fsm.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

/// Path moves and their stops are reported only once the scene entry has succeeded.
bool SceneEntered() {
    return GameCenter::sceneMng && GameCenter::sceneMng->EnterSucceed();
}

}  // namespace

void MainPlayerMoveFSM::MoveTo(MovePath _path, float _rotY, bool _needApplyStopDir) {
    if (!SceneEntered() || lockMoving) return;
    // The base refuses a path with a point that is no number and stops instead; the server hears of the stop.
    const bool refused =
        _path && !std::ranges::all_of(*_path, [](engine::Vector3 point) { return engine::IsFinite(point); });
    const MovePath reported = refused ? std::nullopt : _path;
    ActorMoveFSM::MoveTo(std::move(_path), _rotY, _needApplyStopDir);
    MainPlayerMoveTo(reported, _rotY, _needApplyStopDir);
}

void MainPlayerMoveFSM::MainPlayerMoveTo(const MovePath& _path, float, bool) {
    Report(_path, true);
}

void MainPlayerMoveFSM::StopMovingTo() {
    if (!SceneEntered()) return;
    Report(std::nullopt, true);
    ActorMoveFSM::StopMovingTo();
    destPos = GetTransform().Position();
}

void MainPlayerMoveFSM::MoveTowards(engine::Vector3 _dir) {
    ActorMoveFSM::MoveTowards(_dir);
    const float now = engine::Time::Now();
    const float elapsed = now - lastTickTime;
    if (!(elapsed > tickTime || (elapsed > diffTickTime && CompareTowardsDir(lasrtDir, _dir)))) return;
    lastTickTime = now;
    lasrtDir = _dir;
    path = std::vector<engine::Vector3>{GetTransform().Position(), destPos};
    Report(path, false);
}

void MainPlayerMoveFSM::StopMovingTowards() {
    if (curEventType != EventType::KEYBOARDMOVE) return;
    ActorMoveFSM::StopMovingTowards();
    Report(std::nullopt, false);
    destPos = GetTransform().Position();
}

bool MainPlayerMoveFSM::CompareTowardsDir(engine::Vector3 _old, engine::Vector3 _new) const {
    // The tangent of the ratio read as radians, not its arc tangent: the server's tuning expects this measure.
    const auto measure = [](engine::Vector3 dir) {
        const float z = dir.z == 0 ? 0.00001f : dir.z;
        return std::tan(std::abs(dir.x / z));
    };
    return std::abs(measure(_old) - measure(_new)) > diffValue;
}

void MainPlayerMoveFSM::Report(const MovePath& reportedPath, bool isPathMove) {
    const std::shared_ptr<MainPlayerMng> manager = GameCenter::mainPlayerMng;
    if (!manager || !manager->MainPlayerInfo()) return;
    const int dir = engine::ToInt(GetTransform().LocalEulerAngles().y);
    manager->C2S_Move(ObjectType::Player, manager->MainPlayerInfo()->ServerInstanceID(), GetTransform().Position(),
                      reportedPath, isPathMove, dir);
}
