/*
 * Plans routes over a small table of scenes and fly points and reads the result back from the
 * static queue PathFindUtility::taskSinglePath. The fixture writes the scene, fly point and
 * relation tables to a content folder, waits until ConfigMng has loaded them, then sets a main
 * player and a stage as the start of planning. The tests call a build or trace method and compare
 * the queue, its length or the return value. The queue is shared by all these calls, so a new plan
 * replaces what an earlier one left there.
 */
#include "behaviour/query/path_find_utility.h"

#include <gtest/gtest.h>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "game/game_center.h"
#include "game/stage/city_stage.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace {

/// A fly point from one scene to another: sort 1 leads to a scene, 2 recalls, 0 opens a panel.
std::string Point(int id, int scene, int target, int sort = 1, int camp = 1) {
    // Doubled braces come out as single ones, so Point(12, 1, 2) gives {"id": 12, "scene": 1,
    // "targetScene": 2, "sort": 1, "camp": 1}.
    return fmt::format(R"({{"id": {}, "scene": {}, "targetScene": {}, "sort": {}, "camp": {}}})", id, scene, target,
                       sort, camp);
}

/// Scenes 1 to 6 of the main type. The player's camp 1 is at peace with itself and attacks camp 2.
///   1 -> 2 (point 12), 2 -> 3 (23), 1 -> 3 through 4 (14, 43) listed after 12, 3 -> 1 (31, a recall),
///   1 -> 5 by panel (15), 1 -> 6 through a hostile point (16), 2 -> 1 (21), 5 has no row.
class PathFindTest : public testing::Test {
protected:
    // The order of the fly point rows matters. 15 and 16 stand before 12, so a search from scene 1
    // has to pass over the panel and the hostile point first, and 12 stands before 14, which
    // decides between the two ways to scene 3.
    PathFindTest()
        : content(test::TestContent::Sources{
              {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
               R"({"class": "SceneRefTable", "infoList": [{"id": 1, "sort": 1}, {"id": 2, "sort": 1},
                   {"id": 3, "sort": 1}, {"id": 4, "sort": 1}, {"id": 6, "sort": 1}]})"},
              {"packages/Config/FlyPointConfig.pakx/FlyPointConfig.data.json",
               fmt::format(R"({{"class": "FlyPointRefTable", "infoList": [{}]}})",
                           fmt::join(std::vector<std::string>{Point(15, 1, 5, 0), Point(16, 1, 6, 1, 2),
                                                              Point(12, 1, 2), Point(14, 1, 4), Point(21, 2, 1),
                                                              Point(23, 2, 3), Point(43, 4, 3), Point(31, 3, 1, 2)},
                                     ", "))},
              {"packages/Config/RelationConfig.pakx/RelationConfig.data.json",
               R"({"class": "RelationRefTable", "infoList": [{"camp1": 1, "compareList": [
                   {"camp1": 1, "camp2": 1, "relation": 0, "sceneType": 1},
                   {"camp1": 1, "camp2": 2, "relation": 1, "sceneType": 1}]}]})"},
          }) {
        // The folder is set before the loader and the three requests that read from it.
        engine::Application::SetDataFolder(content.DataFolder());
        engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
        ConfigMng& config = ConfigMng::Instance();
        config.InitSceneRefTable();
        config.InitRelationRefTable();
        config.InitFlyPointRefTable();
        // The requests end in later steps, and a test that planned earlier would find empty
        // tables. EXPECT is used because a fatal ASSERT cannot stand in a constructor.
        EXPECT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

        auto data = std::make_shared<ActorData>();
        data->camp = 1;
        const engine::Ref<SmartActor> player = engine::SceneObject::Create("player")->AddComponent<SmartActor>();
        player->actorInfo(std::make_shared<ActorInfo>(data));
        GameCenter::curMainPlayer = player;
        stage = engine::SceneObject::Create("Stage")->AddComponent<CityStage>();
        // Scene 1 is where BuildCurFocusTaskPath and TraceToScene start from; GetPathFlyPointList
        // is given its start instead.
        stage->SceneID(1);
        GameCenter::curGameStage = stage;
    }

    /// The queue as text: fly points by id, positions as "@x".
    static std::string Queue() {
        // Of a position only x is shown, so goals that a test wants to tell apart must differ in
        // x. {7, 0, 0} reads as "@7".
        std::string text;
        for (const auto& element : PathFindUtility::taskSinglePath) {
            if (!text.empty()) text += " ";
            text += element->targetType == ObjectType::FlyPoint ? std::to_string(element->targetID)
                                                                : fmt::format("@{}", element->targetPos.x);
        }
        return text;
    }

    // Members are destroyed in reverse order, so the stage reference is released before the
    // content.
    test::TestContent content;
    engine::Ref<CityStage> stage;
};

