#pragma once

#include <memory>

#include "config/rows/skill_rows.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

class AbilityInstance;
class AbilityResultInfo;

namespace engine {
class SceneObject;
}

/// One displacement for an actor's movement machine to play: the caster's own dash or blink of a skill, or one
/// knock-back section of a hit. It waits in the machine's queue until it has been played.
class AbilityMoveData {
public:
    /// The caster's own displacement; made only for a confirmed instance with an end point and a shift type.
    AbilityMoveData(std::shared_ptr<AbilityInstance> instance, engine::Ref<engine::SceneObject> userObject);
    /// The current knock-back section of a hit; the knocked object keeps facing its attacker.
    AbilityMoveData(const AbilityResultInfo& result, engine::Ref<engine::SceneObject> userObject);

    /// Sets the point to face while moving.
    void InitDirection();
    /// True without an instance, within the prepare time, or once the server has confirmed the instance.
    bool CanStartMove() const;
    bool AbilityPrepareFinished() const;
    /// Once only: notes the start time and the user's local position.
    void InitBeforeUse();

    engine::Vector3 AbilityDestPos() const { return abilityDestPos; }
    void SetAbilityDestPos(engine::Vector3 value) { abilityDestPos = value; }

    /// Played even while the actor's movement is locked: true for knock-backs.
    bool isForce = false;
    engine::Ref<engine::SceneObject> user;
    engine::Ref<engine::SceneObject> target;
    SelfShiftType moveType = SelfShiftType::NO;
    float abilityStartTime = 0;
    /// Seconds the displacement takes.
    float rushHoldTime = 0;
    engine::Vector3 direction;
    float rushValue = 0;
    /// Not used.
    engine::Vector3 fromActorPos;
    /// The destination, on the ground.
    engine::Vector3 abilityDestPos;
    engine::Vector3 faceToPos;
    /// The user's local position when the displacement started.
    engine::Vector3 startPos;
    float prepareDuration = 0;
    float startCaculatTime = 0;
    bool hasInit = false;
    std::shared_ptr<AbilityInstance> dataInfo;
};
