#pragma once

#include <memory>

#include "behaviour/move/actor_move_fsm.h"

class EntourageInfo;

/// The movement machine of one of the player's own mercenaries: the general one, with its path moves and stops
/// reported to the server as the mercenary's (kind 7). Straight moves to one point are not reported.
class MainEntourageMoveFSM : public ActorMoveFSM {
public:
    void SetInfo(std::shared_ptr<EntourageInfo> info) { refInfo = std::move(info); }

    /// Only once the scene entry has succeeded and while movement is not locked; reports the whole path once.
    void MoveTo(MovePath path, float rotY, bool needApplyStopDir) override;
    using ActorMoveFSM::MoveTo;
    /// Reports `path` as a path move; the other arguments are not used.
    void MainEntourageMoveTo(const MovePath& path, float rotY, bool needApplyStopDir);
    /// Only once the scene entry has succeeded; reports where the mercenary stands, then stops.
    void StopMovingTo() override;

    std::shared_ptr<EntourageInfo> refInfo;

private:
    void Report(const MovePath& path);
};
