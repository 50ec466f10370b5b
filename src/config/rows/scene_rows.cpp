/*
 * Registers the fields of scenes and of the rows tied to them: dungeons, cameras and fly points.
 * The rows refer to scenes by number, through dungeonScene, sceneId, scene and targetScene, and
 * nothing here checks that such a scene exists. ItemValue is the nested type, used by the two
 * award lists of DungeonRef.
 */
#include "config/rows/scene_rows.h"

#include "engine/core/fields.h"

void ItemValue::Describe(engine::Fields<ItemValue>& fields) {
    fields.Add("eid", &ItemValue::eid).Add("count", &ItemValue::count);
}

void SceneRef::Describe(engine::Fields<SceneRef>& fields) {
    // coordinate is a list of points while end_point is a single one, and both are
    // two-dimensional, unlike the Vector3 positions in the camera and fly point rows. isCanSwitch
    // is an int, but monster_shadow is a bool.
    fields.Add("id", &SceneRef::id)
        .Add("name", &SceneRef::name)
        .Add("sort", &SceneRef::sort)
        .Add("script_scene", &SceneRef::script_scene)
        .Add("des", &SceneRef::des)
        .Add("music", &SceneRef::music)
        .Add("preloadEffectList", &SceneRef::preloadEffectList)
        .Add("loadingPic", &SceneRef::loadingPic)
        .Add("res", &SceneRef::res)
        .Add("res_prefab", &SceneRef::res_prefab)
        .Add("replaceNavmesh", &SceneRef::replaceNavmesh)
        .Add("loadingType", &SceneRef::loadingType)
        .Add("coordinate", &SceneRef::coordinate)
        .Add("end_point", &SceneRef::end_point)
        .Add("offensive_lineup", &SceneRef::offensive_lineup)
        .Add("isCanSwitch", &SceneRef::isCanSwitch)
        .Add("monster_shadow", &SceneRef::monster_shadow);
}

void DungeonRef::Describe(engine::Fields<DungeonRef>& fields) {
    // id identifies the dungeon and dungeonScene its scene, so the two numbers must not be swapped
    // in a lookup. timeAward is a list of item amounts, whereas timeAwardBox is one int.
    fields.Add("id", &DungeonRef::id)
        .Add("dungenName", &DungeonRef::dungenName)
        .Add("dungeonDes", &DungeonRef::dungeonDes)
        .Add("dungeonScene", &DungeonRef::dungeonScene)
        .Add("dugnengroup", &DungeonRef::dugnengroup)
        .Add("bossId", &DungeonRef::bossId)
        .Add("nextStage", &DungeonRef::nextStage)
        .Add("autoBoss", &DungeonRef::autoBoss)
        .Add("rankRestriction", &DungeonRef::rankRestriction)
        .Add("forceLimitation", &DungeonRef::forceLimitation)
        .Add("stageAward", &DungeonRef::stageAward)
        .Add("timeAward", &DungeonRef::timeAward)
        .Add("timeAwardBox", &DungeonRef::timeAwardBox)
        .Add("coordinateValue", &DungeonRef::coordinateValue);
}

void NewCameraParam::Describe(engine::Fields<NewCameraParam>& fields) {
    // A row without an FOV value keeps 45, while the other numbers start at 0; type then means the
    // default setting. delayTime is in milliseconds, so 1500 stands for one and a half seconds.
    fields.Add("id", &NewCameraParam::id)
        .Add("type", &NewCameraParam::type)
        .Add("sceneId", &NewCameraParam::sceneId)
        .Add("distance", &NewCameraParam::distance)
        .Add("x", &NewCameraParam::x)
        .Add("y", &NewCameraParam::y)
        .Add("FOV", &NewCameraParam::FOV)
        .Add("realCamPos", &NewCameraParam::realCamPos)
        .Add("realCamRot", &NewCameraParam::realCamRot)
        .Add("delayTime", &NewCameraParam::delayTime)
        .Add("drop_offset", &NewCameraParam::drop_offset)
        .Add("following_mode", &NewCameraParam::following_mode);
}

void FlyPointRef::Describe(engine::Fields<FlyPointRef>& fields) {
    // The place is held twice, as the ints x, y, z and as sceneVector, and the target likewise.
    // These are independent fields: setting one form does not update the other. A row without a
    // sort value is openUI, which is 0.
    fields.Add("id", &FlyPointRef::id)
        .Add("scene", &FlyPointRef::scene)
        .Add("x", &FlyPointRef::x)
        .Add("y", &FlyPointRef::y)
        .Add("z", &FlyPointRef::z)
        .Add("sceneVector", &FlyPointRef::sceneVector)
        .Add("sort", &FlyPointRef::sort)
        .Add("targetScene", &FlyPointRef::targetScene)
        .Add("targetX", &FlyPointRef::targetX)
        .Add("targetY", &FlyPointRef::targetY)
        .Add("targetZ", &FlyPointRef::targetZ)
        .Add("targetVector", &FlyPointRef::targetVector)
        .Add("needLv", &FlyPointRef::needLv)
        .Add("direction", &FlyPointRef::direction)
        .Add("name", &FlyPointRef::name)
        .Add("desName", &FlyPointRef::desName)
        .Add("resourceModel", &FlyPointRef::resourceModel)
        .Add("mapmark", &FlyPointRef::mapmark)
        .Add("camp", &FlyPointRef::camp);
}
