/*
 * Moves an actor through five states: a straight move, a path, a held direction, ability shifts
 * and a timed glide. A request first fills shared fields such as destPos, destDir and movingTo and
 * then sends an event; the entered state notes itself in curEventType, and its update moves the
 * object. Turn() swings the object toward destDir in every state but the ability one, which sets
 * its facing itself. Motion marks positionDirty, and OnLateUpdate announces the new position and
 * the start or end of movement. InitStateMachine must have built the states before OnStart starts
 * them.
 */
#include "behaviour/move/actor_move_fsm.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_move_data.h"
#include "behaviour/ability/ability_result_info.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/navigation/navigation.h"
#include "foundation/fsm/transition_table.h"
#include "game/game_center.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/layer_mng.h"

MIREL_REGISTER(ActorMoveFSM);

using engine::Quaternion;
using engine::Vector3;
using fsm::State;

namespace {

constexpr float kDegToRad = 0.017453292f;

// Drops the height, so that distances and angles on slopes are measured on the flat.
Vector3 Ground(Vector3 v) {
    return v.WithY(0);
}

/// Zero for a yaw that is no number.
Vector3 YawDirection(float degrees) {
    if (!std::isfinite(degrees)) return Vector3::zero;
    // Yaw 0 gives (0, 0, 1) and yaw 90 gives (1, 0, 0), so the angle runs from +z toward +x.
    const float a = degrees * kDegToRad;
    return {std::sin(a), 0, std::cos(a)};
}

/// A goal that is no number would carry the object off to NaN; it is refused with an error.
bool Refused(Vector3 goal, const char* request) {
    if (engine::IsFinite(goal)) return false;
    engine::Log::Error("ActorMoveFSM: {} to a point that is not finite is ignored", request);
    return true;
}

/// Whether a navigation path leads from the point, or from the nearest mesh point within 24 units, to the target.
bool NavigationReaches(Vector3 from, Vector3 to) {
    // The corners are thrown away; only whether a path exists matters here.
    std::vector<Vector3> corners;
    if (engine::Navigation::FindPath(from, to, corners)) return true;
    const auto nearest = engine::Navigation::NearestPoint(from, 24);
    return nearest && engine::Navigation::FindPath(*nearest, to, corners);
}

}  // namespace

// Set-up

void ActorMoveFSM::OnStart() {
    stateMachine->Start();
}

