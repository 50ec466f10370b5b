/*
 * Loads a scene config from JSON and checks how a flat list of object records becomes a tree, and
 * how an object tree becomes such a list. InitData does the rebuilding in place: it fills
 * childRelationList from relationList, going by instance ids where records have them and by record
 * order where they don't. The last test goes the other way, from live scene objects through
 * SceneAsset to flat records, and compares the tree rebuilt from these with the one
 * BuildGameObjRelation makes directly.
 */
#include <gmock/gmock.h>

#include "config/scene_config_data.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "support/engine/test_content.h"

namespace {

using testing::ElementsAre;

// Takes the names of this one level in list order and doesn't descend, so a test can check
// siblings and their order apart from what hangs below them.
std::vector<std::string> Names(const std::vector<GameObjectRelationship>& records) {
    std::vector<std::string> names;
    for (const auto& record : records) names.push_back(record.objName);
    return names;
}

TEST(SceneConfigData, APackedFlatHierarchyBecomesATreeThatTellsNamesApartByIds) {
    // The records are out of order on purpose: a Wall stands before its root, so the tree can't
    // depend on parents coming first when ids are given. Both Walls share name, level and parent,
    // which leaves instanceID as the thing that tells them apart.
    const test::TestContent content(test::TestContent::Sources{{"packages/Config/Cave.assetbundle/Cave.data.json", R"({
        "class": "SceneConfigData", "Name": "Cave", "materialDataList": ["rock"], "textureDataList": ["rock_d"],
        "sceneAsset": {"sceneName": "CaveRoot", "gameObjectRelationship": {"relationList": [
            {"level": 1, "parentName": "CaveRoot", "objName": "Wall", "instanceID": 2, "parentInstanceID": 1},
            {"level": 0, "objName": "CaveRoot", "instanceID": 1, "matNames": ["rock"]},
            {"level": 1, "parentName": "CaveRoot", "objName": "Wall", "instanceID": 3, "parentInstanceID": 1},
            {"level": 2, "parentName": "Wall", "objName": "Moss", "instanceID": 4, "parentInstanceID": 3,
             "matNames": ["moss", "rock"]}]}},
        "materialAssetList": [{"matName": "rock", "materialRelationship": {"matName": "rock", "propertyPairList": [
            {"type": 4, "propertyName": "_MainTex", "texName": "rock_d"}, {"type": 2, "propertyName": "_Cut",
             "value": 0.5}]}}]})"}});
    const auto config = content.Open("Config/Cave.assetbundle")->Load<SceneConfigData>();
    ASSERT_TRUE(config);
    EXPECT_EQ(config->Name, "Cave");
    ASSERT_TRUE(config->sceneAsset);
    EXPECT_EQ(config->materialAssetList[0].materialRelationship.propertyPairList[1].type,
              static_cast<int>(ShaderPropertyType::Float));

    // InitData changes the record it is called on, so it works on a copy and the loaded asset
    // stays as it was.
    GameObjectRelationship root = config->sceneAsset->gameObjectRelationship;
    root.InitData();
    EXPECT_EQ(root.objName, "CaveRoot");
    EXPECT_THAT(root.matNames, ElementsAre("rock"));
    // Four records went in. The level 0 one has given its name and materials to root itself, and
    // the other three stay in the flat list beside the new tree.
    EXPECT_EQ(root.relationList.size(), 3u);
    EXPECT_THAT(Names(root.childRelationList), ElementsAre("Wall", "Wall"));
    EXPECT_TRUE(root.childRelationList[0].childRelationList.empty());
    // Moss names parent 3, the second Wall. A lookup by the name Wall alone could have put it
    // under the first.
    ASSERT_EQ(root.childRelationList[1].childRelationList.size(), 1u);
    EXPECT_THAT(root.childRelationList[1].childRelationList[0].matNames, ElementsAre("moss", "rock"));

    // With no level 0 record there is nothing to build from: the name stays empty, no children
    // appear and the flat list keeps its one record.
    GameObjectRelationship rootless;
    rootless.relationList = {{.level = 1, .objName = "Orphan"}};
    rootless.InitData();
    EXPECT_EQ(rootless.objName, "");
    EXPECT_TRUE(rootless.childRelationList.empty());
    EXPECT_EQ(rootless.relationList.size(), 1u);
}

// Counts the records and everything below them. An empty list gives 0, which ends the recursion.
int Nodes(const std::vector<GameObjectRelationship>& records) {
    int count = 0;
    for (const auto& record : records) count += 1 + Nodes(record.childRelationList);
    return count;
}

TEST(SceneConfigData, RecordsWithoutIdsMakeOneNodeEachInTheirPreOrderPlaces) {
    GameObjectRelationship root;
    // The names can't tell the two A records apart, so a B belongs to the nearest A before it. The
    // material names mark which B was listed after which A.
    root.relationList = {{.level = 0, .objName = "R"},
                         {.level = 1, .parentName = "R", .objName = "A", .matNames = {"first"}},
                         {.level = 2, .parentName = "A", .objName = "B", .matNames = {"first"}},
                         {.level = 1, .parentName = "R", .objName = "A", .matNames = {"second"}},
                         {.level = 2, .parentName = "A", .objName = "B", .matNames = {"second"}}};
    root.InitData();
    ASSERT_THAT(Names(root.childRelationList), ElementsAre("A", "A"));
    for (const auto& a : root.childRelationList) {
        ASSERT_EQ(a.childRelationList.size(), 1u);
        EXPECT_EQ(a.childRelationList[0].matNames, a.matNames) << "each B under the A before it";
    }

    // Two same-named objects on each of 20 levels, the first of each pair holding the next pair: 41 records.
    GameObjectRelationship deep;
    deep.relationList.push_back({.level = 0, .objName = "N"});
    // Goes down first, one object a level, so the record for level 20 comes right after its parent
    // on level 19.
    for (int level = 1; level <= 20; ++level)
        deep.relationList.push_back({.level = level, .parentName = "N", .objName = "N"});
    // Comes back up with the second of each pair. The level 20 record joins its twin under the
    // same parent, then level 19 gets its second, and so on to level 1.
    for (int level = 20; level >= 1; --level)
        deep.relationList.push_back({.level = level, .parentName = "N", .objName = "N"});
    deep.InitData();
    // The 41 records less the root. Hanging children under every parent of a matching name would
    // give far more nodes than records.
    EXPECT_EQ(Nodes(deep.childRelationList), 40);
    const GameObjectRelationship* at = &deep;
    // Follows the first of each pair down, since the second must be a leaf. The loop checks the
    // pairs of levels 1 to 19, which are 38 nodes, so the count of 40 leaves two for level 20.
    for (int level = 1; level < 20; ++level) {
        ASSERT_EQ(at->childRelationList.size(), 2u) << level;
        EXPECT_TRUE(at->childRelationList[1].childRelationList.empty()) << level;
        at = &at->childRelationList[0];
    }
}

TEST(SceneAsset, RecordsAnObjectTreeWithItsLowerCaseMaterialsAndComesBackFromItsFlatForm) {
    const auto root = engine::SceneObject::Create("Root");
    const auto child = engine::SceneObject::Create("Child");
    child->GetTransform().SetParent(&root->GetTransform());
    const auto rock = engine::MakeAsset<engine::Material>();
    rock->SetName("Rock");
    // The empty slot must add no name, and Rock is recorded as rock, so the list for this object
    // has one entry.
    child->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({nullptr, rock});

    const SceneAsset asset(root);
    EXPECT_EQ(asset.sceneName, "Root");
    const auto& flat = asset.gameObjectRelationship.relationList;
    ASSERT_EQ(flat.size(), 2u);
    EXPECT_EQ(flat[1].level, 1);
    EXPECT_EQ(flat[1].parentInstanceID, root->InstanceId());
    EXPECT_THAT(flat[1].matNames, ElementsAre("rock"));
    EXPECT_TRUE(flat[0].matNames.empty());

    // Two ways to the same tree: the copy has to go through InitData to get its children, while
    // the direct result has them at once.
    GameObjectRelationship rebuilt = asset.gameObjectRelationship;
    rebuilt.InitData();
    const GameObjectRelationship direct = SceneAsset::BuildGameObjRelation(root);
    EXPECT_EQ(Names(rebuilt.childRelationList), Names(direct.childRelationList));
    EXPECT_EQ(rebuilt.childRelationList[0].matNames, direct.childRelationList[0].matNames);
    // A null root gives an empty record instead of a failure.
    EXPECT_TRUE(SceneAsset::BuildGameObjRelationFor465(nullptr).relationList.empty());
}

}  // namespace
