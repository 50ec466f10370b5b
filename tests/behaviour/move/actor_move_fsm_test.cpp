/*
 * Drives ActorMoveFSM frame by frame over the ground of a test yard and checks position, facing,
 * state and callbacks. A request such as MoveTo sets its goal at once, but the change of state is
 * an event that the machine handles in a later run, which is why most requests are followed by a
 * step before curEventType is read. The displacement tests fill the ability queue by hand and send
 * ABILITYMOVE themselves. The tests at the end call the static direction and ray cast helpers
 * without a walker.
 */
#include "behaviour/move/actor_move_fsm.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_move_data.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "support/engine/harness.h"
#include "support/play/yard.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using Event = ActorMoveFSM::EventType;

/// A walker of speed 5 on the yard, past its placeholder phase, whose callbacks are counted.
class ActorMoveTest : public testing::Test {
protected:
    // The step at the end gives the machine a first run, so that a test's requests meet a machine
    // already in path move. The callbacks are added before it and thus count from the start.
    ActorMoveTest() {
        walker->curRealSpeed(5);
        walker->IsDummy(false);
        walker->OnMoveStart.Add([this] { ++starts; });
        walker->OnMoveEnd.Add([this] { ++ends; });
        walker->OnPositionChange.Add([this] { ++changes; });
        test::Step();
    }

    Vector3 Position() const { return walker->GetTransform().Position(); }
    float Yaw() const { return walker->GetTransform().EulerAngles().y; }
    void Place(Vector3 position) { walker->GetTransform().SetPosition(position); }

    test::Yard yard;
    // Has to be declared after yard, because its initialiser calls Put on it.
    engine::Ref<ActorMoveFSM> walker = yard.Put<ActorMoveFSM>({10, 0, 10});
    int starts = 0;
    int ends = 0;
    int changes = 0;
};

TEST_F(ActorMoveTest, APathIsWalkedCornerByCornerAndEndsExactlyOnItsLastPointFacingTheStopYaw) {
    // The two legs of 5 units take 2 seconds at speed 5, or 100 frames of 0.02 seconds. The limit
    // of 200 frames below ends the loop if the walker fails to arrive.
    walker->MoveTo(std::vector<Vector3>{{10, 0, 10}, {15, 0, 10}, {15, 0, 15}}, 270, true);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
    EXPECT_EQ(walker->nextPathPoint, 1) << "the first point is where it stands";
    EXPECT_EQ(starts, 1);

    bool passedCorner = false;
    int frames = 1;
    while (walker->isMoving() && frames < 200) {
        test::Step();
        ++frames;
        // The exact comparison is deliberate: a frame covers 0.1 units, and a walker that spent
        // the rest of its step on the next leg would skip the corner.
        passedCorner = passedCorner || Position() == Vector3{15, 0, 10};
    }
    EXPECT_TRUE(passedCorner) << "it stands exactly on the corner before turning";
    EXPECT_NEAR(frames * 0.02, 2.0, 0.08);
    EXPECT_TRUE(engine::Identical(Position(), Vector3{15, 0, 15}));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(walker->GetVelocity(), Vector3::zero);
    EXPECT_FALSE(walker->GetPath());

    // The walk is over but the turn to the stop yaw still needs time. It must not raise a second
    // end.
    test::Advance(1.5);
    EXPECT_NEAR(Yaw(), 270, 1);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActorMoveTest, OnTheRampTheHeightFollowsTheGroundInEveryFrame) {
    const Vector3 from{31, yard.GroundHeight(31, 36), 36};
    const Vector3 to{39, yard.GroundHeight(39, 36), 36};
    Place(from);
    walker->MoveTo(std::vector<Vector3>{from, to}, 0, false);
    // The 8 units along x take at least 1.6 seconds, or 80 frames, at speed 5. Staying below 100
    // therefore shows that the loop ended by arrival and not by its limit.
    int frames = 0;
    for (; frames < 100 && walker->isMoving(); ++frames) {
        test::Step();
        const Vector3 at = Position();
        EXPECT_NEAR(at.y, yard.GroundHeight(at.x, at.z), 0.01f) << "at x " << at.x;
    }
    EXPECT_GT(to.y, 1) << "the ramp rises";
    EXPECT_LT(frames, 100);
    EXPECT_EQ(Position(), to);
}