void ActorMoveFSM::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    normalMove = machine.AddChild("normalMove");
    pathMove = machine.AddChild("pathMove");
    keyboardMove = machine.AddChild("keyboardMove");
    abilityMove = machine.AddChild("abilityMove");
    gameMasterMove = machine.AddChild("gameMasterMove");
    // pathMove doubles as the resting state: without a path its motion returns at once, which is
    // why glides, abilities and held directions all hand back to it.
    machine.SetInitState(pathMove);

    // Bound through the virtual operations, so that a subclass's overrides run.
    normalMove->onEnter.Add([this](State* f, State* t, const fsm::Event& e) { EnterNormalState(f, t, e); });
    normalMove->onExit.Add([this](State* f, State* t, const fsm::Event& e) { ExitNormalState(f, t, e); });
    normalMove->onAction.Add([this](State* s) { UpdateNormalState(s); });
    pathMove->onEnter.Add([this](State* f, State* t, const fsm::Event& e) { EnterPathMoveState(f, t, e); });
    pathMove->onExit.Add([this](State* f, State* t, const fsm::Event& e) { ExitPathMoveState(f, t, e); });
    pathMove->onAction.Add([this](State* s) { UpdatePathMoveState(s); });
    keyboardMove->onEnter.Add([this](State* f, State* t, const fsm::Event& e) { EnterKeyBoardMoveState(f, t, e); });
    keyboardMove->onExit.Add([this](State* f, State* t, const fsm::Event& e) { ExitKeyBoardMoveState(f, t, e); });
    keyboardMove->onAction.Add([this](State* s) { UpdateKeyBoardMoveState(s); });
    abilityMove->onEnter.Add([this](State* f, State* t, const fsm::Event& e) { EnterAbilityMoveState(f, t, e); });
    abilityMove->onExit.Add([this](State* f, State* t, const fsm::Event& e) { ExitAbilityMoveState(f, t, e); });
    abilityMove->onAction.Add([this](State* s) { UpdateAbilityMoveState(s); });
    gameMasterMove->onEnter.Add([this](State* f, State* t, const fsm::Event& e) { EnterGameMasterMoveState(f, t, e); });
    gameMasterMove->onExit.Add([this](State* f, State* t, const fsm::Event& e) { ExitGameMasterMoveState(f, t, e); });
    gameMasterMove->onAction.Add([this](State* s) { UpdateGameMasterMoveState(s); });

    using enum EventType;
    // The one pair left out is abilityMove to keyboardMove, so direction input cannot break into
    // an ability shift. No state leads to itself either: a repeated request only changes the
    // fields that the running state reads on its next update.
    fsm::AddTransitions({
        {normalMove, PATHMOVE, pathMove},           {normalMove, KEYBOARDMOVE, keyboardMove},
        {normalMove, ABILITYMOVE, abilityMove},     {normalMove, GM_MOVE, gameMasterMove},
        {pathMove, NORMALMOVE, normalMove},         {pathMove, KEYBOARDMOVE, keyboardMove},
        {pathMove, ABILITYMOVE, abilityMove},       {pathMove, GM_MOVE, gameMasterMove},
        {keyboardMove, NORMALMOVE, normalMove},     {keyboardMove, PATHMOVE, pathMove},
        {keyboardMove, ABILITYMOVE, abilityMove},   {keyboardMove, GM_MOVE, gameMasterMove},
        {abilityMove, NORMALMOVE, normalMove},      {abilityMove, PATHMOVE, pathMove},
        {abilityMove, GM_MOVE, gameMasterMove},     {gameMasterMove, NORMALMOVE, normalMove},
        {gameMasterMove, PATHMOVE, pathMove},       {gameMasterMove, KEYBOARDMOVE, keyboardMove},
        {gameMasterMove, ABILITYMOVE, abilityMove},
    });
}

void ActorMoveFSM::Send(EventType event) {
    // On an object that has never been active there is no machine yet; a stopped one drops the event just the same.
    if (stateMachine) stateMachine->Send(event);
}

void ActorMoveFSM::OnUpdate() {
    stateMachine->Update();
}

void ActorMoveFSM::OnLateUpdate() {
    if (positionDirty) {
        // Cleared before the call, so a move made inside OnPositionChange is announced in the next
        // frame and not lost.
        positionDirty = false;
        OnPositionChange();
    }
    const bool moving = isMoving();
    // During a glide neither start nor end is announced. lastMoveState stays as it was, so a
    // difference that outlasts the glide is announced after it.
    if (moving == lastMoveState || curEventType == EventType::GM_MOVE) return;
    if (moving) {
        OnMoveStart();
    } else {
        OnMoveEnd();
        // Zeroed after OnMoveEnd, which can still read the last velocity.
        velocity = Vector3::zero;
    }
    lastMoveState = moving;
}

// State handlers

void ActorMoveFSM::EnterNormalState(State*, State*, const fsm::Event&) {
    curEventType = EventType::NORMALMOVE;
}
void ActorMoveFSM::ExitNormalState(State*, State*, const fsm::Event&) {}
void ActorMoveFSM::UpdateNormalState(State*) {
    PointMotion();
    Turn();
}

void ActorMoveFSM::EnterPathMoveState(State*, State*, const fsm::Event&) {
    curEventType = EventType::PATHMOVE;
}
void ActorMoveFSM::ExitPathMoveState(State*, State*, const fsm::Event&) {}
void ActorMoveFSM::UpdatePathMoveState(State*) {
    PathMotion();
    Turn();
}

