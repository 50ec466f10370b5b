#pragma once

#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/object.h"
#include "engine/math/vector.h"

enum class FlyPointSort { openUI, targetScene, recall };

/// An amount of one item.
struct ItemValue {
    static void Describe(engine::Fields<ItemValue>& fields);

    ItemValue() = default;
    ItemValue(int eid, int count) : eid(eid), count(count) {}

    int eid = 0;
    int count = 0;
};

/// A scene.
struct SceneRef {
    static void Describe(engine::Fields<SceneRef>& fields);

    int id = 0;
    std::string name;
    SceneType sort{};  ///< kind of scene
    std::string script_scene;
    std::string des;
    std::string music;  ///< background music played in the scene
    std::string preloadEffectList;
    std::string loadingPic;
    std::string res;
    /// The scene's asset name: the name under which the scene loader loads the scene's configuration and scene package.
    std::string res_prefab;
    std::string replaceNavmesh;  ///< name of the navigation-map scene package loaded with the scene
    int loadingType = 0;         ///< loading kind; two scenes with equal values count as the same type
    /// Route points (x, z) of the scene; a main player placed within 0.1 of a point first faces the next point (after
    /// the last point: the first point, or end_point for the battle player).
    std::vector<engine::Vector2> coordinate;
    engine::Vector2 end_point;  ///< the battle player faces it when placed on the last route point
    /// Key into the artifact manager's show data; chooses the artifact shown in the scene.
    int offensive_lineup = 0;
    int isCanSwitch = 0;          ///< 1: the camera switches to the mercenaries once they are all built
    bool monster_shadow = false;  ///< whether monsters are drawn with the shadow-casting shader
};

/// A dungeon, found by its id or by its scene.
struct DungeonRef {
    static void Describe(engine::Fields<DungeonRef>& fields);

    int id = 0;
    std::string dungenName;
    std::string dungeonDes;  ///< description shown for the dungeon
    int dungeonScene = 0;    ///< scene id of the dungeon
    int dugnengroup = 0;
    std::vector<int> bossId;
    int nextStage = 0;
    int autoBoss = 0;
    int rankRestriction = 0;
    int forceLimitation = 0;
    std::vector<ItemValue> stageAward;  ///< records of item id eid and count
    std::vector<ItemValue> timeAward;
    int timeAwardBox = 0;
    /// Wave limit: the main-line stage tells whether its current monster wave has gone beyond this value.
    int coordinateValue = 0;
};

/// A camera setting for one scene and situation.
struct NewCameraParam {
    static void Describe(engine::Fields<NewCameraParam>& fields);

    int id = 0;
    int type = 0;     ///< 0 default, 1 camp, 2 battle, 3 challenged; other values are not used
    int sceneId = 0;  ///< scene the setting belongs to
    float distance = 0;
    float x = 0;   ///< camera pitch (rotation about the x axis, degrees)
    float y = 0;   ///< camera yaw (rotation about the y axis, degrees)
    int FOV = 45;  ///< field of view
    engine::Vector3 realCamPos;
    engine::Vector3 realCamRot;
    int delayTime = 0;  ///< delay of a camera change, in milliseconds
    /// Offset from the main camera's position of the point to which drop particles fly back (battle rows).
    engine::Vector3 drop_offset;
    /// 1: on a switch to the mercenaries the camera follows the living mercenary with the lowest position number.
    int following_mode = 0;
};

/// A point that leads to another scene.
struct FlyPointRef {
    static void Describe(engine::Fields<FlyPointRef>& fields);

    int id = 0;
    int scene = 0;  ///< scene that holds the point
    int x = 0;
    int y = 0;
    int z = 0;
    engine::Vector3 sceneVector;
    /// OpenUI 0, targetScene 1, recall 2; route search uses points of sort 1 and 2.
    FlyPointSort sort{};
    int targetScene = 0;  ///< scene the point leads to
    int targetX = 0;
    int targetY = 0;
    int targetZ = 0;
    engine::Vector3 targetVector;
    int needLv = 0;
    int direction = 0;
    std::string name;
    std::string desName;
    std::string resourceModel;
    std::string mapmark;
    /// Owning camp; route search uses only points whose camp relation to the player is NO_ATTAK.
    int camp = 0;
};