TEST_F(ActorMoveTest, AbsentAndEmptyPathsDiffer) {
    // A path without points is still a path: the walker counts as moving until the next run finds
    // nothing to walk, and the look-ups answer zero meanwhile.
    walker->MoveTo(std::vector<Vector3>{}, 90, true);
    EXPECT_TRUE(walker->isMovingTo());
    EXPECT_EQ(walker->GetNextPathPoint(), Vector3::zero);
    EXPECT_EQ(walker->GetNextNextPathPoint(), Vector3::zero);
    test::Step();
    EXPECT_FALSE(walker->isMovingTo()) << "an empty path ends where it stands at the next run";
    EXPECT_EQ(Position(), Vector3(10, 0, 10));

    int stops = 0;
    walker->onStopMovingTo.Add([&] { ++stops; });
    walker->MoveTo(std::vector<Vector3>{{10, 0, 10}, {20, 0, 20}}, 0, false);
    // An empty MovePath holds no path at all. It ends the running move inside the call, without a
    // step, and sets the goal back to where the walker stands.
    walker->MoveTo(MovePath{}, 0, false);
    EXPECT_EQ(stops, 1) << "no path is a stop at once";
    EXPECT_FALSE(walker->isMovingTo());
    EXPECT_EQ(walker->destPos, Position());
}

// No step is taken here, so nextPathPoint stays 0 throughout. Only the walker's position decides
// whether the look-ups start at point 0 or at point 1.
TEST_F(ActorMoveTest, PathLookUpsSkipTheFirstPointWhileStandingOnIt) {
    walker->MoveTo(std::vector<Vector3>{{10, 0, 10}, {12, 0, 10}, {14, 0, 10}}, 0, false);
    EXPECT_EQ(walker->GetNextPathPoint(), Vector3(12, 0, 10));
    EXPECT_EQ(walker->GetNextNextPathPoint(), Vector3(14, 0, 10));
    Place({11, 0, 10});
    EXPECT_EQ(walker->GetNextPathPoint(), Vector3(10, 0, 10)) << "point nextPathPoint, which is 0";
    EXPECT_EQ(walker->GetNextNextPathPoint(), Vector3(12, 0, 10));
}

TEST_F(ActorMoveTest, APointMoveGlidesTheRestOnArrivalAndTheGlideHidesTheMovingFlag) {
    walker->MoveTo(Vector3{14, 0, 10}, 0, false);
    EXPECT_TRUE(walker->lerpWhenStop);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::NORMALMOVE);
    EXPECT_EQ(starts, 1);
    // The glide takes over within a tenth of a second's walk of the goal, which at speed 5 is 0.5
    // units. The check on the remaining distance rests on that.
    ASSERT_TRUE(test::StepUntil([&] { return walker->curEventType == Event::GM_MOVE; }, 0.02, 5));
    const float left = engine::Distance(Position(), Vector3{14, 0, 10});
    EXPECT_LE(left, 0.5f);

    int finished = 0;
    walker->onLerpFinished.Add([&] { ++finished; });
    ASSERT_TRUE(test::StepUntil([&] { return !walker->isMovingTo(); }, 0.02, 5));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Position(), Vector3(14, 0, 10));
    EXPECT_FALSE(walker->lerpWhenStop);
    EXPECT_EQ(ends, 0) << "the end falls in the glide's last frame, and is told once the glide is left";
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
    EXPECT_EQ(ends, 1);
}

TEST_F(ActorMoveTest, APointMoveWithinATenthOfASecondsWalkPreparesTheGlideAndEndsTheRunInNormalMove) {
    // 0.3 units away is already inside the 0.5 at which the glide takes over, yet the first run
    // still ends in normal move with the glide merely prepared.
    walker->MoveTo(Vector3{10.3f, 0, 10}, 0, false);
    EXPECT_EQ(walker->destPos, Vector3(10.3f, 0, 10));
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::NORMALMOVE);
    EXPECT_TRUE(walker->lerpWhenStop);
}

