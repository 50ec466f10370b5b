#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "engine/physics/physics.h"
#include "foundation/fsm/fsm_base.h"

class AbilityInstance;
class AbilityMoveData;
class AbilityResultInfo;

/// A way through the world: its corners in order, or none when no way was asked for or found. An empty list is a way
/// that ends where the walker stands.
using MovePath = std::optional<std::vector<engine::Vector3>>;

/// Moves one actor through the world. Every player, monster and mercenary has one on its own object from the moment
/// its placeholder exists. Its machine has one state for each way of moving: to a point, along a path (the initial
/// state), in a stick direction, by an ability's displacement, and by a timed straight glide. Callers never switch
/// states: they call a request, which sets the goal and sends the state's event; the machine runs once a frame and the
/// current state moves the object. After all updates of a frame it tells the actor of position changes and of the
/// start and end of movement.
///
/// It also owns the ground and block casts that the rest of the game uses to put points on the ground.
class ActorMoveFSM : public FSMBase {
public:
    enum class EventType : std::int32_t {
        NORMALMOVE = 1001,
        PATHMOVE = 1002,
        KEYBOARDMOVE = 1003,
        ABILITYMOVE = 1004,
        GM_MOVE = 1005,
    };

    // Requests. Each sets its goal at once; its event takes effect at the machine's next run.

    /// To one point; ignored while locked. `maxDistance` is not used. Within a tenth of a second's walk it glides.
    virtual void MoveTo(engine::Vector3 pos, float maxDistance, bool noStop);
    /// Along a path, then faces the yaw `rotY` (degrees) once it has stopped, if `needApplyStopDir`. No path stops, and
    /// so does a path with a point that is no number. Such goals of the other requests are ignored.
    virtual void MoveTo(MovePath path, float rotY, bool needApplyStopDir);
    /// A glide to the point in 0.2 s; ignored while locked.
    void MoveToLerpOnly(engine::Vector3 pos, bool noStop);
    /// A straight glide to the point in `duration` seconds, also while locked.
    void LerpToDest(engine::Vector3 destPos, float duration, bool noStop);
    /// In a stick direction; the goal is where the speed would bring it in `tickTime`.
    virtual void MoveTowards(engine::Vector3 dir);
    virtual void StopMovingTowards();
    /// Ends a point or path move; nothing when there is none.
    virtual void StopMovingTo();
    /// Queues the caster's displacement of a confirmed ability that has an end point and a shift.
    void UseAbility(const std::shared_ptr<AbilityInstance>& instance);
    /// Queues the knock-back of a hit that needs one.
    void UseAbility(const std::shared_ptr<AbilityResultInfo>& info);
    /// Drops every displacement and returns to the path state, or to the keyboard state.
    void CancelAbility(bool isPathMove);
    /// Stops every move and applies the stop direction. The state stays as it is.
    virtual void LockMoving();
    virtual void UnLockMoving();

    // Facing.

    /// Turns gradually; the zero vector keeps the old facing.
    void FaceTo(engine::Vector3 dir);
    void FaceTo(float eulerAngleY);
    /// Turns at once; a near-zero vector faces (1, 0, 1).
    void FaceToNoLerp(engine::Vector3 dir);
    void FaceToNoLerp(float eulerAngleY);
    /// The direction to face once the move has ended.
    void FaceToOnStop(engine::Vector3 dir);
    void StopDirAddMonsterPos(engine::Vector3 dir);
    /// Looks along the facing at once, or takes no rotation for a near-zero facing.
    void ResetRotation();

    // Queries.

    bool IsDummy() const { return isDummy_; }
    /// When the object stops being a placeholder, puts it and every point of its path on the ground.
    void IsDummy(bool value);
    bool isMoving() const { return movingTo || movingTowards; }
    bool isMovingTo() const { return movingTo; }
    bool isMovingTowards() const { return movingTowards; }
    bool isMoveLocked() const { return lockMoving; }
    engine::Vector3 GetVelocity() const { return velocity; }
    /// Units per second; the actor's speed property sets it.
    virtual float curRealSpeed() const { return curRealSpeed_; }
    /// A speed that is no number counts as 0.
    virtual void curRealSpeed(float value) { curRealSpeed_ = std::isfinite(value) ? value : 0; }
    float GetMoveSpeed() const { return curRealSpeed(); }
    const MovePath& GetPath() const { return path; }
    /// The corner being walked to; the second corner while still on the first. Zero without a path.
    engine::Vector3 GetNextPathPoint() const;
    /// The corner after that; zero past the end or without a path.
    engine::Vector3 GetNextNextPathPoint() const;
    void ResetLastReportPosition();
    void ResetLastReportPosition(engine::Vector3 pos) { lastReportPos = pos; }

    // The casts. All share `hitInfo`.