void ActorMoveFSM::EnterKeyBoardMoveState(State*, State*, const fsm::Event&) {
    curEventType = EventType::KEYBOARDMOVE;
    movingTowards = true;
}
void ActorMoveFSM::ExitKeyBoardMoveState(State*, State*, const fsm::Event&) {
    // Called while movingTowards is still set, so the callback sees the movement it is ending.
    onStopMovingTowards();
    movingTowards = false;
}
void ActorMoveFSM::UpdateKeyBoardMoveState(State*) {
    DirectionMotion();
    Turn();
}

void ActorMoveFSM::EnterAbilityMoveState(State*, State*, const fsm::Event&) {
    curEventType = EventType::ABILITYMOVE;
    // Resets the mark, so that leaving for another reason, such as a new move, clears the queue.
    leavingEmptyQueue = false;
}
void ActorMoveFSM::ExitAbilityMoveState(State*, State*, const fsm::Event&) {
    // Leaving on the empty queue's 1002, the list holds only what was queued after it: that comes back with its
    // own 1004.
    if (!std::exchange(leavingEmptyQueue, false)) waitForActMoveAbilityList.clear();
    // The next entry must take the front of the queue afresh, with its own goal and facing.
    curAbilityMoveData = nullptr;
}
void ActorMoveFSM::UpdateAbilityMoveState(State*) {
    AbilityMotion();
}

void ActorMoveFSM::EnterGameMasterMoveState(State*, State*, const fsm::Event&) {
    curEventType = EventType::GM_MOVE;
}
void ActorMoveFSM::ExitGameMasterMoveState(State*, State*, const fsm::Event&) {}
void ActorMoveFSM::UpdateGameMasterMoveState(State*) {
    GlideMotion();
    Turn();
}

// Requests

void ActorMoveFSM::MoveTo(Vector3 pos, float /*maxDistance*/, bool noStop) {
    // A refused request changes nothing, and a move already under way goes on.
    if (lockMoving || Refused(pos, "a move")) return;
    const Vector3 position = GetTransform().Position();
    destPos = pos;
    destDir = engine::Normalized(Ground(pos - position));
    movingTo = true;
    movingWillStop = !noStop;
    // What the actor covers in a tenth of a second: at speed 5, a goal within 0.5 units on the
    // flat counts as near.
    const float nearDistance = curRealSpeed() * 0.1f;
    if (engine::SqrLength(Ground(pos - position)) <= nearDistance * nearDistance) {
        FaceTo(destDirOnStop);
        LerpToDest(destPos, lerpToDestDuration, false);
    }
    if (!noStop) lerpWhenStop = true;
    Send(EventType::NORMALMOVE);
}

void ActorMoveFSM::MoveTo(MovePath newPath, float rotY, bool applyStopDir) {
    // One bad point refuses the whole path, which is then treated like no path at all: a stop.
    if (newPath && std::ranges::any_of(*newPath, [](Vector3 point) { return Refused(point, "a path"); })) {
        newPath = std::nullopt;
    }
    path = std::move(newPath);
    const Vector3 position = GetTransform().Position();
    if (!path) {
        destPos = position;
        StopMovingTo();
        return;
    }
    nextPathPoint = 0;
    // An empty path aims at the present position; PathMotion sees the index 0 as past the last
    // point and stops in its first update.
    destPos = path->empty() ? position : path->front();
    destDir = engine::Normalized(Ground(destPos - position));
    // lockMoving is not asked here. A path given under the lock is kept, and PathMotion starts
    // walking it after the unlock.
    movingTo = true;
    movingWillStop = true;
    needApplyStopDir = applyStopDir;
    destDirOnStop = YawDirection(rotY);
    Send(EventType::PATHMOVE);
}

// Starts the glide without looking at lockMoving; callers that must respect the lock check it
// first, as MoveToLerpOnly does.
void ActorMoveFSM::LerpToDest(Vector3 dest, float duration, bool noStop) {
    if (Refused(dest, "a glide")) return;
    engine::Transform& transform = GetTransform();
    lerpStart = transform.Position();
    lerpDest = dest;
    lerpTimer = 0;
    destPos = dest;
    // Dropped so that the return to pathMove after the glide does not pick up the old path.
    path = std::nullopt;
    nextPathPoint = -1;
    lerpToDestDuration = duration;
    // With no time to glide, the present yaw is kept and GlideMotion puts the object on the goal
    // in its next update.
    if (duration <= 0) {
        FaceToNoLerp(transform.LocalEulerAngles().y);
    } else {
        FaceToNoLerp(dest - lerpStart);
    }
    if (!noStop) lerpWhenStop = true;
    Send(EventType::GM_MOVE);
}