TEST_F(ActorMoveTest, APointMoveWithoutStopStandsAtItsPointStillMovingTo) {
    // Cleared by hand so that the check after MoveTo can tell an untouched switch from one that
    // was set.
    walker->lerpWhenStop = false;
    walker->MoveTo(Vector3{12, 0, 10}, 0, true);
    EXPECT_FALSE(walker->lerpWhenStop) << "noStop leaves the glide switch as it was";
    test::Advance(1);
    EXPECT_TRUE(walker->isMovingTo());
    const Vector3 stoodAt = Position();
    // The 2 units take 0.4 seconds, so the walker has long arrived. Without a glide it may be off
    // by one frame's walk of 0.1 units, but it must not creep on afterwards.
    EXPECT_NEAR(stoodAt.x, 12, 0.11f);
    test::Advance(0.5);
    EXPECT_EQ(Position(), stoodAt);
}

TEST_F(ActorMoveTest, TheTableOfTransitionsDecidesWhichRequestsSwitchState) {
    walker->CancelAbility(false);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::KEYBOARDMOVE) << "from pathMove, 1003 leads to keyboardMove";
    EXPECT_TRUE(walker->isMovingTowards());

    int leftKeyboard = 0;
    walker->onStopMovingTowards.Add([&] { ++leftKeyboard; });
    // The glide lasts 0.1 seconds. Starting it leaves the keyboard state, which has to report the
    // end of the direction move although nobody called StopMovingTowards.
    walker->LerpToDest({11, 0, 10}, 0.1f, true);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::GM_MOVE);
    EXPECT_EQ(leftKeyboard, 1);
    EXPECT_FALSE(walker->isMovingTowards());
    test::Advance(0.2);
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE) << "a glide always ends with 1002";
}

TEST_F(ActorMoveTest, TheAbilityStateIgnoresTheKeyboardEventAndLeavesItselfWhenItsQueueIsEmpty) {
    // Both events are sent before the step, so one run handles them in order: 1004 enters the
    // ability state, which has no transition for 1003. The state then finds its queue empty and
    // sends 1002, which takes effect in the following run.
    walker->stateMachine->Send(Event::ABILITYMOVE);
    walker->CancelAbility(false);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::ABILITYMOVE) << "1004, then 1003 ignored";
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE) << "the empty queue's 1002";
}

TEST_F(ActorMoveTest, ADirectionMoveFollowsTheGroundAndStopsBeforeABlock) {
    // A zero direction still switches to the keyboard state but must not overwrite the direction.
    // The walker moves in that step, hence the Place below.
    const Vector3 keptDir = walker->destDir;
    walker->MoveTowards(Vector3::zero);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::KEYBOARDMOVE);
    EXPECT_EQ(walker->destDir, keptDir) << "and goes on walking that way";

    Place({10, 0, 10});

    // The block is 0.2 wide around x 13, so its near face is at 12.9. The walker keeps 0.1 away
    // from it and stops at about 12.8, although 2 seconds would carry it 10 units.
    yard.PutBlock({13, 0.5f, 10}, {0.2f, 3, 10});
    walker->MoveTowards({1, 0, 0});
    EXPECT_EQ(walker->destPos, Vector3(12.5f, 0, 10)) << "half a second ahead at speed 5";
    test::Advance(2);
    EXPECT_NEAR(Position().x, 12.8f, 0.11f);
    EXPECT_LT(Position().x, 12.9f);
    EXPECT_EQ(walker->curEventType, Event::KEYBOARDMOVE);

    walker->StopMovingTowards();
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
    EXPECT_FALSE(walker->isMovingTowards());
}

