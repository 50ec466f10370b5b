/*
 * Converts a scene object's hierarchy to stored records and back into a tree. A SceneAsset built
 * from an object walks it with GetRelationShipStructList and keeps only the flat list; InitData
 * later takes the level 0 record out of that list and has TreeBuilder nest the rest into
 * childRelationList. Until InitData has run, the root's own name, ids and materials are found only
 * in the list. BuildGameObjRelation skips the flat form and nests directly. The Describe functions
 * list the fields by name.
 */
#include "config/scene_config_data.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

namespace {

// Empty material slots are skipped, so an index in the result need not be the slot number: slots
// Rock, empty, Leaf give "rock", "leaf". An object without a renderer gives an empty list.
std::vector<std::string> LowerMaterialNames(const engine::SceneObject& object) {
    std::vector<std::string> names;
    const auto renderer = object.GetComponent<engine::Renderer>();
    if (!renderer) return names;
    for (const auto& material : renderer->SharedMaterials()) {
        if (!material) continue;
        std::string name = material->Name();
        // The lambda takes unsigned char because tolower is undefined for negative values, which a
        // plain char can hold for non-ASCII bytes.
        std::ranges::transform(name, name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        names.push_back(std::move(name));
    }
    return names;
}

}  // namespace

void RelationShipStruct::Describe(engine::Fields<RelationShipStruct>& fields) {
    fields.Add("level", &RelationShipStruct::level)
        .Add("parentName", &RelationShipStruct::parentName)
        .Add("objName", &RelationShipStruct::objName)
        .Add("instanceID", &RelationShipStruct::instanceID)
        .Add("parentInstanceID", &RelationShipStruct::parentInstanceID)
        .Add("matNames", &RelationShipStruct::matNames);
}

// Both forms of the hierarchy are listed. InitData overwrites childRelationList whenever the list
// holds a root.
void GameObjectRelationship::Describe(engine::Fields<GameObjectRelationship>& fields) {
    fields.Add("maxLevel", &GameObjectRelationship::maxLevel)
        .Add("parentName", &GameObjectRelationship::parentName)
        .Add("objName", &GameObjectRelationship::objName)
        .Add("instanceID", &GameObjectRelationship::instanceID)
        .Add("parentInstanceID", &GameObjectRelationship::parentInstanceID)
        .Add("matNames", &GameObjectRelationship::matNames)
        .Add("relationList", &GameObjectRelationship::relationList)
        .Add("childRelationList", &GameObjectRelationship::childRelationList);
}

// A second call finds no level 0 record if the list had just one, and then leaves the finished
// tree alone. The records below the root stay in relationList.
void GameObjectRelationship::InitData() {
    const auto root =
        std::ranges::find_if(relationList, [](const RelationShipStruct& each) { return each.level == 0; });
    if (root == relationList.end()) return;
    // These copies come first for two reasons: erase invalidates the iterator, and the level 1
    // records are matched against this object's objName and instanceID.
    objName = root->objName;
    matNames = root->matNames;
    instanceID = root->instanceID;
    parentInstanceID = root->parentInstanceID;
    relationList.erase(root);
    childRelationList = InitSubData(relationList, 1, *this);
}

namespace {

/// Builds the tree from the flat records, each of which becomes at most one node.
///
/// Objects need not have ids, and same-named siblings then match the same children. The list is in pre-order, so a
/// child is looked for first within its parent's own stretch of the list, the records after it that lie deeper.
class TreeBuilder {
public:
    // Keeps a reference to the list, which must outlive the builder and stay unchanged, since
    // records are addressed by index throughout.
    explicit TreeBuilder(const std::vector<RelationShipStruct>& list) : list(list), used(list.size(), false) {}

    // Claims the parent's records at this level first, then descends into each. The level rises by
    // one per call, so the recursion ends once no record matches.
    std::vector<GameObjectRelationship> ChildrenOf(const GameObjectRelationship& parent, int level, std::size_t from,
                                                   std::size_t to) {
        std::vector<std::size_t> taken = Matching(parent, level, from, to);
        if (taken.empty()) taken = Matching(parent, level, 0, list.size());
        std::vector<GameObjectRelationship> children;
        for (const std::size_t at : taken) {
            // A claimed record is passed over by later searches, so a second parent with the same
            // name and id can't take it again.
            used[at] = true;
            const RelationShipStruct& each = list[at];
            GameObjectRelationship& child = children.emplace_back();
            child.parentName = each.parentName;
            child.objName = each.objName;
            child.matNames = each.matNames;
            child.instanceID = each.instanceID;
            child.parentInstanceID = each.parentInstanceID;
        }
        // Runs after the first loop because children must no longer grow: a reference to an
        // element is passed down as the parent, and growth could move it. Index k pairs each child
        // with its record in taken.
        for (std::size_t k = 0; k < children.size(); ++k) {
            const std::size_t at = taken[k];
            // Finds the end of this child's stretch. With levels 1, 2, 3, 2, 1 and the child at
            // index 0, end stops at 4, so indexes 1 to 3 are searched for its children.
            std::size_t end = at + 1;
            while (end < list.size() && list[end].level > list[at].level) ++end;
            children[k].childRelationList = ChildrenOf(children[k], level + 1, at + 1, end);
        }
        return children;
    }

private:
    // Returns indexes in ascending order, which keeps children in list order. Where ids are all 0
    // the id test always passes, and level, parent name and range decide alone.
    std::vector<std::size_t> Matching(const GameObjectRelationship& parent, int level, std::size_t from,
                                      std::size_t to) const {
        std::vector<std::size_t> found;
        for (std::size_t i = from; i < to; ++i) {
            const RelationShipStruct& each = list[i];
            if (!used[i] && each.level == level && each.parentName == parent.objName &&
                each.parentInstanceID == parent.instanceID) {
                found.push_back(i);
            }
        }
        return found;
    }