void ActorMoveFSM::MoveToLerpOnly(Vector3 pos, bool noStop) {
    if (lockMoving || Refused(pos, "a glide")) return;
    destPos = pos;
    destDir = engine::Normalized(Ground(pos - GetTransform().Position()));
    movingTo = true;
    movingWillStop = !noStop;
    FaceTo(destDirOnStop);
    // Takes 0.2 seconds whatever the distance, so 1 unit is crossed at 5 units per second and 3
    // units at 15.
    LerpToDest(destPos, 0.2f, false);
    lerpWhenStop = true;
}

void ActorMoveFSM::MoveTowards(Vector3 dir) {
    if (curEventType != EventType::KEYBOARDMOVE) Send(EventType::KEYBOARDMOVE);
    // The held direction replaces a running goal or path silently: onStopMovingTo is not called
    // for it.
    movingTo = false;
    path = std::nullopt;
    nextPathPoint = -1;
    // A zero direction keeps the last destDir, along which DirectionMotion goes on; ending the
    // movement takes StopMovingTowards.
    if (lockMoving || engine::Identical(dir, Vector3::zero) || !engine::IsFinite(dir)) return;
    // A point one tick ahead: speed 5 and a tickTime of 0.2 put it 1 unit away. DirectionMotion
    // itself steers by destDir alone.
    destPos = GetTransform().Position() + dir * curRealSpeed() * tickTime;
    destDir = dir;
    movingWillStop = true;
}

void ActorMoveFSM::StopMovingTowards() {
    if (curEventType == EventType::KEYBOARDMOVE) Send(EventType::PATHMOVE);
}

void ActorMoveFSM::StopMovingTo() {
    // Keeps onStopMovingTo to one call per move, however often a stop is requested.
    if (!movingTo) return;
    // Cleared before the callback. If the callback starts a new move, movingTo is set again and
    // ApplyStopDir below leaves the new direction alone.
    movingTo = false;
    path = std::nullopt;
    nextPathPoint = -1;
    onStopMovingTo();
    ApplyStopDir();
}

void ActorMoveFSM::ApplyStopDir() {
    if (movingTo || movingTowards || !needApplyStopDir) return;
    // The stored facing is used once. Only destDir changes here; Turn() swings the object round
    // over the following updates.
    needApplyStopDir = false;
    destDir = destDirOnStop;
    onStopMoving();
}

void ActorMoveFSM::LockMoving() {
    // Both flags must fall before ApplyStopDir, which does nothing while either is set.
    // onStopMovingTo is not called on this way.
    movingTo = false;
    movingTowards = false;
    ApplyStopDir();
    lockMoving = true;
}

void ActorMoveFSM::UnLockMoving() {
    // Does not resume what LockMoving interrupted, because movingTo was cleared there.
    lockMoving = false;
}

void ActorMoveFSM::UseAbility(const std::shared_ptr<AbilityInstance>& instance) {
    if (!instance || !instance->HasServerConfirm()) return;
    // An end position with both x and z at 0 counts as none; a goal on just one of the axes
    // passes.
    if (instance->endPosX == 0 && instance->endPosZ == 0) return;
    if (instance->MoveType() == SelfShiftType::NO) return;
    // Shifts are queued and played in order. When one is already playing, the event below has no
    // transition and the new entry waits its turn.
    waitForActMoveAbilityList.push_back(std::make_shared<AbilityMoveData>(instance, &Owner()));
    Send(EventType::ABILITYMOVE);
}

void ActorMoveFSM::UseAbility(const std::shared_ptr<AbilityResultInfo>& info) {
    if (!info || !info->NeedMove()) return;
    waitForActMoveAbilityList.push_back(std::make_shared<AbilityMoveData>(*info, &Owner()));
    Send(EventType::ABILITYMOVE);
}

