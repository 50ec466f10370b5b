/*
 * A camera switch sets up the idle rig from a configuration row, activates it and starts a timer.
 * The late update then blends from `src`, the pose shown when the switch began, toward that rig;
 * when the time is up the rigs trade places and the old one is deactivated. `cur` holds the pose
 * computed for the picture, and copying it to `src` lets a new switch interrupt a running one
 * without a jump. Working in the late update lets the rigs take their own steps first.
 */
#include "presentation/camera/camera_mng.h"

#include <charconv>

#include "assets/ex_resources.h"
#include "config/config_mng.h"
#include "config/enums.h"
#include "engine/core/class_info.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/cam_controller.h"
#include "presentation/scene/post_black_effect.h"
#include "world/interactive_object.h"
#include "world/mercenary/main_entourage.h"
#include "world/smart_actor.h"

using engine::Quaternion;
using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

namespace {

constexpr float kSpotlightTimeScale = 0.3f;
constexpr float kPitchMin = 6;
constexpr float kPitchMax = 90;
// The camera types passed to the row lookup, with the same numbers as `RealCameraState`.
constexpr int kBattleCamera = 2;
constexpr int kCampCamera = 1;

/// A rig from the built-in template, kept across scene loads; none when the template is missing.
Ref<CamController> MakeRig(const char* name, bool active) {
    const Ref<SceneObject> source =
        exResources::GetResource(exResources::ResourceType::OTHER, CameraMng::kRigTemplate).As<SceneObject>();
    if (!source) return nullptr;
    const Ref<SceneObject> rig = engine::Instantiate(*source);
    rig->SetName(name);
    rig->KeepAcrossScenes();
    rig->SetActive(active);
    return rig->GetComponent<CamController>();
}

bool IsOrigin(Vector3 position) {
    return position.x == 0 && position.y == 0 && position.z == 0;
}

/// The view in these scenes stays fixed in the world rather than following the target's facing.
bool ViewIsAbsolute(SceneType type) {
    return type == SceneType::MAIN || type == SceneType::GUILD_BOSS || type == SceneType::GUILD_COPY ||
           type == SceneType::WORLDBOSS;
}

SceneType CurrentSceneType() {
    return GameCenter::sceneMng ? GameCenter::sceneMng->GetSceneType() : SceneType::NONE;
}

}  // namespace

CameraShot CameraShot::Of(const CamController& rig) {
    const engine::Transform& transform = rig.GetTransform();
    // The camera's Euler angles become a quaternion here, so that a blend can turn it spherically
    // like the holder.
    return {transform.Position(), transform.Rotation(), rig.FOV, rig.realCamPos, Quaternion::Euler(rig.realCamRot)};
}

CameraShot CameraShot::Blend(const CameraShot& from, const CameraShot& to, float t) {
    return {engine::Lerp(from.camPosition, to.camPosition, t), engine::Slerp(from.camRotation, to.camRotation, t),
            engine::Lerp(from.FOV, to.FOV, t), engine::Lerp(from.realCamPos, to.realCamPos, t),
            engine::Slerp(from.realCamRot, to.realCamRot, t)};
}

void CameraMng::Describe(engine::Fields<CameraMng>& fields) {
    fields.Add("mainCamTransform", &CameraMng::mainCamTransform)
        .Add("mainCamera", &CameraMng::mainCamera)
        .Add("PerformCamera", &CameraMng::PerformCamera);
}

void CameraMng::OnCreate() {
    if (mainCamera) {
        // Stays off until `OnUpdate` finds an active scene other than the two named there.
        mainCamera->SetEnabled(false);
        engine::Camera::SetCurrent(mainCamera);
    }
    // The rigs trade roles with every switch, so the number in a name does not tell which one is
    // current.
    currentCtrl = MakeRig("CameraCtrl 0", true);
    nextCtrl = MakeRig("CameraCtrl 1", false);
}

void CameraMng::Init(const std::string& /*sceneName*/, int sceneIndex, engine::Action callBack) {
    // Logs a missing row; nothing else is done with it.
    ConfigMng::Instance().GetSceneRef(sceneIndex);
    // Only the rig's target is set. `curTarget` stays as it was, and `UpdateCameraData` does
    // nothing while that is empty.
    if (GameCenter::curMainPlayer && currentCtrl) currentCtrl->target = &GameCenter::curMainPlayer->GetTransform();
    // Called with or without a player or a rig, so the scene load goes on either way.
    if (callBack) callBack();
}