    const std::vector<RelationShipStruct>& list;
    std::vector<bool> used;
};

}  // namespace

std::vector<GameObjectRelationship> GameObjectRelationship::InitSubData(
    const std::vector<RelationShipStruct>& _relationList, int _myLevel, const GameObjectRelationship& _parent) {
    // Each call gets a fresh builder, so no record counts as used at the start.
    return TreeBuilder(_relationList).ChildrenOf(_parent, _myLevel, 0, _relationList.size());
}

// Without an object the name is empty and so is the record.
SceneAsset::SceneAsset(const engine::Ref<engine::SceneObject>& _sceneObj)
    : sceneName(_sceneObj ? _sceneObj->Name() : std::string()),
      gameObjectRelationship(BuildGameObjRelationFor465(_sceneObj)) {}

// Level 0 marks the root for InitData. Fields other than relationList keep their defaults.
GameObjectRelationship SceneAsset::BuildGameObjRelationFor465(const engine::Ref<engine::SceneObject>& _obj) {
    GameObjectRelationship root;
    GetRelationShipStructList(root.relationList, _obj, 0);
    return root;
}

void SceneAsset::GetRelationShipStructList(std::vector<RelationShipStruct>& _already,
                                           const engine::Ref<engine::SceneObject>& _obj, int _level) {
    if (!_obj) return;
    RelationShipStruct record;
    record.objName = _obj->Name();
    record.instanceID = _obj->InstanceId();
    // The starting object may have a parent too; its record then names an object that is not in
    // the list.
    if (const auto parent = _obj->GetTransform().Parent()) {
        record.parentName = parent->Owner().Name();
        record.parentInstanceID = parent->Owner().InstanceId();
    }
    record.level = _level;
    record.matNames = LowerMaterialNames(*_obj);
    // Pushed before the children are visited, which gives the pre-order that TreeBuilder's
    // stretches rely on. A root with children A and C, where A has child B, is stored as root, A,
    // B, C with levels 0, 1, 2, 1.
    _already.push_back(std::move(record));
    for (engine::Transform* child : std::vector(_obj->GetTransform().Children())) {
        GetRelationShipStructList(_already, &child->Owner(), _level + 1);
    }
}

// Leaves ids and relationList unset, so InitData does nothing on the result. No object gives an
// empty record.
GameObjectRelationship SceneAsset::BuildGameObjRelation(const engine::Ref<engine::SceneObject>& _obj) {
    GameObjectRelationship record;
    if (!_obj) return record;
    record.objName = _obj->Name();
    record.matNames = LowerMaterialNames(*_obj);
    for (engine::Transform* child : std::vector(_obj->GetTransform().Children())) {
        record.childRelationList.push_back(BuildGameObjRelation(&child->Owner()));
    }
    return record;
}

void SceneAsset::Describe(engine::Fields<SceneAsset>& fields) {
    fields.Add("sceneName", &SceneAsset::sceneName).Add("gameObjectRelationship", &SceneAsset::gameObjectRelationship);
}

void PropertyTexturePair::Describe(engine::Fields<PropertyTexturePair>& fields) {
    fields.Add("type", &PropertyTexturePair::type)
        .Add("propertyName", &PropertyTexturePair::propertyName)
        .Add("texName", &PropertyTexturePair::texName)
        .Add("value", &PropertyTexturePair::value)
        .Add("color", &PropertyTexturePair::color)
        .Add("v4", &PropertyTexturePair::v4);
}

void MaterialRelationship::Describe(engine::Fields<MaterialRelationship>& fields) {
    fields.Add("matName", &MaterialRelationship::matName)
        .Add("sdName", &MaterialRelationship::sdName)
        .Add("propertyPairList", &MaterialRelationship::propertyPairList);
}

void MaterialAsset::Describe(engine::Fields<MaterialAsset>& fields) {
    fields.Add("matName", &MaterialAsset::matName).Add("materialRelationship", &MaterialAsset::materialRelationship);
}

void SceneConfigData::Describe(engine::Fields<SceneConfigData>& fields) {
    fields.Add("instanceID", &SceneConfigData::instanceID)
        .Add("Name", &SceneConfigData::Name)
        .Add("materialDataList", &SceneConfigData::materialDataList)
        .Add("textureDataList", &SceneConfigData::textureDataList)
        .Add("sceneAsset", &SceneConfigData::sceneAsset)
        .Add("materialAssetList", &SceneConfigData::materialAssetList);
}

// Only the asset class is registered; the other structs here are reached through its fields.
MIREL_REGISTER(SceneConfigData);