void ActorMoveFSM::CancelAbility(bool isPathMove) {
    // With the queue empty, an update that still runs in abilityMove stops the actor and leaves
    // for pathMove by itself.
    waitForActMoveAbilityList.clear();
    curAbilityMoveData = nullptr;
    Send(isPathMove ? EventType::PATHMOVE : EventType::KEYBOARDMOVE);
}

// Facing

void ActorMoveFSM::FaceTo(Vector3 dir) {
    if (engine::Identical(dir, Vector3::zero) || !engine::IsFinite(dir)) return;
    // Only sets the direction to turn to; Turn() gets there gradually, while FaceToNoLerp rotates
    // at once.
    destDir = dir;
}

void ActorMoveFSM::FaceTo(float eulerAngleY) {
    FaceTo(YawDirection(eulerAngleY));
}

void ActorMoveFSM::FaceToNoLerp(Vector3 dir) {
    // A direction shorter than about 0.03 gives no usable rotation, so a fixed diagonal stands in
    // for it.
    destDir = engine::SqrLength(dir) <= 0.001f ? Vector3{1, 0, 1} : dir;
    destDir = engine::Normalized(destDir);
    GetTransform().SetRotation(Quaternion::LookRotation(destDir));
}

void ActorMoveFSM::FaceToNoLerp(float eulerAngleY) {
    FaceToNoLerp(YawDirection(eulerAngleY));
}

void ActorMoveFSM::FaceToOnStop(Vector3 dir) {
    if (!engine::IsFinite(dir)) return;
    // Waits for the next StopMovingTo or LockMoving; an actor already at rest does not turn until
    // then.
    destDirOnStop = dir;
    needApplyStopDir = true;
}

void ActorMoveFSM::StopDirAddMonsterPos(Vector3 dir) {
    // Unlike FaceTo this accepts zero, and Turn() then leaves the rotation as it is.
    if (engine::IsFinite(dir)) destDir = Ground(dir);
}

void ActorMoveFSM::ResetRotation() {
    GetTransform().SetRotation(engine::SqrLength(destDir) <= 0.001f ? Quaternion::identity
                                                                    : Quaternion::LookRotation(destDir));
}

// Queries

void ActorMoveFSM::IsDummy(bool value) {
    if (value == isDummy_) return;
    isDummy_ = value;
    if (value) return;
    engine::Transform& transform = GetTransform();
    // A dummy's position and path points are taken without a ground cast, so they are put on the
    // ground when it stops being one.
    transform.SetPosition(LineCast(transform.Position(), true));
    if (path) {
        for (Vector3& point : *path) point = LineCast(point, true);
    }
}

Vector3 ActorMoveFSM::GetNextPathPoint() const {
    if (!path || path->empty()) return Vector3::zero;
    const std::vector<Vector3>& points = *path;
    const Vector3 position = GetTransform().Position();
    // Within about 0.7 units of the first point (0.5 squared) that point counts as reached, and
    // the second is given even if nextPathPoint has not moved on. Zero stands for no point.
    if (points.size() > 1 && engine::SqrLength(position - points[0]) <= 0.5f) return points[1];
    if (nextPathPoint < 0 || nextPathPoint >= static_cast<std::int32_t>(points.size())) return Vector3::zero;
    return points[static_cast<std::size_t>(nextPathPoint)];
}

Vector3 ActorMoveFSM::GetNextNextPathPoint() const {
    if (!path || path->empty()) return Vector3::zero;
    const std::vector<Vector3>& points = *path;
    const Vector3 position = GetTransform().Position();
    if (points.size() > 2 && engine::SqrLength(position - points[0]) <= 0.5f) return points[2];
    // Widened to 64 bits so that adding 1 cannot overflow.
    const std::int64_t next = std::int64_t{nextPathPoint} + 1;
    if (next >= 0 && next < static_cast<std::int64_t>(points.size())) return points[static_cast<std::size_t>(next)];
    return Vector3::zero;
}