TEST_F(ActorMoveTest, ADirectionMoveDoesNotLeaveTheGroundOrTheMesh) {
    Place({0.3f, 0, 20});
    walker->MoveTowards({-1, 0, 0});
    // A second at speed 5 would lead 4.7 units past the edge at x 0.
    test::Advance(1);
    EXPECT_GE(Position().x, 0);
    // An infinite x would satisfy the comparison above, so finiteness is checked separately.
    EXPECT_TRUE(std::isfinite(Position().x));
}

TEST_F(ActorMoveTest, LockingStopsMovesAndAppliesTheStopDirection) {
    int stopped = 0;
    walker->onStopMoving.Add([&] { ++stopped; });
    walker->MoveTo(std::vector<Vector3>{{10, 0, 10}, {20, 0, 10}}, 90, true);
    // Five frames bring it 0.5 units along, so the lock interrupts a walk in progress. LockMoving
    // takes effect inside the call; the checks after it need no step.
    test::Step(5);
    walker->LockMoving();
    EXPECT_TRUE(walker->isMoveLocked());
    EXPECT_FALSE(walker->isMoving());
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(walker->destDir, Vector3(1, 0, 0));
    const Vector3 at = Position();
    walker->MoveTo(Vector3{5, 0, 5}, 0, false);
    test::Step(5);
    EXPECT_EQ(Position(), at) << "a point move is ignored while locked";
    walker->UnLockMoving();
    EXPECT_FALSE(walker->isMoveLocked());
}

TEST_F(ActorMoveTest, RequestsThatAreNoNumbersLeaveThePositionFinite) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const Vector3 bad{nan, 0, 10};
    test::LogCapture log;
    walker->MoveTo(bad, 0, false);
    walker->MoveTo(std::vector<Vector3>{{10, 0, 10}, {inf, 0, 0}}, nan, true);
    walker->LerpToDest(bad, 0.1f, false);
    walker->MoveToLerpOnly(bad, false);
    walker->FaceTo(bad);
    walker->FaceTo(nan);
    walker->FaceToOnStop(bad);
    walker->StopDirAddMonsterPos(bad);
    walker->curRealSpeed(nan);
    test::Advance(0.5);
    // A valid speed is restored so that the bad direction is the only thing wrong in the second
    // half.
    walker->curRealSpeed(5);
    walker->MoveTowards(bad);
    test::Advance(0.5);
    EXPECT_TRUE(engine::IsFinite(Position()));
    EXPECT_TRUE(engine::IsFinite(walker->destDir));
    // Ten bad requests leave exactly four errors after a second of frames, so some are turned down
    // silently, and an error repeated per frame would fail here.
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_FALSE(walker->GetPath());
}

TEST_F(ActorMoveTest, FacingRequests) {
    walker->FaceTo(Vector3::zero);
    EXPECT_EQ(walker->destDir, Vector3(0, 0, 1));
    walker->FaceTo(90.0f);
    EXPECT_EQ(walker->destDir, Vector3(1, 0, 0));
    // The result lies halfway between the previous direction (1, 0, 0) and the requested +z: their
    // sum (1, 0, 1), normalised, which is a yaw of 45 degrees. The request's length of 0.01 does
    // not weigh in.
    walker->FaceToNoLerp(Vector3{0, 0, 0.01f});
    EXPECT_EQ(walker->destDir, engine::Normalized(Vector3{1, 0, 1}));
    EXPECT_NEAR(Yaw(), 45, 0.01f);
    // The height is dropped but the length is kept: (0, 3, -2) becomes (0, 0, -2) and is not
    // normalised.
    walker->StopDirAddMonsterPos({0, 3, -2});
    EXPECT_TRUE(engine::Identical(walker->destDir, Vector3{0, 0, -2}));
    walker->ResetRotation();
    EXPECT_NEAR(Yaw(), 180, 0.01f);
    walker->destDir = Vector3::zero;
    // A zero direction has no yaw, so the rotation falls back to identity.
    walker->ResetRotation();
    EXPECT_EQ(walker->GetTransform().Rotation(), engine::Quaternion::identity);
}