void CameraMng::OnUpdate() {
    const std::string& scene = engine::Scenes::ActiveName();
    if (!scene.empty() && mainCamera && scene != "UpdateAssets" && scene != "Launch") mainCamera->SetEnabled(true);

    const auto& touches = engine::Input::Touches();
    if (touches.empty()) return;
    const engine::Touch& touch = touches.front();
    // Looks only at the first touch and only in the frame it begins, so holding or dragging a
    // finger reports nothing more.
    if (touch.phase != engine::TouchPhase::Began || (isClickInUI && isClickInUI())) return;
    // The position is the touch's own, with 0 for z; it is not converted into a world point.
    if (onTouchEvent) onTouchEvent(Vector3{touch.position.x, touch.position.y, 0});
}

void CameraMng::OnLateUpdate() {
    UpdateCamera();
}

void CameraMng::UpdateCamera() {
    // A switch made during this frame's updates shows the new rig's pose of this frame, not its parked one.
    if (crossFading && nextCtrl) nextCtrl->CatchUp();
    if (currentCtrl) currentCtrl->CatchUp();
    if (crossFading) {
        fadeTimer += engine::Time::Delta();
        // A duration of 0 gives 1 without dividing, which makes a switch instant; 0.25 seconds
        // into a fade of 0.5 gives 0.5. The last frame may pass 1, which the blend clamps.
        const float t = fadeDuration > 0 ? fadeTimer / fadeDuration : 1;
        if (nextCtrl) cur = CameraShot::Blend(src, CameraShot::Of(*nextCtrl), t);
        if (fadeTimer >= fadeDuration) {
            crossFading = false;
            // Once swapped, `currentCtrl` is the rig faded to, so the final pose is read from it
            // directly.
            SwapRigs();
            if (currentCtrl) cur = CameraShot::Of(*currentCtrl);
            // A switch in the very next frame starts from here, not from where this fade began.
            src = cur;
            // A finished fade ends the aim at the target further down, already in this frame. An
            // interrupted fade leaves the flag set.
            onlyUnlimitCamp = false;
        }
    } else if (currentCtrl && currentCtrl->Owner().ActiveInHierarchy() &&
               !IsOrigin(currentCtrl->GetTransform().Position())) {
        // A rig at the origin has not been placed yet.
        cur = CameraShot::Of(*currentCtrl);
        // Without a fade, the start of the next one follows the picture. While the current rig is
        // inactive or not yet placed, both keep their earlier values.
        src = cur;
    }

    if (mainCamTransform) {
        mainCamTransform->SetPosition(cur.camPosition);
        mainCamTransform->SetRotation(cur.camRotation);
    }
    if (mainCamera) {
        engine::Transform& camera = mainCamera->GetTransform();
        camera.SetLocalPosition(cur.realCamPos);
        camera.SetLocalRotation(cur.realCamRot);
        mainCamera->fieldOfView = cur.FOV;
    }
    // The performance camera draws over the main camera's picture, so it keeps the same view.
    if (PerformCamera) PerformCamera->fieldOfView = cur.FOV;
    // Has to follow the holder's placement, whose rotation it replaces. `cur` keeps the rig's
    // rotation, so the aim does not enter the next blend.
    if (curTarget && mainCamTransform && onlyUnlimitCamp && CurrentSceneType() == SceneType::SINGLE_BOSS) {
        mainCamTransform->LookAt(curTarget->GetTransform().Position());
    }
}

void CameraMng::SwapRigs() {
    std::swap(currentCtrl, nextCtrl);
    // After the swap this is the rig that was current. Switched off, it takes no more steps until
    // a switch prepares it again.
    if (nextCtrl) nextCtrl->Owner().SetActive(false);
}

void CameraMng::StopCrossFade() {
    if (!crossFading) return;
    fadeTimer = 0;
    crossFading = false;
    // The rig faded to becomes current although the fade is unfinished, which frees the other one
    // for the next switch. A fade stopped at 40% hands on the pose shown at 40%.
    SwapRigs();
    src = cur;
}