void ActorMoveFSM::ResetLastReportPosition() {
    lastReportPos = GetTransform().Position();
}

// Motion

void ActorMoveFSM::ApplyMove(Vector3 nextStep) {
    engine::Transform& transform = GetTransform();
    // Casting at the new spot makes the walker follow the height of the ground; a dummy keeps the
    // plain sum.
    transform.SetPosition(LineCast(transform.Position() + nextStep, !IsDummy()));
}

void ActorMoveFSM::PointMotion() {
    if (!movingTo) return;
    const Vector3 position = GetTransform().Position();
    // Follows the direction fixed by the request and does not aim again at destPos, hence the
    // check for overshooting below.
    const Vector3 v = destDir * curRealSpeed();
    bool arrived = false;
    Vector3 offset;
    if (movingWillStop) {
        offset = Ground(destPos - position);
        const float s = engine::SqrLength(offset);
        // Arrived within half a unit on the flat, or within maxMoveDistance where that is smaller.
        arrived = s <= maxMoveDistance * maxMoveDistance && s <= 0.25f;
    }
    velocity = v;
    Vector3 step = v * engine::Time::Delta();
    const Vector3 next = position + step;
    if (!arrived) {
        const Vector3 d = engine::Normalized(Ground(destPos - next));
        // Catches a step that jumps over the goal: with the goal 1 unit ahead and a step of 2, the
        // direction from the next position points back at 180 degrees.
        arrived = engine::Angle(destDir, d) >= 90;
    }
    if (arrived) {
        // A move that is not to stop waits here for its next goal, without a stop callback and
        // with velocity still set.
        if (!movingWillStop) return;
        if (lerpWhenStop) {
            // Covers the rest at walking speed: 0.4 units at speed 5 take 0.08 seconds. The floor
            // of 1 avoids a division by zero for an actor without speed.
            LerpToDest(destPos, engine::Length(offset) / std::max(curRealSpeed(), 1.0f), false);
        } else {
            StopMovingTo();
        }
        step = Vector3::zero;
    }
    ApplyMove(step);
    positionDirty = true;
}

void ActorMoveFSM::PathMotion() {
    if (lockMoving || !movingTo || !path) return;
    // An empty path ends where the walker stands.
    const std::int32_t count = static_cast<std::int32_t>(path->size());
    // True on the last point, and for an empty path, where 0 >= -1.
    movingWillStop = nextPathPoint >= count - 1;
    engine::Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    Vector3 toGoal = destPos - position;
    const Vector3 n = engine::Normalized(toGoal);
    const Vector3 v = n * curRealSpeed();
    destDir = Ground(n);
    toGoal.y = 0;
    const float s = engine::SqrLength(toGoal);
    velocity = v;
    Vector3 step = v * engine::Time::Delta();
    // Shortens a step that would pass the point: 0.3 units away with a step of 0.5, only 0.3 is
    // walked.
    if (s < engine::SqrLength(step)) step = toGoal;
    const Vector3 next = position + step;
    if (movingWillStop) {
        const Vector3 d = engine::Normalized(Ground(destPos - next));
        // 0.0025 is 0.05 units squared. Within that, or when the step would carry past the goal,
        // the walker is set exactly on the last point.
        if (s <= 0.0025f || engine::Angle(destDir, d) >= 90) {
            transform.SetPosition(destPos);
            StopMovingTo();
        } else {
            ApplyMove(step);
        }
        positionDirty = true;
        return;
    }
    ApplyMove(step);
    positionDirty = true;
    // `s` was measured before the step, so a waypoint reached in this update is usually left in
    // the next one.
    if (s > 0.0025f) return;
    ++nextPathPoint;
    // The index stays in range because the last point was handled by the branch above.
    destPos = (*path)[static_cast<std::size_t>(nextPathPoint)];
    destDir = engine::Normalized(Ground(destPos - transform.Position()));
}

