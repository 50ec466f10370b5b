#pragma once

#include "config/enums.h"
#include "engine/core/callback.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"

struct pt_ret_guide_tag_point_e129;

/// What the main-line mode and the unlimited mode share: where the server leads the main player and the monster wave
/// next, how many of the player's own mercenaries have reported their arrival at the monster point, and whether a
/// stage result waits to be handed to the scripts. The two modes split the destination message by scene type; the
/// actors that act on a destination find the record of their scene through `For`.
class StageDestination {
public:
    virtual ~StageDestination() = default;

    /// The record that serves scenes of the type: the main-line mode's in `MAIN` scenes, the unlimited mode's in any
    /// other. Null before the main player manager has made them.
    static StageDestination* For(SceneType type);
    /// The record of the scene manager's current scene type; null without a scene manager.
    static StageDestination* Current();

    engine::Vector3 DesPoint() const { return desPoint; }
    /// Stores the point only when it differs from the current one.
    void DesPoint(engine::Vector3 value);
    engine::Vector3 MonsterDesPoint() const { return monsterDesPoint; }
    void MonsterDesPoint(engine::Vector3 value);
    /// Both points back to zero, as after a failed scene change.
    void ClearPoints();

    /// Own mercenaries that reported reaching the monster point; every destination starts it again at 0.
    int entourageStopNum = 0;
    /// A stage result has arrived and was not yet handed to the scripts.
    bool IsResult = false;
    /// Raised after every destination that this record accepted.
    engine::Event<> OnDesPointUpdate;

protected:
    /// Takes the message's two points (whole units) and restarts the arrival count.
    void TakeDestination(const pt_ret_guide_tag_point_e129& msg);
    /// Raises OnDesPointUpdate when it has subscribers.
    void RaiseDesPointUpdate();
    /// When a result is pending: clears it and runs the scripts' callback, if they set one. Gives whether one was.
    bool HandOnResult(const engine::Action& callback);

    engine::Vector3 desPoint;
    engine::Vector3 monsterDesPoint;
};