TEST_F(PathFindTest, AGoalInAnotherSceneQueuesTheFirstChainFoundThenTheGoal) {
    // From 1 the first usable row is 12 to scene 2. There 21 leads back to 1, which has been
    // visited, and 23 reaches 3, so the chain is 12, 23 and then the position.
    EXPECT_TRUE(PathFindUtility::BuildCurFocusTaskPath(3, {7, 0, 0}, ActionTypeAfterReach::WildeTreature));
    EXPECT_EQ(Queue(), "12 23 @7") << "through 2, listed before 4";
    const auto goal = PathFindUtility::taskSinglePath.back();
    EXPECT_EQ(goal->actionTypeAfterReach, ActionTypeAfterReach::WildeTreature);
    EXPECT_TRUE(goal->inited);
    EXPECT_FALSE(PathFindUtility::taskSinglePath.front()->inited) << "a fly point is looked up when it is used";

    // With a position the goal is queued after the fly points, without one the queue ends at the
    // last fly point. Neither call keeps elements of the plan before it.
    PathFindUtility::TraceToScene(4, {9, 0, 0});
    EXPECT_EQ(Queue(), "14 @9");
    EXPECT_TRUE(PathFindUtility::TraceToScene(3));
    EXPECT_EQ(Queue(), "12 23");
    EXPECT_EQ(PathFindUtility::CurFocusScene, 3);
}

TEST_F(PathFindTest, PanelPointsHostilePointsCyclesAndMissingRowsLeadNowhere) {
    // Scene 5 is reached by a panel point alone, 6 by a point of camp 2 alone, and 99 appears in
    // no table. A failed build must leave the queue empty, not half filled.
    for (const int scene : {5, 6, 99}) {
        EXPECT_FALSE(PathFindUtility::BuildCurFocusTaskPath(scene, {}, ActionTypeAfterReach::None)) << scene;
        EXPECT_EQ(PathFindUtility::RestPathCount(), 0);
        EXPECT_FALSE(PathFindUtility::TraceToScene(scene));
    }
    EXPECT_FALSE(PathFindUtility::BuildCurFocusTaskPath(-1, {}, ActionTypeAfterReach::None));

    std::vector<int> points;
    std::vector<int> forbid;
    // The search goes depth first and notes each scene it enters: 2, by 21 to 1, by 14 to 4, by 43
    // to 3. No way on is left there, and 23 back at scene 2 leads to a scene already noted. The
    // points tried on the way are taken out again.
    EXPECT_FALSE(PathFindUtility::GetPathFlyPointList(2, 6, points, forbid)) << "2 -> 1 -> 2 ends";
    EXPECT_EQ(forbid, (std::vector<int>{2, 1, 4, 3}));
    EXPECT_TRUE(points.empty());
}

TEST_F(PathFindTest, TheCurrentSceneQueuesOnlyTheGoalOrNothing) {
    EXPECT_TRUE(PathFindUtility::BuildCurFocusTaskPath(1, {3, 0, 0}, ActionTypeAfterReach::None));
    EXPECT_EQ(Queue(), "@3");
    // Without a position there is nothing to do in the current scene, so the call reports false
    // and also drops the "@3" queued above.
    EXPECT_FALSE(PathFindUtility::TraceToScene(1));
    EXPECT_EQ(Queue(), "");

    GameCenter::curGameStage = engine::SceneObject::Create("Plain")->AddComponent<GameStage>();
    EXPECT_FALSE(PathFindUtility::BuildCurFocusTaskPath(1, {3, 0, 0}, ActionTypeAfterReach::None))
        << "planning needs a playable stage";
}

TEST_F(PathFindTest, TheQueueIsTakenOneByOneAndTheLastTakenCanGoBack) {
    // Nothing has been taken yet, so there is no element to put back.
    EXPECT_FALSE(PathFindUtility::RePushCurTaskPath());
    PathFindUtility::BuildCurFocusTaskPath(3, {7, 0, 0}, ActionTypeAfterReach::None);
    const auto first = PathFindUtility::PopTaskPath();
    EXPECT_EQ(first->targetID, 12u);
    EXPECT_EQ(PathFindUtility::RestPathCount(), 2);
    EXPECT_TRUE(PathFindUtility::RePushCurTaskPath());
    // Putting back does not forget the last taken element, so a second call inserts it once more:
    // "23 @7" becomes "12 23 @7" and then "12 12 23 @7".
    EXPECT_TRUE(PathFindUtility::RePushCurTaskPath());
    EXPECT_EQ(Queue(), "12 12 23 @7");
    PathFindUtility::taskSinglePath.clear();
    EXPECT_EQ(PathFindUtility::PopTaskPath(), nullptr);
    EXPECT_EQ(PathFindUtility::lastTaskSinglePath, first) << "the last taken outlives the queue";
}

TEST_F(PathFindTest, AFlyPointOfTheStageOrNone) {
    const engine::Ref<InteractiveObject> point = engine::SceneObject::Create("fly")->AddComponent<InteractiveObject>();
    point->typeID = ObjectType::FlyPoint;
    point->id(14);
    stage->AddObject(*point);
    // The point is looked up among the objects of the stage, so its element has a target and is
    // inited at once, unlike the fly points of a planned chain.
    PathFindUtility::TraceToFlyPoint(14);
    ASSERT_EQ(PathFindUtility::RestPathCount(), 1);
    EXPECT_EQ(PathFindUtility::taskSinglePath[0]->target, point);
    EXPECT_TRUE(PathFindUtility::taskSinglePath[0]->inited);
    // 15 has a row in the table but no object on the stage, and the queue is emptied all the same.
    PathFindUtility::TraceToFlyPoint(15);
    EXPECT_EQ(PathFindUtility::RestPathCount(), 0);

    test::LogCapture log;
    // The cast gives the null a type, so that the constructor for an InteractiveObject is the one
    // chosen.
    const TaskSinglePath nothing(static_cast<InteractiveObject*>(nullptr));
    EXPECT_FALSE(nothing.inited);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"传入的目标对象为空！无法寻路！"});
}

}  // namespace