TEST_F(ActorMoveTest, LeavingThePlaceholderPhaseSnapsToTheGroundOnce) {
    const engine::Ref<ActorMoveFSM> dummy = yard.Put<ActorMoveFSM>({32, 0, 36});
    dummy->MoveTo(std::vector<Vector3>{{32, 9, 36}, {36, 9, 36}}, 0, false);
    EXPECT_TRUE(dummy->IsDummy());
    // The change of the flag puts both the actor and the points of its stored path on the ground,
    // replacing the heights of 9 given above.
    dummy->IsDummy(false);
    const float ground = yard.GroundHeight(32, 36);
    EXPECT_GT(ground, 0.1f);
    EXPECT_NEAR(dummy->GetTransform().Position().y, ground, 0.01f);
    EXPECT_NEAR((*dummy->GetPath())[1].y, yard.GroundHeight(36, 36), 0.01f);

    dummy->GetTransform().SetPosition({32, 7, 36});
    dummy->IsDummy(false);
    EXPECT_EQ(dummy->GetTransform().Position().y, 7) << "only a change snaps";
}

/// A displacement of the walker's own confirmed skill, prepared, from `from` to `to` in `seconds`, starting now.
std::shared_ptr<AbilityMoveData> Dash(const engine::Ref<ActorMoveFSM>& walker, Vector3 from, Vector3 to,
                                      float seconds) {
    const auto skill = std::make_shared<AbilityInstance>(1, nullptr, nullptr, 1);
    skill->SetAbilityPrepareFinished(true);
    skill->SetHasServerConfirm(true);
    const auto move = std::make_shared<AbilityMoveData>(skill, &walker->Owner());
    move->moveType = SelfShiftType::PATH;
    move->startPos = from;
    move->abilityDestPos = to;
    // As far beyond the end as the start lies before it: from x 10 to x 12 gives 14. The facing
    // thus stays defined even when the actor stands on the end point.
    move->faceToPos = to + (to - from);
    move->rushHoldTime = seconds;
    move->abilityStartTime = engine::Time::Now();
    move->hasInit = true;
    return move;
}

TEST_F(ActorMoveTest, QueuedDisplacementsPlayOneAfterTheOtherAndThenTheStateLeavesItself) {
    walker->waitForActMoveAbilityList = {Dash(walker, {10, 0, 10}, {12, 0, 10}, 0.2f),
                                         Dash(walker, {12, 0, 10}, {12, 0, 14}, 0)};
    walker->stateMachine->Send(Event::ABILITYMOVE);
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::ABILITYMOVE);
    EXPECT_EQ(walker->curAbilityMoveData, walker->waitForActMoveAbilityList.front());
    EXPECT_NEAR(Yaw(), 90, 0.01f) << "it faces the first one's point at once";
    // At an even pace, one frame of 0.02 out of 0.2 seconds covers 0.2 of the 2 units. The upper
    // bound rules out a jump.
    EXPECT_GT(Position().x, 10);
    EXPECT_LT(Position().x, 11);
    EXPECT_EQ(Position().z, 10);

    test::Advance(0.2);
    EXPECT_EQ(Position(), Vector3(12, 0, 10));
    EXPECT_EQ(walker->waitForActMoveAbilityList.size(), 1u) << "the hold time ends in the next run";
    test::Step(2);
    EXPECT_EQ(Position(), Vector3(12, 0, 14)) << "a hold time of 0 jumps in the first run";
    test::Step(2);
    EXPECT_TRUE(walker->waitForActMoveAbilityList.empty());
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
}

