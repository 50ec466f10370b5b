#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "assets/ex_resources.h"
#include "engine/core/asset.h"
#include "engine/math/vector.h"

/// One stored camera setting of the data asset "AssertData/CameraData".
struct CameraParam {
    static void Describe(engine::Fields<CameraParam>& fields);

    std::int32_t sceneId = 0;
    float distance = 7;
    float minDitance = 6;
    float maxDitance = 10;
    float x = 0;
    float minX = -180;
    float maxX = 180;
    float y = 0;
    float minY = -12;
    float maxY = 50;
    float FOV = 45;
    engine::Vector3 realCamPos;
    engine::Vector3 realCamRot;
};

/// Camera settings kept in a data asset. The camera manager reads the configuration tables instead; this store serves
/// whatever asks for the asset's rows.
class CameraParamData : public engine::Asset {
public:
    static void Describe(engine::Fields<CameraParamData>& fields);

    static constexpr const char* kAssetName = "AssertData/CameraData";

    /// Loads the asset from the built-in resources into `Data`; anything but a CameraParamData leaves it empty.
    static void LoadCameraParamAsset();
    /// None while nothing is loaded.
    static const CameraParam* GetDefaultCamera();
    /// The row of the scene and its position, else none and -1.
    static const CameraParam* GetCampData(int sceneid, int& index);
    /// The row of the scene, else that of scene 0, else none, which is logged.
    static const CameraParam* GetCampData(int sceneid);
    static const CameraParam* GetBattleData(int sceneid, int& index);
    static const CameraParam* GetBattleData(int sceneid);

    CameraParam defaultCamera;
    std::vector<CameraParam> CampCameraDatas;
    std::vector<CameraParam> BattleCameraDatas;

    /// The load under way, if any.
    static inline exResources::Reference assetRef;
    static inline engine::Ref<CameraParamData> Data;

private:
    /// The camp and battle lookups: one list, one message.
    static const CameraParam* Find(const std::vector<CameraParam> CameraParamData::*list, int sceneid, int& index);
    static const CameraParam* FindOrDefault(const std::vector<CameraParam> CameraParamData::*list, int sceneid,
                                            const char* missing);
};
