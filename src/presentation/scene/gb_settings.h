#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics.h"

/// The settings of the brush that places objects while a scene is being built. Nothing in the game reads them; with
/// the setting `editor` on, the brush shows where it is.
class GBSettings : public engine::Behaviour {
public:
    enum class RaycastMode : std::int32_t { coneCast = 0, sphereCast = 1 };

    static void Describe(engine::Fields<GBSettings>& fields);

    float brushSize = 10;
    bool fireFromCamera = false;
    float minScale = 1;
    float maxScale = 1;
    float spacing = 5;
    bool preventOverlap = false;
    float yOffset = 0;
    bool alignToNormal = true;
    bool randomRotX = false;
    bool randomRotY = false;
    bool randomRotZ = false;
    bool brushActive = true;
    engine::Vector3 randomRotation{0, 360, 0};
    bool delete_ = false;
    RaycastMode raycastMode = RaycastMode::coneCast;
    engine::Ref<engine::SceneObject> parentObject;

    // The bounds of the brush's sliders.
    float minBrushSize = 0.1f;
    float maxBrushSize = 8;
    float minMinScale = 0.1f;
    float maxMinScale = 5;
    float minMaxScale = 0.1f;
    float maxMaxScale = 5;
    float minYOffset = -2.5f;
    float maxYOffset = 2.5f;
    float minSpacing = 0.1f;
    float maxSpacing = 50;

    engine::Vector3 gizmoPos;
    bool gizmoActive = false;
    std::vector<engine::Ref<engine::SceneObject>> activeGeometry;
    std::vector<std::string> activeGeometryPaths;

private:
    void OnUpdate() override;
};

/// Shows in the log that a test object was created and started.
class ShockWaveTest : public engine::Behaviour, public engine::TriggerListener {
private:
    void OnCreate() override;
    void OnStart() override;
};