TEST_F(ActorMoveTest, ADisplacementQueuedBehindTheEmptyQueuesLeaveIsCarriedOutAtEveryFrameRate) {
    // The rates differ in how the hold time of 0.5 seconds falls on the frames: 7.5 frames at 15
    // per second, 10 at 20, 60 at 120. The hand-over must not depend on a frame landing on the
    // end.
    for (const double fps : {15.0, 20.0, 25.0, 30.0, 60.0, 120.0}) {
        SCOPED_TRACE(fps);
        const double frame = 1 / fps;
        Place({10, 0, 10});
        walker->waitForActMoveAbilityList = {Dash(walker, {10, 0, 10}, {12, 0, 10}, 0.5f)};
        walker->stateMachine->Send(Event::ABILITYMOVE);
        // The run that removes the last displacement sends 1002; the next hit comes before the machine handles it.
        int frames = 0;
        do {
            test::Step(1, frame);
        } while (!walker->waitForActMoveAbilityList.empty() && ++frames < 200);
        // The queue is empty but the state has not changed yet, because the 1002 just sent waits
        // for the next run. This is the gap into which the second displacement is pushed.
        ASSERT_EQ(walker->curEventType, Event::ABILITYMOVE);
        walker->waitForActMoveAbilityList.push_back(Dash(walker, {12, 0, 10}, {12, 0, 14}, 0.5f));
        walker->stateMachine->Send(Event::ABILITYMOVE);

        ASSERT_TRUE(test::StepUntil([&] { return walker->waitForActMoveAbilityList.empty(); }, frame, 5));
        EXPECT_EQ(Position(), Vector3(12, 0, 14)) << "the second section is carried out";
        test::Step(2, frame);
        EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
    }
}

TEST_F(ActorMoveTest, ADisplacementThatIsNotForcedWaitsForTheUnlockAndOneStillPreparingWaits) {
    // With a hold time of 0 the move would be complete in the first run that is allowed to play
    // it, so an unchanged position proves that it is waiting.
    const auto dash = Dash(walker, {10, 0, 10}, {12, 0, 10}, 0);
    walker->LockMoving();
    walker->waitForActMoveAbilityList = {dash};
    walker->stateMachine->Send(Event::ABILITYMOVE);
    test::Step(3);
    EXPECT_EQ(Position(), Vector3(10, 0, 10));
    walker->UnLockMoving();
    // Set before a step can run, so that the preparation takes over from the lock as the sole
    // reason to wait.
    dash->dataInfo->SetAbilityPrepareFinished(false);
    test::Step(3);
    EXPECT_EQ(Position(), Vector3(10, 0, 10));
    dash->dataInfo->SetAbilityPrepareFinished(true);
    test::Step();
    EXPECT_EQ(Position(), Vector3(12, 0, 10));

    // With true the queue is emptied inside the call and the walker returns to path move, whereas
    // false, used in the tests above, sends the keyboard event.
    walker->CancelAbility(true);
    EXPECT_TRUE(walker->waitForActMoveAbilityList.empty());
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
}

TEST_F(ActorMoveTest, OnlyAConfirmedSkillWithAnEndPointAndAShiftQueuesItsDisplacement) {
    const auto skill = std::make_shared<AbilityInstance>(1, nullptr, nullptr, 1);
    // The three calls remove one obstacle after another: first there is no confirmation, then no
    // end point, and at last the shift alone keeps the queue empty.
    walker->UseAbility(skill);
    skill->SetHasServerConfirm(true);
    walker->UseAbility(skill);
    skill->endPosX = 12;
    walker->UseAbility(skill);
    EXPECT_TRUE(walker->waitForActMoveAbilityList.empty()) << "without a performance row the shift is NO";
    walker->UseAbility(std::shared_ptr<AbilityInstance>{});
    walker->UseAbility(std::shared_ptr<AbilityResultInfo>{});
    test::Step();
    EXPECT_EQ(walker->curEventType, Event::PATHMOVE);
}

TEST_F(ActorMoveTest, RequestsBeforeTheFirstActivationSetTheirGoalsAndTheMachineStartsInPathMove) {
    const engine::Ref<engine::SceneObject> dormant = engine::SceneObject::Create("inactive");
    // Deactivated before the component is added, so the requests below reach a machine that has
    // not started. The path survives as a goal; the event does not.
    dormant->SetActive(false);
    dormant->GetTransform().SetParent(&yard.root->GetTransform());
    dormant->GetTransform().SetPosition({10, 0, 20});
    const engine::Ref<ActorMoveFSM> late = dormant->AddComponent<ActorMoveFSM>();
    late->curRealSpeed(5);
    late->IsDummy(false);
    late->MoveTo(std::vector<Vector3>{{10, 0, 20}, {12, 0, 20}}, 0, false);
    late->CancelAbility(false);
    EXPECT_TRUE(late->isMovingTo());
    dormant->SetActive(true);
    test::Advance(1);
    EXPECT_EQ(late->curEventType, Event::PATHMOVE) << "the keyboard event was dropped";
    EXPECT_EQ(late->GetTransform().Position(), Vector3(12, 0, 20));
}