void ActorMoveFSM::DirectionMotion() {
    engine::Transform& transform = GetTransform();
    const Vector3 position = transform.Position();
    const Vector3 v = destDir * curRealSpeed();
    velocity = v;
    // Starts the probe far below so that a miss can be told from a hit: LineCast returns its input
    // when nothing is struck, and a height near -500 then refuses the step.
    const Vector3 probe = position.WithY(-500) + v * engine::Time::Delta();
    const Vector3 ground = LineCast(probe, !IsDummy());
    if (ground.y < -499 || ground == position) return;
    const Vector3 target = PathCast(position, ground);
    // A spot that is free of obstacles must also be reachable on the navigation mesh, or the actor
    // stays where it is.
    if (!NavigationReaches(position, target)) return;
    transform.SetPosition(target);
    positionDirty = true;
}

void ActorMoveFSM::AbilityMotion() {
    if (!waitForActMoveAbilityList.empty()) {
        engine::Transform& transform = GetTransform();
        if (!curAbilityMoveData) {
            // The first in the queue stays there until it has been played.
            curAbilityMoveData = waitForActMoveAbilityList.front();
            if (!curAbilityMoveData->isForce && lockMoving) return;
            destPos = curAbilityMoveData->abilityDestPos;
            FaceToNoLerp(Ground(curAbilityMoveData->faceToPos - transform.Position()));
        }
        const std::shared_ptr<AbilityMoveData> move = curAbilityMoveData;
        const bool prepared = move->dataInfo && move->dataInfo->AbilityPrepareFinished();
        if (prepared && move->moveType != SelfShiftType::NO) {
            // A forced shift ignores the lock; any other waits at the front of the queue until
            // movement is unlocked.
            if ((!move->isForce && lockMoving) || !move->CanStartMove()) return;
            move->InitBeforeUse();
            const float t = engine::Time::Now() - move->abilityStartTime;
            if (engine::SqrLength(transform.Position() - move->abilityDestPos) > 0.0025f) {
                if (t >= 0) {
                    // The share of the way follows the clock and not the frame count: with a hold
                    // time of 0.4, t = 0.1 gives a quarter. A hold time of 0 goes straight to the
                    // end.
                    const float f = move->rushHoldTime > 0 ? std::min(1.0f, t / move->rushHoldTime) : 1.0f;
                    transform.SetPosition(LineCast(engine::Lerp(move->startPos, move->abilityDestPos, f), !IsDummy()));
                    FaceTo(Ground(move->faceToPos - transform.Position()));
                    positionDirty = true;
                }
            } else if (t >= move->rushHoldTime) {
                waitForActMoveAbilityList.erase(waitForActMoveAbilityList.begin());
                curAbilityMoveData = nullptr;
            }
        }
    }
    if (waitForActMoveAbilityList.empty()) {
        // Also drops a path that the ability interrupted, which pathMove would otherwise resume.
        StopMovingTo();
        // Must be set before the event, since the exit handler reads it to decide whether to keep
        // the queue.
        leavingEmptyQueue = true;
        Send(EventType::PATHMOVE);
    }
}

void ActorMoveFSM::GlideMotion() {
    engine::Transform& transform = GetTransform();
    lerpTimer += engine::Time::Delta();
    // With a duration of 0.2, a timer of 0.05 puts the object a quarter of the way; a duration of
    // 0 goes straight to the other branch.
    if (lerpTimer <= lerpToDestDuration && lerpToDestDuration > 0) {
        transform.SetPosition(engine::Lerp(lerpStart, lerpDest, lerpTimer / lerpToDestDuration));
    } else {
        transform.SetPosition(lerpDest);
        if (lerpWhenStop) {
            // Cleared first, so that the request to stop does not carry over to a later glide.
            lerpWhenStop = false;
            StopMovingTo();
        }
        onLerpFinished();
        Send(EventType::PATHMOVE);
    }
    // A step of zero, taken only to put the interpolated position on the ground.
    ApplyMove(Vector3::zero);
    positionDirty = true;
}

