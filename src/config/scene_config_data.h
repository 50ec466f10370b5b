#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/asset.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class SceneObject;
}

/// The kinds of shader property that a material takes after loading; the scene and effect loaders name it as theirs.
enum class ShaderPropertyType { Color, Vector, Float, Range, TexEnv };

/// One object of a hierarchy in the flat form that is stored.
struct RelationShipStruct {
    static void Describe(engine::Fields<RelationShipStruct>& fields);

    int level = 0;  ///< depth; the root is 0
    std::string parentName;
    std::string objName;
    int instanceID = 0;
    int parentInstanceID = 0;
    std::vector<std::string> matNames;
};

/// One object of a hierarchy, with the lower-case names of its renderer's materials in slot order.
struct GameObjectRelationship {
    static void Describe(engine::Fields<GameObjectRelationship>& fields);

    /// Turns a root record that was loaded in the flat form into the tree. Without a root in the list it does nothing.
    void InitData();
    /// The children of `_parent` at depth `_myLevel`, each with its own children; objects of one name under one parent
    /// are told apart by their ids, or else by their places in the list. Each record makes at most one node.
    static std::vector<GameObjectRelationship> InitSubData(const std::vector<RelationShipStruct>& _relationList,
                                                           int _myLevel, const GameObjectRelationship& _parent);

    int maxLevel = 0;
    std::string parentName;
    std::string objName;
    int instanceID = 0;
    int parentInstanceID = 0;
    std::vector<std::string> matNames;
    /// The whole hierarchy, flat; only on the root record.
    std::vector<RelationShipStruct> relationList;
    /// The children in child order; rebuilt from `relationList` after loading.
    std::vector<GameObjectRelationship> childRelationList;
};

/// The hierarchy of a final object, as the authoring tool records it.
struct SceneAsset {
    static void Describe(engine::Fields<SceneAsset>& fields);

    SceneAsset() = default;
    /// Records the object's tree.
    explicit SceneAsset(const engine::Ref<engine::SceneObject>& _sceneObj);

    /// A root record whose `relationList` holds the flat form of the object's tree; empty for no object.
    static GameObjectRelationship BuildGameObjRelationFor465(const engine::Ref<engine::SceneObject>& _obj);
    /// Appends the object and its descendants in pre-order.
    static void GetRelationShipStructList(std::vector<RelationShipStruct>& _already,
                                          const engine::Ref<engine::SceneObject>& _obj, int _level);
    /// The tree form directly: names and materials only.
    static GameObjectRelationship BuildGameObjRelation(const engine::Ref<engine::SceneObject>& _obj);

    std::string sceneName;  ///< name of the final object's root object
    GameObjectRelationship gameObjectRelationship;
};

/// One shader property for a material to take: a texture by name, or a value.
struct PropertyTexturePair {
    static void Describe(engine::Fields<PropertyTexturePair>& fields);

    int type = 0;  ///< a ShaderPropertyType
    std::string propertyName;
    std::string texName;
    float value = 0;
    engine::Color color;
    engine::Vector4 v4;
};

struct MaterialRelationship {
    static void Describe(engine::Fields<MaterialRelationship>& fields);

    std::string matName;
    std::string sdName;  ///< the shader's name; not read
    std::vector<PropertyTexturePair> propertyPairList;
};

struct MaterialAsset {
    static void Describe(engine::Fields<MaterialAsset>& fields);

    MaterialAsset() = default;
    MaterialAsset(std::string _name, MaterialRelationship _materialRelationship)
        : matName(std::move(_name)), materialRelationship(std::move(_materialRelationship)) {}

    std::string matName;
    MaterialRelationship materialRelationship;
};

/// What one scene or effect needs besides its object package: its textures and materials, how its objects use the
/// materials, and which properties each material takes from which texture or value.
class SceneConfigData : public engine::Asset {
public:
    static void Describe(engine::Fields<SceneConfigData>& fields);

    int instanceID = 0;
    std::string Name;                           ///< the final object's package name without extension
    std::vector<std::string> materialDataList;  ///< looked up in lower case
    std::vector<std::string> textureDataList;
    std::shared_ptr<SceneAsset> sceneAsset;  ///< may be null
    std::vector<MaterialAsset> materialAssetList;
};
