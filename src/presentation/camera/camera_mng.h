#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector.h"

class CamController;
class InteractiveObject;
struct NewCameraParam;

namespace engine {
class Camera;
}

enum class RealCameraState { None = 0, Camp = 1, Battle = 2 };

/// What the camera shows: the holder's pose, the main camera's offset under it and the field of view. A cross-fade
/// blends all of it at once.
struct CameraShot {
    engine::Vector3 camPosition;
    engine::Quaternion camRotation = engine::Quaternion::identity;
    float FOV = 45;
    engine::Vector3 realCamPos;
    engine::Quaternion realCamRot = engine::Quaternion::identity;

    /// Where the rig puts the camera now.
    static CameraShot Of(const CamController& rig);
    /// Positions and the field of view linearly, rotations spherically; `t` is clamped.
    static CameraShot Blend(const CameraShot& from, const CameraShot& to, float t);
};

/// The world camera of the game, on the root object for the whole run. Two rigs orbit the followed actor; once a frame
/// the camera is placed from the current rig, or cross-faded from the pose last shown toward the other rig whenever the
/// camera parameters change. It also picks the followed actor, switches the UI camera's masks and the spotlight view,
/// starts shakes and reports taps on the world.
class CameraMng : public engine::Behaviour {
public:
    static void Describe(engine::Fields<CameraMng>& fields);

    /// A step of the scene load: retargets the current rig on the main player, then calls back.
    void Init(const std::string& sceneName, int sceneIndex, engine::Action callBack);

    /// Cross-fades to the row of (`cameraType`, `sceneid`): 0 default, 1 camp (fog on), 2 battle, 3 challenged.
    /// `isKeepCur` keeps the current angles; `isCorrect` snaps both rigs first. Nothing without a target or a row.
    void UpdateCameraData(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect, bool isKeepCur);
    /// Follows the main player, if there is one.
    void OnlyPlayerCameraSwitch(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect);
    /// Follows a mercenary, if the main player has any.
    void OnlyEntourageCameraSwitch(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect);
    /// With `following_mode` 1, follows the living mercenary with the lowest slot not above 5; of equal slots, the
    /// last.
    void EntourageTargetSwitch(int sceneid, int cameraType);
    /// `id` is 10^12 plus the mercenary's key. The last death returns the camera to the player.
    void EntourageDeadCameraUpdate(std::uint64_t id, bool isAllDead);
    /// Fades to the battle row, keeping the angles, without fog or snapping.
    void UseFastMoveSkillCameraUpdate();
    /// Ends a fade at once; the pose of this moment starts the next one.
    void StopCrossFade();

    void MainCameraActive(bool active);
    void ActiveUICamera(bool active);
    /// The darkened view with the performance camera and time at 0.3; needs the main camera's PostBlackEffect.
    void SetCameraSpotlightEffect(bool enable);
    /// Only while vibration is on.
    void MainCameraShake(engine::Vector3 rotation, float power);

    /// The main camera's height above the holder.
    float RealCameraHight() const { return cur.realCamPos.y; }

    engine::Ref<engine::Transform> mainCamTransform;
    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Camera> PerformCamera;
    engine::Ref<CamController> currentCtrl;
    engine::Ref<CamController> nextCtrl;
    engine::Ref<InteractiveObject> curTarget;
    engine::Callback<void(engine::Vector3)> onTouchEvent;
    /// The start of the blend, and what is shown.
    CameraShot src;
    CameraShot cur;
    bool crossFading = false;
    float fadeTimer = 0;
    float fadeDuration = 1;
    bool onlyUnlimitCamp = false;

    static constexpr const char* kRigTemplate = "CamController";

    // The UI lies above the camera; the application sets these. Without them no tap is on the UI and there is no UI
    // camera.
    static inline engine::Callback<bool()> isClickInUI;
    static inline engine::Callback<engine::Ref<engine::Camera>()> uiCamera;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    /// Places the camera from the rigs.
    void UpdateCamera();
    /// Makes `nextCtrl` the rig faded to, with the row's distance, field of view and offset.
    void PrepareNextRig(const NewCameraParam& row);
    void StartCrossFade(float duration);
    /// Swaps the rigs and parks the one that was current.
    void SwapRigs();
    /// The scene id of the current stage.
    static int CurrentSceneId();
};
