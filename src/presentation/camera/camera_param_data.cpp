/*
 * Loads one data asset into a shared static reference and answers lookups of camera rows by scene
 * id from it. The camp and battle lookups run the same linear scan, with a member pointer choosing
 * the list. Returned pointers lead into the loaded asset, so they hold only while it is alive and
 * its lists are unchanged; before a successful load there are none.
 */
#include "presentation/camera/camera_param_data.h"

#include <fmt/core.h>

#include "engine/core/class_info.h"
#include "engine/core/log.h"

void CameraParam::Describe(engine::Fields<CameraParam>& fields) {
    fields.Add("sceneId", &CameraParam::sceneId)
        .Add("distance", &CameraParam::distance)
        .Add("minDitance", &CameraParam::minDitance)
        .Add("maxDitance", &CameraParam::maxDitance)
        .Add("x", &CameraParam::x)
        .Add("minX", &CameraParam::minX)
        .Add("maxX", &CameraParam::maxX)
        .Add("y", &CameraParam::y)
        .Add("minY", &CameraParam::minY)
        .Add("maxY", &CameraParam::maxY)
        .Add("FOV", &CameraParam::FOV)
        .Add("realCamPos", &CameraParam::realCamPos)
        .Add("realCamRot", &CameraParam::realCamRot);
}

void CameraParamData::Describe(engine::Fields<CameraParamData>& fields) {
    fields.Add("defaultCamera", &CameraParamData::defaultCamera)
        .Add("CampCameraDatas", &CameraParamData::CampCameraDatas)
        .Add("BattleCameraDatas", &CameraParamData::BattleCameraDatas);
}

void CameraParamData::LoadCameraParamAsset() {
    // The built-in resources answer inside the call; the handle is kept for a loader that does not.
    assetRef = exResources::GetRes(kAssetName, [](const engine::Ref<engine::Object>& loaded) {
        Data = loaded.As<CameraParamData>();
        assetRef = nullptr;
        engine::Log::Message(fmt::format("{}", loaded ? loaded->Name() : std::string("null")));
    });
}

const CameraParam* CameraParamData::GetDefaultCamera() {
    return Data ? &Data->defaultCamera : nullptr;
}

const CameraParam* CameraParamData::Find(const std::vector<CameraParam> CameraParamData::*list, int sceneid,
                                         int& index) {
    // Set before any exit, so an empty store and a missing scene both leave -1.
    index = -1;
    if (!Data) return nullptr;
    // A reference, not a copy, because the address of one of its rows is returned.
    const std::vector<CameraParam>& rows = (*Data).*list;
    for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
        // With duplicate scene ids the first row in the list wins.
        if (rows[i].sceneId != sceneid) continue;
        index = i;
        return &rows[i];
    }
    return nullptr;
}

const CameraParam* CameraParamData::FindOrDefault(const std::vector<CameraParam> CameraParamData::*list, int sceneid,
                                                  const char* missing) {
    int index = -1;
    if (const CameraParam* row = Find(list, sceneid, index)) return row;
    // If scene 12 has no row, the list is searched again for scene 0. The position found is
    // dropped, so the caller cannot tell a default from the scene's own row.
    if (const CameraParam* fallback = Find(list, 0, index)) return fallback;
    engine::Log::Error(fmt::format("{}{}", missing, sceneid));
    return nullptr;
}

const CameraParam* CameraParamData::GetCampData(int sceneid, int& index) {
    return Find(&CameraParamData::CampCameraDatas, sceneid, index);
}

const CameraParam* CameraParamData::GetCampData(int sceneid) {
    return FindOrDefault(&CameraParamData::CampCameraDatas, sceneid, "阵营相机配置为空，也没有id为0的默认配置 -->");
}

const CameraParam* CameraParamData::GetBattleData(int sceneid, int& index) {
    return Find(&CameraParamData::BattleCameraDatas, sceneid, index);
}

const CameraParam* CameraParamData::GetBattleData(int sceneid) {
    // Differs from the camp lookup only in list and message. The scene id asked for is appended to
    // the text, not the 0 tried last.
    return FindOrDefault(&CameraParamData::BattleCameraDatas, sceneid, "战斗相机配置为空，也没有id为0的默认配置 -->");
}

MIREL_REGISTER(CameraParamData);