void CameraMng::PrepareNextRig(const NewCameraParam& row) {
    // Callers have checked `nextCtrl` and `curTarget`. The rig must be active, since `CatchUp`
    // passes over an inactive one and the blend would then head for its parked position.
    nextCtrl->Owner().SetActive(true);
    nextCtrl->target = &curTarget->GetTransform();
    nextCtrl->distance = row.distance;
}

void CameraMng::StartCrossFade(float duration) {
    fadeTimer = 0;
    fadeDuration = duration;
    crossFading = true;
}

namespace {

void ApplyRow(CamController& rig, const NewCameraParam& row) {
    // These limits replace the rig's own and hold from its next orbit step on.
    rig.eulerAnglesXMinLimit = kPitchMin;
    rig.eulerAnglesXMaxLimit = kPitchMax;
    rig.FOV = static_cast<float>(row.FOV);
    rig.realCamPos = row.realCamPos;
    rig.realCamRot = row.realCamRot;
}

float FadeSeconds(const NewCameraParam& row) {
    // The row holds milliseconds: 500 gives a fade of 0.5 seconds.
    return static_cast<float>(row.delayTime) / 1000.0f;
}

}  // namespace

void CameraMng::UpdateCameraData(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect, bool isKeepCur) {
    if (!curTarget || !currentCtrl || !nextCtrl) return;
    const auto row = ConfigMng::Instance().GetCurSceneTypeCameraData(cameraType, sceneid);
    if (!row) return;

    // Comes after the checks, so a missing row leaves a running fade alone. It may swap the rigs,
    // so neither rig may be read or set up before it.
    StopCrossFade();
    // The fog changes at once and does not fade with the picture.
    engine::Environment::Current().fog.enabled = cameraType == kCampCamera;
    PrepareNextRig(*row);
    if (isKeepCur) {
        nextCtrl->eulerAnglesX = currentCtrl->eulerAnglesX;
        nextCtrl->eulerAnglesY = currentCtrl->eulerAnglesY;
    } else {
        nextCtrl->eulerAnglesX = row->x;
        nextCtrl->eulerAnglesY = row->y;
        if (!ViewIsAbsolute(CurrentSceneType())) {
            // Here the row's angles are relative to the target: a yaw of 30 with a target turned
            // to 90 gives 120. The facing is read once, so the target's later turns do not swing
            // the camera.
            const Vector3 facing = curTarget->GetTransform().LocalEulerAngles();
            nextCtrl->eulerAnglesX += facing.x;
            nextCtrl->eulerAnglesY += facing.y;
        }
    }
    // Needed before the snap below, whose orbit step stores the clamped pitch: with a lower limit
    // of 16 still in place, a pitch of 10 would become 16 for good.
    ApplyRow(*nextCtrl, *row);
    if (isCorrect) {
        // Moves the rigs but not the start of the blend, which remains the pose in `src`.
        currentCtrl->CorrectCameraAnchor();
        nextCtrl->CorrectCameraAnchor();
    }
    StartCrossFade(isInstantSwitch ? 0 : FadeSeconds(*row));
}

void CameraMng::UseFastMoveSkillCameraUpdate() {
    if (!curTarget || !currentCtrl || !nextCtrl) return;
    const auto row = ConfigMng::Instance().GetCurSceneTypeCameraData(kBattleCamera, CurrentSceneId());
    if (!row) return;

    StopCrossFade();
    PrepareNextRig(*row);
    // Read after `StopCrossFade`, so following an interrupted fade these are the angles of the rig
    // it was heading for.
    nextCtrl->eulerAnglesX = currentCtrl->eulerAnglesX;
    nextCtrl->eulerAnglesY = currentCtrl->eulerAnglesY;
    ApplyRow(*nextCtrl, *row);
    StartCrossFade(FadeSeconds(*row));
}

void CameraMng::OnlyPlayerCameraSwitch(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect) {
    if (!GameCenter::curMainPlayer) return;
    curTarget = GameCenter::curMainPlayer;
    UpdateCameraData(sceneid, cameraType, isInstantSwitch, isCorrect, false);
}

void CameraMng::OnlyEntourageCameraSwitch(int sceneid, int cameraType, bool isInstantSwitch, bool isCorrect) {
    if (GameCenter::curMainEntourageDic.Empty()) return;
    // Chosen first because `UpdateCameraData` aims the rig at `curTarget`. If no mercenary
    // qualifies, the earlier target stays and the camera still changes to the row.
    EntourageTargetSwitch(sceneid, cameraType);
    UpdateCameraData(sceneid, cameraType, isInstantSwitch, isCorrect, false);
}