    /// The ground below: a vertical cast at the point between the two heights. The point itself when nothing is hit.
    static engine::Vector3 LineCast(engine::Vector3 pos, float startHeight, float endHeight);
    /// The ground within 1000 above and below the point, or the point itself for a placeholder.
    static engine::Vector3 LineCast(engine::Vector3 pos, bool isNotDummy);
    /// The same for a ground position (x, z), cast from height 1000 down to -1000; (x, 0, z) for a placeholder.
    static engine::Vector3 LineCast(engine::Vector2 pos2, bool isNotDummy);
    /// `des` when the straight way from `pos` meets no block; else 0.1 before the block, or `pos` itself when the two
    /// points lie closer than the square root of 0.1.
    static engine::Vector3 PathCast(engine::Vector3 pos, engine::Vector3 des);
    /// Whether a scene item stands on the vertical line at the point between the two heights.
    static bool CheckBlockCast(engine::Vector3 pos, float startHeight, float endHeight);
    /// One unit above the ground when the camera would be below it, else the point itself.
    static engine::Vector3 CameraLineCast(engine::Vector3 pos);
    /// One of the eight ground directions for a stick direction; diagonals are not normalised.
    static engine::Vector3 TranslateTo8Dir(engine::Vector2 uiDir);

    engine::Event<> OnPositionChange;
    engine::Event<> OnMoveStart;
    engine::Event<> OnMoveEnd;
    engine::Event<> onStopMovingTowards;
    engine::Event<> onLerpFinished;
    engine::Event<> onStopMoving;
    engine::Event<> onStopMovingTo;

    fsm::State* normalMove = nullptr;
    fsm::State* pathMove = nullptr;
    fsm::State* keyboardMove = nullptr;
    fsm::State* abilityMove = nullptr;
    fsm::State* gameMasterMove = nullptr;

    /// Names the current state.
    EventType curEventType = EventType::PATHMOVE;
    engine::Vector3 velocity;
    /// The most a point move's arrival may miss by.
    float maxMoveDistance = 1;
    bool lockMoving = false;
    bool movingTowards = false;
    /// The current goal is the last: stop there.
    bool movingWillStop = false;
    engine::Vector3 lastReportPos;
    /// How far ahead a direction move looks, in seconds; the subclasses' report interval too.
    float tickTime = 0.5f;
    /// The subclasses' shorter report interval on a change of direction.
    float diffTickTime = 0.2f;
    /// Arrival at a point ends with a glide instead of a stop.
    bool lerpWhenStop = false;
    float lerpToDestDuration = 0.4f;
    bool movingTo = false;
    engine::Vector3 destPos;
    MovePath path;
    /// The index in `path` of the current goal; -1 without a path.
    std::int32_t nextPathPoint = -1;
    std::vector<std::shared_ptr<AbilityMoveData>> waitForActMoveAbilityList;
    std::shared_ptr<AbilityMoveData> curAbilityMoveData;
    /// The empty queue has sent its 1002, which the machine has not handled yet.
    bool leavingEmptyQueue = false;
    /// Suspends gradual turning.
    bool fixRotation = false;
    engine::Vector3 destDirOnStop;
    bool needApplyStopDir = false;
    /// The facing and moving direction.
    engine::Vector3 destDir{0, 0, 1};

    /// The last hit of any of the casts.
    static inline engine::CastHit hitInfo;

protected:
    void OnStart() override;
    void InitStateMachine() override;

    virtual void EnterNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitNormalState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateNormalState(fsm::State* state);
    virtual void EnterPathMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitPathMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdatePathMoveState(fsm::State* state);
    virtual void EnterKeyBoardMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitKeyBoardMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateKeyBoardMoveState(fsm::State* state);
    virtual void EnterAbilityMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitAbilityMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAbilityMoveState(fsm::State* state);
    virtual void EnterGameMasterMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitGameMasterMoveState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateGameMasterMoveState(fsm::State* state);

    /// Adds the step, then puts the object on the ground unless it is a placeholder.
    virtual void ApplyMove(engine::Vector3 nextStep);

    void Send(EventType event);

    bool isDummy_ = true;
    bool positionDirty = false;
    /// The moving flag reported last.
    bool lastMoveState = false;
    float lerpTimer = 0;
    engine::Vector3 lerpStart;
    engine::Vector3 lerpDest;

    static inline bool hasInitTan = false;
    static inline float tanBigValue = 0;
    static inline float tanSmallValue = 0;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;

    void PointMotion();
    void PathMotion();
    void DirectionMotion();
    void AbilityMotion();
    void GlideMotion();
    void Turn();
    /// After a stop or a lock, when nothing moves any more.
    void ApplyStopDir();

    float curRealSpeed_ = 0;
};
