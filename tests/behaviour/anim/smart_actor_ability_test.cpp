/*
 * Plays skills through SmartActorAnimFSM and measures their prepare, process and ending phases in
 * game time, together with what happens when a cast is dropped, replaced or interrupted. The
 * skills come from two small config tables that SkillSources writes and the first fixture loads.
 * The fixtures build on one another: the second adds a scene whose records show which projectiles
 * were launched, the third an actor whose death, revival and showing restart the machine. A cast
 * moves the machine in the next step, so the tests step before they look at the state.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <functional>

#include "anim_rig.h"
#include "assets/asset_mng.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "config/config_mng.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "support/engine/test_content.h"
#include "world/smart_actor.h"

namespace {

using engine::Ref;
using E = ActorAnimFSM::EventType;

/// The skills' rows: 1 has every phase, 2 no ending, 3 neither process nor ending, 4 a missing first process clip, 5 is
/// an invincible chop of four hits, 6 fires a homing projectile, 7 fires one and recovers with "die".
test::TestContent::Sources SkillSources() {
    const char* main =
        R"([{"skillId": 1, "skillMode": 3}, {"skillId": 2}, {"skillId": 3}, {"skillId": 4}, {"skillId": 5},
            {"skillId": 6}, {"skillId": 7}])";
    // A phase plays its clip at length divided by time: in row 1 "hitA" of 0.8 s gets 0.4 s, speed
    // 2, and "hitB" of 0.6 s gets 0.6 s, speed 1. Fields left out matter as much: row 2 names an
    // ending clip but no time for it, and row 3 has no process list.
    const char* performance = R"([
        {"skillId": 1, "frontAction": "prep", "frontTime": 0.5, "processActionList": ["hitA", "hitB"],
         "processTimeList": [0.4, 0.6], "afterAction": "after", "afterTime": 0.5, "timeYz": 0.7, "protectTime": 0.3},
        {"skillId": 2, "processActionList": ["hitA"], "processTimeList": [0.4], "afterAction": "after"},
        {"skillId": 3, "frontAction": "prep", "frontTime": 0.2},
        {"skillId": 4, "processActionList": ["absent", "hitB"], "processTimeList": [0.3, 0.6]},
        {"skillId": 5, "clientShowType": 1, "processActionList": ["hitA", "hitB", "hitA", "hitB"],
         "processTimeList": [0.2, 0.2, 0.2, 0.2]},
        {"skillId": 6, "skillType": 1, "arrowEffect": 9, "frontAction": "prep", "frontTime": 1,
         "processActionList": ["hitA"], "processTimeList": [0.4]},
        {"skillId": 7, "skillType": 1, "arrowEffect": 9, "damageTimeList": [0], "processActionList": ["hitA"],
         "processTimeList": [0.4], "afterAction": "die", "afterTime": 0.3}])";
    // Doubled braces are fmt's escape for a single one, so only the {} after "infoList" is
    // replaced by the rows.
    return {
        {"packages/Config/skillMainConfig.pakx/skillMainConfig.data.json",
         fmt::format(R"({{"class": "SkillMainConfigRefTable", "infoList": {}}})", main)},
        {"packages/Config/skillPerformanceConfig.pakx/skillPerformanceConfig.data.json",
         fmt::format(R"({{"class": "SkillPerformanceRefTable", "infoList": {}}})", performance)},
    };
}

class SkillPhasesTest : public testing::Test {
protected:
    // The order counts: the data folder is set and the asset manager created before the tables are
    // requested. They arrive over later frames, so the constructor steps until the last
    // performance row, 7, can be read; a cast before that would find no times.
    SkillPhasesTest() : content(SkillSources()) {
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng::Instance().InitSkillMainRefTable();
        ConfigMng::Instance().InitSkillPerformanceRefTable();
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().GetSkillPerformanceRef(7) != nullptr; }));

        // Every clip holds the bone at an x of its own, and the lengths are chosen to give plain
        // speeds with the times in the config.
        rig.AddClip("idle1", 1, 1);
        rig.AddClip("move1", 1, 2);
        rig.AddClip("prep", 1, 3);
        rig.AddClip("hitA", 0.8f, 4);
        rig.AddClip("hitB", 0.6f, 5);
        rig.AddClip("after", 1, 6);
        rig.AddClip("die", 1, 7);
        fsm = rig.AddMachine<SmartActorAnimFSM>();
        // Started and stepped once, so that a test's first cast meets a running machine.
        fsm->StartStateMachine();
        test::Step();
    }

    // Both actors are empty, so what a test sees comes from the config row and the machine;
    // targets are pushed by the test that needs them.
    static std::shared_ptr<AbilityInstance> Skill(int id) {
        return std::make_shared<AbilityInstance>(id, Ref<SmartActor>(), Ref<SmartActor>(), 1);
    }

    // Searches the children of basicState only, which is where the phases, idle and the hit states
    // run.
    bool Current(const fsm::State* state) const {
        const auto& current = fsm->basicState->CurrentStates();
        return std::find(current.begin(), current.end(), state) != current.end();
    }

    /// Game seconds until `done`, stepping frames of 0.02 s; -1 after 10 s.
    static float SecondsUntil(const std::function<bool()>& done) {
        // A condition that already holds gives 0. Tests that require a result above 0 therefore
        // also fail if the state was reached before they began to wait.
        const float start = engine::Time::Now();
        for (int frame = 0; frame < 500; ++frame) {
            if (done()) return engine::Time::Now() - start;
            test::Step();
        }
        return -1;
    }

    // Gives an empty name unless exactly one state is current, so that a mixture of states never
    // passes for a match.
    std::string CurrentName() const {
        const auto& current = fsm->basicState->CurrentStates();
        return current.size() == 1 ? current.front()->name : std::string();
    }

    float Speed(const char* clip) const { return rig.player->State(clip)->Speed(); }

    // Declared first, so the data folder exists before the rig and the machine and is removed
    // after them.
    test::TestContent content;
    test::AnimRig rig;
    Ref<SmartActorAnimFSM> fsm;
};

TEST_F(SkillPhasesTest, EachPhaseFitsItsClipIntoItsConfiguredTime) {
    const std::shared_ptr<AbilityInstance> skill = Skill(1);
    fsm->Cast(skill);
    test::Step();
    ASSERT_TRUE(Current(fsm->abilityPrepare));
    EXPECT_TRUE(fsm->IsCasting());
    // "prep" is 1 s long and has 0.5 s.
    EXPECT_FLOAT_EQ(Speed("prep"), 2);
    EXPECT_TRUE(rig.Playing("prep"));
    // Taken from timeYz and protectTime of row 1.
    EXPECT_FLOAT_EQ(fsm->rigidityTime, 0.7f);
    EXPECT_FLOAT_EQ(fsm->normalAttakProtectTime, 0.3f);
    // Skill 1 is the only row with a skillMode; its cast sets the time of the last normal attack
    // along with that of the last cast.
    EXPECT_EQ(fsm->normalCastTime, fsm->castTime) << "a normal attack";

    // The count-down ends at the first update with 0.5 s counted; the process begins one update later.
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0.5, 0.03);
    EXPECT_TRUE(skill->AbilityPrepareFinished());
    EXPECT_FLOAT_EQ(Speed("hitA"), 2);
    EXPECT_TRUE(rig.Playing("hitA"));
    // Measured from the start of the process, where "hitA" has 0.4 s; the 0.6 s of "hitB" count
    // from its own start.
    EXPECT_NEAR(SecondsUntil([&] { return rig.Playing("hitB"); }), 0.4, 0.03);
    EXPECT_FLOAT_EQ(Speed("hitB"), 1);
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->abilityEnding); }), 0.6, 0.05);
    EXPECT_FLOAT_EQ(Speed("after"), 2);
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), 0.5, 0.05);
    EXPECT_TRUE(fsm->IsCasting()) << "only the owner's next StopCast clears it";
    fsm->StopCast();
    EXPECT_FALSE(fsm->IsCasting());
}

TEST_F(SkillPhasesTest, WithoutAnEndingTimeTheEndingPassesInOneUpdate) {
    fsm->Cast(Skill(2));
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityEnding); }), 0);
    // The clip exists and is named in the row, but without a time the ending state is entered and
    // left again without playing it.
    EXPECT_FALSE(rig.Playing("after"));
    test::Step();
    EXPECT_TRUE(Current(fsm->idle));
    EXPECT_TRUE(fsm->IsCasting());
}

TEST_F(SkillPhasesTest, WithoutProcessOrEndingThePrepareEndsTheCast) {
    fsm->Cast(Skill(3));
    test::Step();
    ASSERT_TRUE(Current(fsm->abilityPrepare));
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), 0.2, 0.03);
    // Here the prepare phase closes the cast itself, unlike the path through the ending, which
    // leaves IsCasting true.
    EXPECT_FALSE(fsm->IsCasting());
}

TEST_F(SkillPhasesTest, AMissingFirstProcessClipIsLoggedAndItsPhasePlaysAgain) {
    const test::LogCapture log;
    fsm->Cast(Skill(4));
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0);
    EXPECT_TRUE(log.Has("技能动作0  absent为空!播放失败!"));
    EXPECT_EQ(fsm->processIndex, 0);
    // After 0.3 s the index-0 phase comes again, silently, and the index rises by one in all.
    EXPECT_NEAR(SecondsUntil([&] { return fsm->processIndex == 1; }), 0.3, 0.03);
    EXPECT_FALSE(rig.Playing("hitB"));
    EXPECT_EQ(log.Count("为空!播放失败!"), 1);
    EXPECT_NEAR(SecondsUntil([&] { return rig.Playing("hitB"); }), 0.3, 0.03);
}

// Cast writes its times whether or not the current state takes the event, so a dead actor still
// counts as rigid for skill 1's 0.7 s.
TEST_F(SkillPhasesTest, ACastThatTheStateDropsStillSetsItsTimes) {
    fsm->Dead(false);
    test::Step();
    fsm->Cast(Skill(1));
    test::Step();
    EXPECT_TRUE(Current(fsm->dead));
    EXPECT_FLOAT_EQ(fsm->rigidityTime, 0.7f);
    EXPECT_TRUE(fsm->IsRigiditing());

    // A new cast during the process restarts at the prepare phase.
    fsm->Idle();
    fsm->Cast(Skill(1));
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0);
    // Skill 2 has neither a prepare clip nor a prepare time, yet its cast enters the prepare state
    // first, and the process index starts over.
    fsm->Cast(Skill(2));
    test::Step();
    EXPECT_TRUE(Current(fsm->abilityPrepare));
    EXPECT_EQ(fsm->processIndex, 0);
}

TEST_F(SkillPhasesTest, AnInvincibleChopShowsTheModelAtEachTargetInTurnAndPutsItBack) {
    const std::shared_ptr<AbilityInstance> skill = Skill(5);
    // Three targets for four hits, so the last hit has to come round to the first target.
    const engine::Vector3 targets[] = {{2, 0, 0}, {0, 0, 3}, {-4, 1, 0}};
    std::vector<Ref<engine::SceneObject>> objects;
    for (const engine::Vector3& at : targets) {
        objects.push_back(engine::SceneObject::Create("Target"));
        objects.back()->GetTransform().SetPosition(at);
        // The skill is handed pointers to the transforms; `objects` keeps the targets alive while
        // the chop uses them.
        skill->PushTarTransform(&objects.back()->GetTransform());
    }
    const Ref<engine::SceneObject> headText = engine::SceneObject::Create("HeadText");
    fsm->headTextCtrlRef = engine::SceneObject::Create("Head")->AddComponent<HeadTextCtrl>();
    // The chop hides this object while the model is away from its actor and shows it again at the
    // end.
    fsm->headTextCtrlRef->textParent = headText;

    fsm->Cast(skill);
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0);
    test::Step();
    EXPECT_EQ(rig.model->GetTransform().Position(), (engine::Vector3{2, -0.5f, 0})) << "lowered for the first hit";
    // The root stands at the origin, so the direction to the target equals the target's position.
    EXPECT_EQ(rig.model->GetTransform().Rotation(), engine::Quaternion::LookRotation({2, 0, 0}));
    EXPECT_FALSE(headText->ActiveSelf());
    EXPECT_EQ(rig.root->GetTransform().Position(), engine::Vector3{}) << "the actor stays";

    // The remaining hits: second target, third, then the first again, since the fourth hit wraps
    // round. The model is lowered by 0.5 for the opening hit only, so the return to the first
    // target has y 0.
    const engine::Vector3 then[] = {{0, 0, 3}, {-4, 1, 0}, {2, 0, 0}};
    for (const engine::Vector3& at : then) {
        const engine::Vector3 before = rig.model->GetTransform().Position();
        // Waits for a change of position instead of a fixed time; neighbouring positions all
        // differ, so each wait covers exactly one hit.
        ASSERT_GT(SecondsUntil([&] { return rig.model->GetTransform().Position() != before; }), 0);
        EXPECT_EQ(rig.model->GetTransform().Position(), at);
    }
    ASSERT_GT(SecondsUntil([&] { return !Current(fsm->abilityProcess); }), 0);
    // Leaving the process undoes the displacement in local terms: the model sits on its root
    // again, unrotated, with the head text back.
    EXPECT_EQ(rig.model->GetTransform().LocalPosition(), engine::Vector3{});
    EXPECT_EQ(rig.model->GetTransform().LocalRotation(), engine::Quaternion::identity);
    EXPECT_TRUE(headText->ActiveSelf());
}

class ProjectileLaunchTest : public SkillPhasesTest {
protected:
    // A new scene for each test, so the launch list does not carry over projectiles from the one
    // before.
    ProjectileLaunchTest() { GameCenter::sceneMng = SceneMng::CreateNew(); }

    /// The skills whose projectiles are in flight, in launch order.
    static std::vector<AbilityInstance*> Launched() {
        // Plain pointers, enough to compare which skill a record belongs to; the records
        // themselves share ownership of the skills.
        std::vector<AbilityInstance*> skills;
        for (const auto& [id, record] : GameCenter::sceneMng->AbilityBallisticCurveInfoDictionary()) {
            skills.push_back(record->lockData.get());
        }
        return skills;
    }
};

TEST_F(ProjectileLaunchTest, AnInterruptedPrepareLaunchesAtOnceAndAProcessLaunchesWhenItEnds) {
    const std::shared_ptr<AbilityInstance> first = Skill(6);
    fsm->Cast(first);
    // 0.3 s into a prepare phase of 1 s, so the projectile has not left by itself yet.
    test::Advance(0.3);
    ASSERT_TRUE(Current(fsm->abilityPrepare));
    fsm->BeKickDown(0, 0);
    test::Step();
    EXPECT_THAT(Launched(), testing::ElementsAre(first.get())) << "a hit during the prepare";

    fsm->Idle();
    fsm->Cast(first);
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0);
    // Still the one from the interrupted cast. Leaving the prepare phase launches a projectile
    // only when the process does not follow; otherwise the launch waits for the end of the
    // process.
    EXPECT_EQ(Launched().size(), 1u) << "not on the way into the process";

    // A new cast cuts the process short: the projectile that leaves is the one of the skill on show.
    const std::shared_ptr<AbilityInstance> second = Skill(6);
    fsm->Cast(second);
    test::Step();
    EXPECT_THAT(Launched(), testing::ElementsAre(first.get(), first.get()));
    // The second skill runs undisturbed, so its own projectile comes last, when its process is
    // over.
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityEnding) || Current(fsm->idle); }), 0);
    EXPECT_THAT(Launched(), testing::ElementsAre(first.get(), first.get(), second.get()));
}

TEST_F(ProjectileLaunchTest, ASecondCastDuringThePrepareLeavesTheFirstSkillOnShowAndItsProjectileLaunches) {
    const std::shared_ptr<AbilityInstance> first = Skill(6);
    fsm->Cast(first);
    test::Advance(0.3);
    ASSERT_TRUE(Current(fsm->abilityPrepare));
    const std::shared_ptr<AbilityInstance> second = Skill(2);
    fsm->Cast(second);
    // 0.3 s of the first skill's 1 s have passed, so 0.7 s remain. Had the second cast taken over,
    // the process would have come much sooner, as skill 2 has no prepare time.
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->abilityProcess); }), 0.7, 0.05)
        << "the first skill's wind-up runs its time";
    EXPECT_TRUE(first->AbilityPrepareFinished());
    // Skill 2 fires nothing when dropped, and the first skill's projectile is due only after its
    // process.
    EXPECT_TRUE(Launched().empty());
    ASSERT_GT(SecondsUntil([&] { return !Current(fsm->abilityProcess); }), 0);
    EXPECT_THAT(Launched(), testing::ElementsAre(first.get()));
}

// The server answers every cast that was sent, and the hits of a projectile skill wait for its arrival: a cast that
// the machine drops still launches its projectile, and the skill on show keeps its own phases.
TEST_F(ProjectileLaunchTest, ACastThatAStateDropsLaunchesItsProjectileAtOnce) {
    // The hit states last their clips' time.
    int bone = 8;
    // Bone positions continue from 8, above the 1 to 7 of the fixture's clips.
    for (const char* clip : {"kickdown", "getup", "strike_fly", "kickfly_02", "kickfly_03"})
        rig.AddClip(clip, 1, bone++);
    const std::shared_ptr<AbilityInstance> shown = Skill(1);
    // Each row names a state and the call that enters it. In the first row the blocking state is
    // itself a skill's prepare phase, and skill 1 fires no projectile that could disturb the
    // count.
    const std::pair<const char*, std::function<void()>> rows[] = {
        {"abilityPrepare", [&] { fsm->Cast(shown); }},
        {"injury", [&] { fsm->BeKickDown(0, 1); }},
        {"injuryFlyPrepare", [&] { fsm->BeKickFly(0, 1); }},
        {"dead", [&] { fsm->Dead(false); }},
        {"durative", [&] { fsm->Durative("hitA", 5, engine::WrapMode::Loop); }},
    };
    for (const auto& [state, enter] : rows) {
        SCOPED_TRACE(state);
        // Takes the machine out of whatever the previous row left behind, including death, before
        // the next state is entered.
        fsm->ReStart();
        test::Step(2);
        enter();
        test::Step();
        ASSERT_EQ(CurrentName(), state);

        // Projectiles pile up in the scene from row to row, so the check compares with the count
        // before the cast.
        const std::size_t launched = Launched().size();
        const std::shared_ptr<AbilityInstance> dropped = Skill(7);
        fsm->Cast(dropped);
        // The result is tied to the dropped cast and asks it whether its projectile has landed;
        // until then its hits stay hidden.
        const auto result = std::make_shared<AbilityResultInfo>(dropped, AbilityResultInfo::SkillEffect{});
        test::Step();
        EXPECT_EQ(CurrentName(), state) << "dropped";
        ASSERT_EQ(Launched().size(), launched + 1);
        EXPECT_EQ(Launched().back(), dropped.get());
        EXPECT_FALSE(result->NeedShow()) << "in flight";
        // Lands only the projectile of this row's cast; the records of earlier rows are left as
        // they are.
        for (const auto& [id, record] : GameCenter::sceneMng->AbilityBallisticCurveInfoDictionary()) {
            if (record->lockData == dropped) record->OnReached();
        }
        EXPECT_TRUE(result->NeedShow()) << "its hits show once it lands";
    }

    // The skill on show goes through its own process and recovery.
    ASSERT_TRUE(test::StepUntil([&] { return Current(fsm->idle); }));
    fsm->Cast(shown);
    test::Step();
    fsm->Cast(Skill(7));
    ASSERT_GT(SecondsUntil([&] { return Current(fsm->abilityEnding); }), 0);
    EXPECT_TRUE(rig.Playing("after"));
    EXPECT_FALSE(rig.Playing("die"));
    // 0.5 s is skill 1's ending time. Skill 7, dropped during the prepare, would have brought its
    // "die" clip and 0.3 s.
    EXPECT_NEAR(SecondsUntil([&] { return Current(fsm->idle); }), 0.5, 0.05);
}

/// The fighting actor around the machine, so that its death, revival and showing restart it.
class InterruptedCastTest : public ProjectileLaunchTest {
protected:
    // The actor sits on the root and gets the machine before it is shown, because showing acts on
    // the machine. The target stands away from the origin, so a chop visibly moves the model off
    // its root.
    InterruptedCastTest() {
        actor = rig.root->AddComponent<SmartActor>();
        actor->animFSM = fsm;
        actor->Show(true);
        headText = engine::SceneObject::Create("HeadText");
        fsm->headTextCtrlRef = engine::SceneObject::Create("Head")->AddComponent<HeadTextCtrl>();
        fsm->headTextCtrlRef->textParent = headText;
        target = engine::SceneObject::Create("Target");
        target->GetTransform().SetPosition({2, 0, 0});
    }

    Ref<SmartActor> actor;
    Ref<engine::SceneObject> headText;
    Ref<engine::SceneObject> target;
};

TEST_F(InterruptedCastTest, ARestartLeavesTheSkillPhasesAsTheirExitsDo) {
    // One way to restart the machine: `before` prepares the actor, and `during` causes the restart
    // while a skill phase is running.
    struct Path {
        const char* name;
        std::function<void(SmartActor&)> before;  // while the actor is idle
        std::function<void(SmartActor&)> during;  // with the skill on show
    };
    const auto nothing = [](SmartActor&) {};
    const Path paths[] = {
        {"death", nothing, [](SmartActor& a) { a.Dead(false); }},
        {"revival", [](SmartActor& a) { a.Dead(false); }, [](SmartActor& a) { a.ReLive(); }},
        {"showing", [](SmartActor& a) { a.Show(false); }, [](SmartActor& a) { a.Show(true); }},
        {"unhiding", nothing,
         [](SmartActor& a) {
             a.OnUpdateHide(true);
             a.OnUpdateHide(false);
         }},
    };
    // First undoes what the previous path left, death or hiding, then prepares the new one and
    // casts. Returns whether the wanted phase was reached before the time ran out.
    const auto cast = [&](const Path& path, const std::shared_ptr<AbilityInstance>& skill, const fsm::State* phase) {
        if (actor->isDead()) actor->ReLive();
        actor->Show(true);
        fsm->Idle();
        test::Step(2);
        path.before(*actor);
        // `before` may have put the machine into its dead state. This brings back the machine
        // alone; the actor stays dead, so that ReLive still has something to revive during the
        // skill.
        fsm->Idle();
        test::Step();
        fsm->Cast(skill);
        return SecondsUntil([&] { return Current(phase); }) >= 0;
    };
    for (const Path& path : paths) {
        SCOPED_TRACE(path.name);
        const std::size_t launched = Launched().size();
        const std::shared_ptr<AbilityInstance> arrow = Skill(6);
        ASSERT_TRUE(cast(path, arrow, fsm->abilityPrepare));
        path.during(*actor);
        // Checked without a step in between: the restart itself must launch the projectile, not a
        // later update.
        EXPECT_EQ(Launched().size(), launched + 1);
        EXPECT_EQ(Launched().back(), arrow.get()) << "the projectile leaves with the wind-up";

        const std::shared_ptr<AbilityInstance> chop = Skill(5);
        chop->PushTarTransform(&target->GetTransform());
        ASSERT_TRUE(cast(path, chop, fsm->abilityProcess));
        // One more step lets the chop move the model; the two assertions below make sure there is
        // something to undo.
        test::Step();
        ASSERT_NE(rig.model->GetTransform().LocalPosition(), engine::Vector3{});
        ASSERT_FALSE(headText->ActiveSelf());
        path.during(*actor);
        EXPECT_EQ(rig.model->GetTransform().LocalPosition(), engine::Vector3{}) << "the model is back on its root";
        EXPECT_TRUE(headText->ActiveSelf());
        // The following updates must not move the model away again, as a process phase that was
        // still running would.
        test::Step(3);
        EXPECT_EQ(rig.model->GetTransform().LocalPosition(), engine::Vector3{});
    }
}

}  // namespace