TEST(ActorMoveStatics, TranslateTo8Dir) {
    const struct {
        Vector2 stick;
        Vector3 dir;
    } cases[] = {
        {{1, 2}, {1, 0, 1}},   {{1, 3}, {0, 0, 1}}, {{-2, 0.5f}, {-1, 0, 0}},
        {{0, -4}, {0, 0, -1}}, {{0, 0}, {0, 0, 0}}, {{-1, -1}, {-1, 0, -1}},
    };
    // The stick's x and y become x and z of the nearest of eight directions, with parts of -1, 0
    // or 1 and no normalising. The border lies at 67.5 degrees: (1, 2) at 63 degrees stays
    // diagonal, (1, 3) at 72 degrees snaps straight.
    for (const auto& c : cases) {
        EXPECT_TRUE(engine::Identical(ActorMoveFSM::TranslateTo8Dir(c.stick), c.dir)) << c.stick.x << "," << c.stick.y;
    }
}

TEST(ActorMoveStatics, GroundAndBlockCasts) {
    test::Yard yard;
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector3{5, 30, 5}, true), Vector3(5, 0, 5));
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector3{5, 30, 5}, false), Vector3(5, 30, 5));
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector3{-5, 30, 5}, true), Vector3(-5, 30, 5)) << "no ground keeps the point";
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector2{55, 5}, true), Vector3(55, 5, 5));
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector2{55, 5}, false), Vector3(55, 0, 5));
    // The line runs from height 10 down to 2 and misses the ground at 0, so the point comes back
    // unchanged.
    EXPECT_EQ(ActorMoveFSM::LineCast(Vector3{5, 0, 5}, 10, 2), Vector3(5, 0, 5)) << "the ground lies below the line";

    EXPECT_EQ(ActorMoveFSM::CameraLineCast({5, -2, 5}), Vector3(5, 1, 5)) << "a camera below the ground is lifted";
    EXPECT_EQ(ActorMoveFSM::CameraLineCast({5, 3, 5}), Vector3(5, 3, 5));
    EXPECT_EQ(ActorMoveFSM::CameraLineCast({-5, -2, 5}), Vector3(-5, -2, 5));

    yard.PutBlock({10, 1, 10}, {1, 2, 10});
    const Vector3 from{5, 1, 10};
    // The block's near face is at 10 - 0.5 = 9.5, and the cast stops 0.1 short of it, at 9.4.
    EXPECT_EQ(ActorMoveFSM::PathCast(from, {15, 1, 10}), Vector3(9.4f, 1, 10));
    EXPECT_EQ(ActorMoveFSM::PathCast(from, {5, 1, 20}), Vector3(5, 1, 20));
    EXPECT_EQ(ActorMoveFSM::PathCast({9.4f, 1, 10}, {9.6f, 1, 10}), Vector3(9.4f, 1, 10))
        << "closer than the root of 0.1 gives the start";
    EXPECT_FALSE(ActorMoveFSM::CheckBlockCast({10, 0, 10}, 10, -10)) << "a block is no scene item";
    yard.PutBlock({20, 0.5f, 35}, {1, 1, 1}, "SceneItem");
    EXPECT_TRUE(ActorMoveFSM::CheckBlockCast({20, 0, 35}, 10, -10));
    // The block's top is at height 1, below the line's lower end of 2; with -10 above, the line
    // passes through it.
    EXPECT_FALSE(ActorMoveFSM::CheckBlockCast({20, 0, 35}, 10, 2));
}

}  // namespace