void ActorMoveFSM::Turn() {
    if (fixRotation || engine::Identical(destDir, Vector3::zero)) return;
    const Quaternion target =
        engine::SqrLength(destDir) > 0.001f ? Quaternion::LookRotation(destDir) : Quaternion::identity;
    engine::Transform& transform = GetTransform();
    // Turns by a share of the remaining angle: a frame of 0.02 seconds takes a fifth of it, so 90
    // degrees shrink to 72 and then to 57.6.
    transform.SetRotation(engine::Slerp(transform.Rotation(), target, engine::Time::Delta() * 10));
}

// Casts

Vector3 ActorMoveFSM::LineCast(Vector3 pos, float startHeight, float endHeight) {
    const auto hit = engine::Physics::LineCast(pos.WithY(startHeight), pos.WithY(endHeight), LayerMng::lineCastMask);
    // On a miss the point comes back unchanged and hitInfo keeps the previous hit.
    if (!hit) return pos;
    hitInfo = *hit;
    return hit->point;
}

Vector3 ActorMoveFSM::LineCast(Vector3 pos, bool isNotDummy) {
    return isNotDummy ? LineCast(pos, pos.y + 1000, pos.y - 1000) : pos;
}

Vector3 ActorMoveFSM::LineCast(engine::Vector2 pos2, bool isNotDummy) {
    // The second component of the flat point is the world's z.
    const Vector3 pos{pos2.x, 0, pos2.y};
    return isNotDummy ? LineCast(pos, 1000, -1000) : pos;
}

Vector3 ActorMoveFSM::PathCast(Vector3 pos, Vector3 des) {
    const auto hit = engine::Physics::LineCast(pos, des, LayerMng::blockMask);
    if (!hit) return des;
    hitInfo = *hit;
    // A blocked step shorter than about 0.3 units is given up, since pulling back from the
    // obstacle could end behind the start.
    if (engine::SqrLength(pos - des) < 0.1f) return pos;
    // Stops 0.1 units short of the obstacle, on the side the actor comes from.
    return hit->point + engine::Normalized(pos - des) * 0.1f;
}

bool ActorMoveFSM::CheckBlockCast(Vector3 pos, float startHeight, float endHeight) {
    const auto hit = engine::Physics::LineCast(pos.WithY(startHeight), pos.WithY(endHeight), LayerMng::sceneItemMask);
    if (hit) hitInfo = *hit;
    return hit.has_value();
}

Vector3 ActorMoveFSM::CameraLineCast(Vector3 pos) {
    const auto hit =
        engine::Physics::LineCast(pos.WithY(pos.y + 1000), pos.WithY(pos.y - 1000), LayerMng::lineCastMask);
    const float cameraHeight = GameCenter::cameraMng ? pos.y + GameCenter::cameraMng->RealCameraHight() : pos.y;
    if (!hit) return pos;
    hitInfo = *hit;
    // Lifts the point only when the ground reaches the camera: with pos.y 2 and a camera height of
    // 3, ground at 6 gives 7, while ground at 4 leaves the point alone.
    return cameraHeight <= hit->point.y ? hit->point + Vector3{0, 1, 0} : pos;
}

Vector3 ActorMoveFSM::TranslateTo8Dir(engine::Vector2 uiDir) {
    if (!hasInitTan) {
        hasInitTan = true;
        // The tangents of 67.5 and 22.5 degrees, the borders that give each of the eight
        // directions a sector of 45 degrees.
        tanBigValue = 2.4142137f;
        tanSmallValue = 0.41421357f;
    }
    const auto sign = [](float value) { return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f; };
    const float sx = sign(uiDir.x);
    const float sy = sign(uiDir.y);
    // Handled first because the ratio below divides by x; a zero input comes out as zero.
    if (uiDir.x == 0) return {0, 0, sy};
    const float r = std::abs(uiDir.y / uiDir.x);
    if (r >= tanBigValue) return {0, 0, sy};
    if (r <= tanSmallValue) return {sx, 0, 0};
    // (3, 1) has the ratio 0.33 and becomes (1, 0, 0), while (1, 1) arrives here as (1, 0, 1).
    // Diagonals are not normalized and are about 1.41 long.
    return {sx, 0, sy};
}