void CameraMng::EntourageTargetSwitch(int sceneid, int cameraType) {
    const auto row = ConfigMng::Instance().GetCurSceneTypeCameraData(cameraType, sceneid);
    if (!row || row->following_mode != 1) return;
    int bound = 5;
    engine::Ref<MainEntourage> taken;
    for (const auto& [key, entourage] : GameCenter::curMainEntourageDic) {
        // The bound shrinks to each slot taken: slots 3, 1, 3 take the first, then the second, and
        // skip the last. Comparing with `>` lets an equal slot replace the one before.
        if (!entourage || entourage->isDead() || entourage->Pos() > bound) continue;
        taken = entourage;
        bound = entourage->Pos();
    }
    if (taken) curTarget = taken.Get();
}

void CameraMng::EntourageDeadCameraUpdate(std::uint64_t id, bool isAllDead) {
    // The death message carries 10^12 plus the key: the key is the decimal text without its first digit.
    const std::string text = std::to_string(id);
    std::uint64_t key = 0;
    // Leading zeros do not matter to the parse: 1000000000042 leaves 000000000042 and gives key
    // 42. A one-digit id leaves nothing and counts as having no key.
    const bool hasKey =
        text.size() > 1 && std::from_chars(text.data() + 1, text.data() + text.size(), key).ec == std::errc{};
    const int scene = CurrentSceneId();
    // Decided before the key is looked at, so an unknown id still brings the camera back to the
    // player.
    if (isAllDead) {
        OnlyPlayerCameraSwitch(scene, kBattleCamera, false, false);
        return;
    }
    if (!hasKey || !GameCenter::curMainEntourageDic.Contains(key)) return;
    const engine::Ref<MainEntourage> dead = GameCenter::curMainEntourageDic.Get(key);
    // Only the death of the followed mercenary, matched by object name, moves the camera. It must
    // already count as dead, or the search below could choose it again.
    if (!dead || !dead->isDead() || !curTarget || curTarget->Owner().Name() != dead->Owner().Name()) return;
    EntourageTargetSwitch(scene, kBattleCamera);
    // Keeping the angles lets the camera slide over to the new target without turning.
    UpdateCameraData(scene, kBattleCamera, false, false, true);
}

void CameraMng::MainCameraActive(bool active) {
    if (!mainCamera) return;
    mainCamera->SetEnabled(active);
    if (mainCamTransform) mainCamTransform->Owner().SetActive(active);
}

void CameraMng::ActiveUICamera(bool active) {
    const Ref<engine::Camera> camera = uiCamera ? uiCamera() : nullptr;
    if (!camera) return;
    // An empty mask leaves no layer to draw, and the event mask follows it so that hidden UI is
    // not offered events.
    const engine::LayerMask mask = active ? engine::Layers::Bit(engine::Layers::NameToLayer("UI")) : 0;
    camera->cullingMask = mask;
    camera->eventMask = mask;
}

void CameraMng::SetCameraSpotlightEffect(bool enable) {
    if (!mainCamera) return;
    const Ref<PostBlackEffect> effect = mainCamera->Owner().GetComponent<PostBlackEffect>();
    // Checked before anything changes, so time is not slowed without the darkened view.
    if (!effect) return;
    effect->SetEnabled(enable);
    if (PerformCamera) PerformCamera->Owner().SetActive(enable);
    // Switching off sets the scale to 1, whatever it was before the effect.
    engine::Time::SetScale(enable ? kSpotlightTimeScale : 1);
}

void CameraMng::MainCameraShake(Vector3 rotation, float power) {
    const auto& settings = GameCenter::systemSettingMng;
    if (!settings || !settings->OpenVibrate() || !currentCtrl) return;
    // The rig is shaken rather than the camera holder, whose position is overwritten from `cur` in
    // each late update.
    currentCtrl->CameraShake(rotation, power);
}

int CameraMng::CurrentSceneId() {
    return GameCenter::curGameStage ? GameCenter::curGameStage->SceneID() : -1;
}

MIREL_REGISTER(CameraMng);
