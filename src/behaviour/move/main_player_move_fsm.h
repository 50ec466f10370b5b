#pragma once

#include "behaviour/move/actor_move_fsm.h"
#include "engine/math/vector.h"

/// The main player's movement machine: the general one, with every move that the player starts or stops reported to
/// the server through the main player manager, and steering reported at a limited rate.
class MainPlayerMoveFSM : public ActorMoveFSM {
public:
    /// Only once the scene entry has succeeded and while movement is not locked; reports the whole planned path.
    void MoveTo(MovePath _path, float _rotY, bool _needApplyStopDir) override;
    using ActorMoveFSM::MoveTo;
    /// Reports `_path` as a path move; the other arguments are not used.
    void MainPlayerMoveTo(const MovePath& _path, float _rotY, bool _needApplyStopDir);
    /// Only once the scene entry has succeeded; reported even when the player stands still.
    void StopMovingTo() override;
    /// Reports at once after 0.5 s, or after 0.2 s when the direction changed sharply.
    void MoveTowards(engine::Vector3 _dir) override;
    /// Only while steering is the current move.
    void StopMovingTowards() override;
    /// Compares the tangents of |x / z| of the two directions, read as radians, against `diffValue`.
    bool CompareTowardsDir(engine::Vector3 _old, engine::Vector3 _new) const;

    /// Engine time of the last direction report.
    float lastTickTime = 0;
    engine::Vector3 lasrtDir;
    float diffValue = 3;

private:
    /// Hands one report to the main player manager.
    void Report(const MovePath& path, bool isPathMove);
};
