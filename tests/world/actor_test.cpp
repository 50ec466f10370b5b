/*
 * Takes actors from placeholder to finished model and on through hiding, fighting, death, revival
 * and teardown, checking the state after each step. Most cases get an actor from MakeActor and
 * call FinishModel where they need the model, because a placeholder does not yet react to the
 * events of its info. Changes from the server go in through the ActorInfo that the actor holds,
 * while Dead, BeHit or UseAbility are called on the actor itself. Ref handles double as life
 * checks: they turn false once their object is gone, which several cases read only after a frame
 * step.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/anim/actor_anim_fsm.h"
#include "behaviour/anim/scene_item_anim_fsm.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "world/actor.h"
#include "world/data/actor_info.h"
#include "world/monster/monster.h"
#include "world/player/other_player.h"
#include "world/scene_item.h"
#include "world/smart_actor.h"
#include "world/world_utils.h"
#include "world_fixture.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

/// An info whose move clip plays at speed 1 at the given speed.
class PacedInfo : public ActorInfo {
public:
    explicit PacedInfo(float base) : base(base) {}
    // MovePlaybackSpeed divides the real speed by this base, so 10 over 4 gives 2.5. A base of 0
    // must not reach that division and yields speed 1 instead.
    float AnimationMoveSpeedBase() const override { return base; }
    float base;
};

using Actors = test::ActorTest;

TEST_F(Actors, APlaceholderIsRegisteredAtItsServerPositionAndBecomesTheFinishedActorInPlace) {
    const Ref<SmartActor> actor = MakeActor(7);
    EXPECT_TRUE(actor->isDummy());
    EXPECT_EQ(actor->id(), 7u);
    EXPECT_EQ(actor->Owner().Tag(), "Monster");
    ASSERT_TRUE(actor->moveFSM);
    EXPECT_EQ(actor->CurRealSpeed(), 10);
    EXPECT_EQ(actor->GetTransform().Position(), (Vector3{20, 0, 30}));
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 7), actor);

    // The model is added to the same component and scene object, so a handle taken while the actor
    // was a placeholder stays valid afterwards.
    FinishModel(*actor);
    EXPECT_FALSE(actor->isDummy());
    EXPECT_EQ(actor->Owner().Name(), "Monster[7]");
    ASSERT_TRUE(actor->animationRoot);
    EXPECT_EQ(actor->animationRoot->Owner().Name(), "Model");
    EXPECT_EQ(actor->animationRoot->Parent(), Ref<engine::Transform>(&actor->GetTransform()));
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 7), actor) << "the registry entry never changes hands";

    EXPECT_EQ(actor->HitPoint().Owner().Name(), "hitpoint");
    EXPECT_EQ(actor->AttackPoint().Owner().Name(), "Shotpoint");

    // Init twice subscribes once.
    actor->Init();
    // Finishing the model has already run Init once. A second subscription would run each movement
    // reaction twice, hence the handler counts of exactly 1.
    EXPECT_EQ(actor->moveFSM->OnMoveStart.Handlers().size(), 1u);
    EXPECT_EQ(actor->moveFSM->OnPositionChange.Handlers().size(), 1u);
}

TEST_F(Actors, WithoutTheNamedBonesTheActorsOwnTransformServes) {
    const Ref<SmartActor> actor = MakeActor(8);
    // Addresses are compared, not values: the fallback is the actor's own transform itself. That
    // is how both accessors can return a reference even when no bone was found.
    EXPECT_EQ(&actor->HitPoint(), &actor->GetTransform());
    EXPECT_EQ(&actor->AttackPoint(), &actor->GetTransform());
}

TEST_F(Actors, TheMoveClipKeepsPaceWithTheRealSpeed) {
    const Ref<SmartActor> actor = MakeActor(9);
    EXPECT_FLOAT_EQ(actor->MovePlaybackSpeed(10), 2) << "a base of 5 at scale 1";
    actor->actorInfo(std::make_shared<PacedInfo>(0));
    EXPECT_FLOAT_EQ(actor->MovePlaybackSpeed(10), 1) << "a base of 0 plays at speed 1";
    actor->actorInfo(std::make_shared<PacedInfo>(4));
    EXPECT_FLOAT_EQ(actor->MovePlaybackSpeed(10), 2.5f);

    // A bare Actor has no movement component to hold a speed, so the setter only logs and the
    // getter falls back to 0.
    const Ref<Actor> bare = SceneObject::Create("Bare")->AddComponent<Actor>();
    bare->CurRealSpeed(3);
    EXPECT_TRUE(log.Has("找不到移动组件！无法设置速度！"));
    EXPECT_EQ(bare->CurRealSpeed(), 0);
}

TEST_F(Actors, TheServersHiddenFlagHidesShowsAndRemovesTheDead) {
    const Ref<SmartActor> actor = MakeActor(10);
    FinishModel(*actor);
    ActorInfo& info = *actor->actorInfo();

    // Hiding only deactivates the scene object. The registry entry and the subscription to the
    // info survive, which is what lets the next update show the actor again.
    info.UpdateHide(true, 50, 60);
    EXPECT_FALSE(actor->Owner().ActiveSelf());
    EXPECT_EQ(stage->GetObject(ObjectType::MOB, 10), actor) << "a hidden actor stays registered";

    info.UpdateHide(false, 50, 60);
    EXPECT_TRUE(actor->Owner().ActiveSelf());
    // The two server coordinates land on x and z, so 50 and 60 become (50, 0, 60). The actor was
    // created at (20, 0, 30), so this also proves that showing moves it.
    EXPECT_EQ(actor->GetTransform().Position(), (Vector3{50, 0, 60})) << "shown again at the server position";

    // The alive flag has to change first: the same hide call that merely deactivated the living
    // actor now removes it for good.
    info.IsAlive(false);
    info.UpdateHide(true, 50, 60);
    test::Step();
    EXPECT_FALSE(actor) << "hidden while dead, the actor goes";
    EXPECT_FALSE(stage->GetObject(ObjectType::MOB, 10));
}

TEST_F(Actors, AHideThatCameWhileAPlaceholderHoldsOnceTheModelIsIn) {
    const Ref<SmartActor> actor = MakeActor(15);
    // The flag is stored in the info at once, but the actor subscribes only when its model is
    // finished, so this event passes unheard.
    actor->actorInfo()->UpdateHide(true, 20, 30);
    EXPECT_TRUE(actor->Owner().ActiveSelf()) << "a placeholder does not listen yet";
    FinishModel(*actor);
    // The handler takes no argument and reads the flag kept in the info, so calling it late still
    // gives the state that the missed event announced.
    actor->OnHideUpdate();
    EXPECT_FALSE(actor->Owner().ActiveSelf());
    EXPECT_TRUE(actor->IsHide());
}

TEST_F(Actors, ShowingSwitchesTheModelTheMovementPlaceholderAndTheTouchCollider) {
    const Ref<SmartActor> actor = MakeActor(22);
    FinishModel(*actor);
    // This call makes the collider, so it has to come before the lookup below; otherwise
    // mouseCollider would be an empty handle.
    actor->ActiveBoxCollider(true, 1);
    actor->mouseCollider = actor->GetComponent<engine::BoxCollider>();
    actor->Show(true);
    EXPECT_TRUE(actor->IsShowing());
    // The movement machine's placeholder state is the inverse of showing, so it flips along with
    // each call of Show.
    EXPECT_FALSE(actor->moveFSM->IsDummy());
    actor->Show(false);
    EXPECT_FALSE(actor->IsShowing());
    EXPECT_TRUE(actor->moveFSM->IsDummy());
    EXPECT_FALSE(actor->mouseCollider->Enabled());
    actor->Show(true);
    EXPECT_TRUE(actor->mouseCollider->Enabled());
}

TEST_F(Actors, ZeroDirectionsAreIgnored) {
    const Ref<SmartActor> actor = MakeActor(11);
    // Turning to 90 degrees first makes the check meaningful: from the default rotation, a wrong
    // reset to identity would go unnoticed. A zero vector has no heading, so the old facing must
    // stay.
    actor->FaceToNoLerp(90.0f);
    const engine::Quaternion facing = actor->GetTransform().Rotation();
    actor->FaceToNoLerp(Vector3::zero);
    EXPECT_EQ(actor->GetTransform().Rotation(), facing);
}

TEST_F(Actors, OnlyAnotherPlayerOrAMonsterOfAHostileCampIsAnEnemy) {
    // Camp 4 has no row for itself, so another player of the main player's own camp is hostile; the main player is
    // of that camp and a player too, but never his own enemy.
    const Ref<SmartActor> player = MakeActor(16, ObjectType::Player);
    player->actorInfo()->serverData->camp = 4;
    GameCenter::curMainPlayer = player;
    FinishModel(*player);
    EXPECT_TRUE(player->IsFriend());

    // The C++ class comes from T and typeID is overwritten after creation, so a row can pair a
    // class with a type that does not belong to it. The template argument cannot be deduced, which
    // is why callers spell out operator().
    const auto make = [&]<class T>(std::uint64_t id, std::int32_t camp, ObjectType type) {
        const std::shared_ptr<ActorInfo> info = MakeInfo(id);
        info->serverData->camp = camp;
        const Ref<T> actor = Actor::CreatePlaceholder<T>("Dummy", "Monster", "Default", info, 10);
        actor->typeID = type;
        return Ref<SmartActor>(actor.Get());
    };
    struct Case {
        Ref<SmartActor> actor;
        bool hostile;
        const char* what;
    };
    // Camp 2 is hostile and camp 1 is not, but camp alone is not enough: class and typeID must
    // agree as well. Id 24, for example, is a Monster of camp 2 that carries a player's type and
    // therefore is no enemy. The ids start at 17 because the main player has 16.
    const Case cases[] = {
        {make.operator()<Monster>(17, 1, ObjectType::MOB), false, "a monster of a camp left alone"},
        {make.operator()<Monster>(18, 2, ObjectType::MOB), true, "a monster of a camp attacked"},
        {make.operator()<OtherPlayer>(19, 4, ObjectType::Player), true, "another player of the own camp"},
        {make.operator()<OtherPlayer>(20, 1, ObjectType::Player), false, "another player of a camp left alone"},
        {make.operator()<SmartActor>(21, 2, ObjectType::MOB), false, "a monster's type on another class"},
        {make.operator()<SmartActor>(22, 2, ObjectType::Player), false, "a player's type on another class"},
        {make.operator()<SmartActor>(23, 2, ObjectType::SceneItem), false, "a scene item"},
        {make.operator()<Monster>(24, 2, ObjectType::Player), false, "a player's type on a monster"},
    };
    for (const Case& row : cases) EXPECT_EQ(Utils::IsEnemy(&row.actor->Owner()), row.hostile) << row.what;

    const Ref<SmartActor> foe = MakeActor(25);
    foe->actorInfo()->serverData->camp = 2;
    FinishModel(*foe);
    EXPECT_TRUE(foe->IsFriend()) << "a bare actor is nobody's enemy";
    // Hostility is judged from the main player's side. Without one, even the monster of camp 2
    // from the second row is no enemy.
    GameCenter::curMainPlayer = nullptr;
    EXPECT_FALSE(Utils::IsEnemy(&cases[1].actor->Owner()));
}

TEST_F(Actors, UsingAnAbilityStopsTheWalkAndTurnsToTheTarget) {
    const Ref<SmartActor> user = MakeActor(20, ObjectType::Player);
    const Ref<SmartActor> target = MakeActor(21);
    FinishModel(*user);
    // The user stands at (20, 0, 30), so the target lies straight along +x, which is a yaw of 90.
    // The walk below leads along +z, a yaw of 0, so the angle checked later can only come from the
    // turn to the target.
    target->GetTransform().SetPosition({30, 0, 30});
    user->MoveTo(Vector3{20, 0, 60}, 0, false);
    ASSERT_TRUE(user->isPathMoving());

    const auto ability = std::make_shared<AbilityInstance>(1, user, target, 1);
    user->UseAbility(ability);
    EXPECT_FALSE(user->isPathMoving());
    EXPECT_EQ(user->curTryUseAbility, ability);
    EXPECT_EQ(user->aiTest, ability);
    EXPECT_NEAR(user->GetTransform().EulerAngles().y, 90, 0.01);

    // No frame step lies between use and cancel, and that is the point: a cancel in the frame of
    // the cast leaves the ability in place.
    user->CancelAbility();
    EXPECT_EQ(user->curTryUseAbility, ability) << "the cast is rigid within its own frame";
}

TEST(SceneItem, KeepsOnlyASceneItemsAnimationMachine) {
    const Ref<SceneObject> object = SceneObject::Create("Item");
    const Ref<SceneItem> other = object->AddComponent<SceneItem>();
    SceneObject::Create("Model")->GetTransform().SetParent(&object->GetTransform());
    // The machine sits on the child model and is of another kind than SceneItemAnimFSM, so Init
    // leaves animFSM empty.
    object->GetTransform().Child(0).Owner().AddComponent<SmartActorAnimFSM>();
    other->Init();
    EXPECT_EQ(other->typeID, ObjectType::SceneItem);
    EXPECT_FALSE(other->animFSM);

    const Ref<SceneObject> second = SceneObject::Create("Item2");
    const Ref<SceneItem> own = second->AddComponent<SceneItem>();
    second->AddComponent<SceneItemAnimFSM>();
    own->Init();
    const Ref<ActorAnimFSM> anim = own->animFSM;
    EXPECT_TRUE(anim);
    // Only the component is destroyed here, not the scene object. The checks below show that it
    // takes both its animation machine and its scene object along.
    engine::DestroyNow(Ref<engine::Object>(&*own));
    test::Step();
    EXPECT_FALSE(anim) << "its machine goes with it";
    EXPECT_FALSE(second);
}

// The result lies on the line from the accepting point toward the attacker. In the first row the
// attacker is 10 away and the effect sits 1 out, which is the radius. In the third the distance of
// 1 is below the attack distance of 2, so the effect falls on the target. The last row has no
// direction at all and must still give the plain point, not the result of normalising a zero
// vector.
TEST(DefEffect, TheHitEffectSitsBetweenAttackerAndTarget) {
    struct Case {
        Vector3 from, accept;
        float radius, atkDis;
        Vector3 expected;
    };
    const std::vector<Case> cases{
        {{0, 0, 10}, {0, 0, 0}, 1, 2, {0, 0, 1}},        // far apart: at the radius
        {{0, 0, 2}, {0, 0, 0}, 1, 1.5f, {0, 0, 0.75f}},  // close: between both points
        {{0, 0, 1}, {0, 0, 0}, 1, 2, {0, 0, 0}},         // inside the attack distance
        {{3, 0, 3}, {3, 0, 3}, 1, 2, {3, 0, 3}},         // the same point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SmartActor::CaculateDefEffectPos(c.from, c.accept, c.radius, c.atkDis), c.expected);
    }
}

TEST(BarRate, AMaximumOfZeroOrLessGivesZero) {
    // 50 of 200 is a quarter. A maximum of 0 would divide by zero and one of -3 would give a
    // negative rate, so both end at 0.
    EXPECT_FLOAT_EQ(SmartActor::BarRate(50, 200), 0.25f);
    EXPECT_EQ(SmartActor::BarRate(50, 0), 0);
    EXPECT_EQ(SmartActor::BarRate(50, -3), 0);
}

TEST_F(Actors, DeathLocksAndRevivalRestoresAtTheBaseSpeed) {
    const Ref<SmartActor> actor = MakeActor(12, ObjectType::Player, 10);
    FinishModel(*actor);
    ActorInfo& info = *actor->actorInfo();
    actor->ActiveBoxCollider(true, 1);
    const Ref<engine::BoxCollider> box = actor->GetComponent<engine::BoxCollider>();

    // A pending result is queued so that Dead has something to empty.
    info.unFinishedAbilityResultList.push_back(
        std::make_shared<AbilityResultInfo>(nullptr, qz::net::NetBase::skill_effect{}));
    info.IsAlive(false);
    EXPECT_FALSE(actor->isDead()) << "the alive event only switches the trigger off";
    EXPECT_FALSE(box->Enabled());
    // Dead does the real work after the alive event: it sets the state, locks movement and drops
    // the pending results.
    actor->Dead(false);
    EXPECT_TRUE(actor->isDead());
    EXPECT_TRUE(actor->isMoveLocked());
    EXPECT_TRUE(info.unFinishedAbilityResultList.empty());
    // The list is filled again while the actor is already dead. An early return for the dead would
    // leave this result behind.
    info.unFinishedAbilityResultList.push_back(
        std::make_shared<AbilityResultInfo>(nullptr, qz::net::NetBase::skill_effect{}));
    actor->Dead(false);
    EXPECT_TRUE(info.unFinishedAbilityResultList.empty()) << "a second death empties the results again";

    actor->ReLive();
    EXPECT_FALSE(actor->isDead());
    EXPECT_TRUE(info.IsAlive());
    EXPECT_FALSE(actor->isMoveLocked());
    EXPECT_TRUE(box->Enabled());
    // The actor was created with speed 10 while its base speed is 6, so the two sources can be
    // told apart.
    EXPECT_EQ(actor->CurRealSpeed(), 6) << "revival takes the base speed, not the speed of creation";
}

TEST_F(Actors, AKillingHitKillsAndFinishedResultsLeaveOnePerFrame) {
    const Ref<SmartActor> actor = MakeActor(13);
    FinishModel(*actor);
    ActorInfo& info = *actor->actorInfo();
    for (int i = 0; i < 3; ++i) {
        auto result = std::make_shared<AbilityResultInfo>(nullptr, qz::net::NetBase::skill_effect{});
        result->SetHasFinished(true);
        info.unFinishedAbilityResultList.push_back(result);
    }
    // One finished result leaves per frame, so the three go from 2 to 1 to 0 over three steps.
    for (std::size_t left : {2u, 1u, 0u}) {
        test::Step();
        EXPECT_EQ(info.unFinishedAbilityResultList.size(), left);
    }

    // HP 0 clears the alive flag in the info; the actor itself counts as dead only once BeHit
    // runs.
    info.Update(qz::net::NetBase::skill_effect{.def_sort = 5, .cur_hp = 0});
    EXPECT_FALSE(info.IsAlive());
    AbilityResultInfo hit(nullptr, qz::net::NetBase::skill_effect{.def_sort = 5});
    actor->BeHit(hit);
    EXPECT_TRUE(actor->isDead()) << "a hit at HP 0 kills";
}

TEST_F(Actors, TheHitBarSumsHPAndTheDamageStillToShowInSixtyFourBits) {
    struct Case {
        std::int32_t hp;
        int total;
        std::int64_t shown;
    };
    // A heal near a large maximum, a result that took less than its damage, shares that added up past the whole.
    for (const Case& c : {Case{2'000'000'000, 350'000'000, 0},
                          Case{std::numeric_limits<std::int32_t>::max(), std::numeric_limits<int>::max(), 0},
                          Case{5, 0, 3'000'000'000}}) {
        const Ref<SmartActor> actor = MakeActor(15);
        // The head text component has to be there before the model is finished, as the actor takes
        // its headTextCtrl handle from it by then.
        actor->Owner().AddComponent<HeadTextCtrl>();
        FinishModel(*actor);
        ASSERT_TRUE(actor->headTextCtrl);
        actor->actorInfo()->serverData->baseValueDic.Set(ActorBaseTag::CurHP, c.hp);
        AbilityResultInfo hit(nullptr, qz::net::NetBase::skill_effect{});
        hit.totalDamage = c.total;
        hit.hasShowDamage = c.shown;
        const test::LogCapture log;  // the bar has no template here
        actor->BeHit(hit);
        EXPECT_FALSE(actor->isDead()) << c.hp;
        // The actor is destroyed at once, before the next round makes another one with the same id
        // 15.
        engine::DestroyNow(engine::Ref<engine::Object>(&actor->Owner()));
    }
}

TEST_F(Actors, TearingDownTheModelDropsItsControllersAndHandle) {
    const Ref<SmartActor> actor = MakeActor(14);
    FinishModel(*actor);
    // Both handles are copied first, because teardown empties the actor's members. The copies show
    // that the components themselves are gone after the next step.
    const Ref<ActorAnimFSM> anim = actor->animFSM;
    const Ref<FXCtrl> fx = actor->fxCtrl;
    ASSERT_TRUE(anim);
    ASSERT_TRUE(fx);
    actor->TearDownModel();
    EXPECT_FALSE(actor->animFSM);
    EXPECT_FALSE(actor->fxCtrl);
    test::Step();
    EXPECT_FALSE(anim);
    EXPECT_FALSE(fx);
    EXPECT_TRUE(actor) << "the actor itself stays";
}

}  // namespace
