/*
 * Shows a live 3D model inside a UI object. The model stands on a stage shared by all previews,
 * its own camera films it into a render texture, and the image component displays that texture.
 * Setting the ID tears the old model down and starts an asynchronous load; the load's callback
 * goes through OnModelLoaded to OnCombineModelSkinSucess, which reveals the image. loadNumber
 * tells a current load from an outdated one. Animations, clip events and bone effects requested
 * during the load are kept and applied when the model is ready. Dragging turns the model, and a
 * press with little travel counts as a click.
 */
#include "ui/preview/ui_model_3d.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "assets/shader_manager.h"
#include "config/config_mng.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/clip_player.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/asset.h"
#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/layers.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/math/scalar.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "foundation/dispatch/animation_event_call_helper.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "ui/preview/ui_model_3d_image.h"
#include "ui/preview/ui_model_3d_utilities.h"
#include "ui/ui_click_box.h"
#include "world/actor.h"
#include "world/artifact/pet.h"
#include "world/mercenary/entourage_info.h"
#include "world/monster/monster_info.h"
#include "world/preview/preview_entourage.h"
#include "world/preview/preview_mob.h"
#include "world/preview/preview_special_model.h"

MIREL_REGISTER(UIModel3D);
MIREL_REGISTER(UIModel3DImage);

using engine::Ref;
using engine::SceneObject;
using engine::Transform;
using engine::Vector3;

namespace {

constexpr std::string_view kStageRoot = "UIModel3D Scenes";
constexpr float kSlotCameraDistance = -4;
/// A press that moves the pointer this far sideways is a drag, not a click.
constexpr float kClickDragLimit = 20;
/// The blend of a clip that was queued before the model had arrived.
constexpr float kPendingQueueFade = 0.1f;
// The function name written into the clip events. AddAnimEvent also compares it to see whether a
// clip already has its event at a given time.
constexpr std::string_view kClipEventFunction = "AnimationCallEvent";

Ref<engine::Transform> staticStageRoot;
// -1 means that the layer has not been looked up yet.
int staticObjectLayer = -1;
Ref<engine::Mesh> staticShadowMesh;

/// The next run of the engine may name its layers otherwise.
void Forget() {
    staticObjectLayer = -1;
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

void UIModel3D::Describe(engine::Fields<UIModel3D>& fields) {
    fields.Add("pos_offset", &UIModel3D::pos_offset)
        .Add("DragRotate", &UIModel3D::DragRotate)
        .Add("show_shadow", &UIModel3D::show_shadow);
}

void UIModel3D::OnCreate() {
    Init();
}

void UIModel3D::OnDestroy() {
    // Also raises loadNumber, so a load that is still running finds itself outdated and does not
    // rebuild the stage after this.
    ForgetModel(true);
    // The cameras, the shadow plane and the target container are children of the container and go
    // with it; the fields cleared below only pointed at them.
    if (_container) engine::DestroyNow(&_container->Owner());
    _container = nullptr;
    _targetContainer = nullptr;
    _targetCamera = nullptr;
    ForgetShadow();
    if (_renderTexture) engine::DestroyNow(_renderTexture);
    _renderTexture = nullptr;
    if (_imageComponent) _imageComponent->SetEnabled(false);
    UIModel3DUtilities::UnRegisterTargetContainer(this);
}

void UIModel3D::OnUiCache() {
    // The component can be used again afterwards, because the stage and the texture are made anew
    // on demand. isInit stays set, so Init does not bind the trigger or make the click box a
    // second time.
    OnDestroy();
}

// What the scripts reach

void UIModel3D::ConfigID(std::int32_t value) {
    // No comparison with the old value: setting the same ID again reloads the model.
    configID = value;
    LoadModel();
}

void UIModel3D::Destroy() {
    // The component itself stays. An ID of 0 or less makes LoadModel clear the stage and stop
    // there.
    configID = -1;
    LoadModel();
}

// The stage

void UIModel3D::ObjectPrefab(const Ref<Transform>& value) {
    _ObjectPrefab = value;
    Prepare();
    UpdateTargetCameraPositioningEtc();
}

void UIModel3D::TargetRotation(Vector3 value) {
    // Kept even when there is no model, but OnModelLoaded replaces it with the model's own preview
    // rotation, so a rotation set before the model arrives is lost.
    _TargetRotation = UIModel3DUtilities::NormalizeRotation(value);
    if (_ObjectPrefab) _ObjectPrefab->SetLocalEulerAngles(_TargetRotation);
}

void UIModel3D::HardUpdateDisplay() {
    Prepare();
    UpdateTargetCameraPositioningEtc();
}

void UIModel3D::UpdateDisplay() {
    Prepare();
    UpdateTargetCameraPositioningEtc();
}

void UIModel3D::Prepare() {
    // The texture is assigned only when it differs from the one shown. The camera is set up even
    // when the object has no image component.
    if (const Ref<UIModel3DImage> image = imageComponent()) {
        const Ref<engine::RenderTexture> texture = renderTexture();
        if (image->GetTexture() != Ref<engine::Texture>(texture)) image->SetTexture(texture);
    }
    SetupTargetCamera();
}

void UIModel3D::SetupTargetCamera() {
    // The camera waits for a model because container() makes nothing without one. This also lets
    // DestroyOldModel call Prepare after dropping the model without a new camera appearing.
    if (!_targetCamera && _ObjectPrefab) {
        const Ref<Transform> parent = container();
        if (parent) {
            const Ref<SceneObject> object = SceneObject::Create("Camera");
            object->GetTransform().SetParent(parent, engine::Keep::Local);
            object->GetTransform().SetLocalPosition({0, 0, kSlotCameraDistance});
            _targetCamera = object->AddComponent<engine::Camera>();
            _targetCamera->clearMode = engine::ClearMode::SolidColor;
            // Zero alpha leaves the texture transparent around the model, so the UI behind the
            // preview shows through.
            _targetCamera->backgroundColor = {0, 0, 0, 0};
            _targetCamera->orthographic = false;
            _targetCamera->nearPlane = 1;
            _targetCamera->farPlane = 50;
            _targetCamera->fieldOfView = 35;
            // This camera sees the model on Preview and the shadow plane on CastShadow. The shadow
            // camera sees Preview alone, so the plane does not end up in the shadow map.
            _targetCamera->cullingMask = engine::Layers::Bit(engine::Layers::NameToLayer("CastShadow")) |
                                         engine::Layers::Bit(engine::Layers::NameToLayer("Preview"));
        }
    }
    UpdateTargetCameraPositioningEtc();
}

void UIModel3D::UpdateTargetCameraPositioningEtc() {
    if (_targetCamera && _ObjectPrefab) _targetCamera->targetTexture = renderTexture();
}

void UIModel3D::UpdateTargetPositioningAndScale() {
    if (!_ObjectPrefab) return;
    if (const Ref<Transform> parent = targetContainer()) _ObjectPrefab->SetParent(parent, engine::Keep::Local);
    // The cameras choose what to draw by layer, so each child needs the layer, not just the root.
    // A part attached to the model after this call keeps its own layer.
    SetLayerRecursively(*_ObjectPrefab, objectLayer());
    _ObjectPrefab->SetLocalEulerAngles(_TargetRotation);
}

void UIModel3D::SetLayerRecursively(Transform& transform, int layer) {
    transform.Owner().SetLayer(layer);
    for (int i = 0; i < transform.ChildCount(); ++i) SetLayerRecursively(transform.Child(i), layer);
}

void UIModel3D::InitShadow() {
    // shadowCamera marks the shadow as built. ForgetShadow has to clear it whenever the container
    // goes, or the next model would get no shadow.
    if (!show_shadow || shadowCamera) return;
    const Ref<Transform> parent = container();
    if (!parent) return;

    const Ref<SceneObject> cameraObject = SceneObject::Create("ShadowCamera");
    cameraObject->GetTransform().SetParent(parent, engine::Keep::Local);
    cameraObject->GetTransform().SetLocalPosition({0, 0, kSlotCameraDistance});
    shadowCamera = cameraObject->AddComponent<engine::Camera>();
    shadowCamera->clearMode = engine::ClearMode::SolidColor;
    shadowCamera->backgroundColor = {0, 0, 0, 0};
    shadowCamera->orthographic = true;
    shadowCamera->orthographicSize = 3;
    shadowCamera->farPlane = 200;
    shadowCamera->cullingMask = engine::Layers::Bit(engine::Layers::NameToLayer("Preview"));
    shadowCamera->replacementShader = ShaderManager::GetShader("Shadow/UIShadowCaster");
    shadowRT = engine::MakeAsset<engine::RenderTexture>(512, 512, 0, engine::RenderFormat::OneChannel);
    shadowCamera->targetTexture = shadowRT;

    shadowReceive = SceneObject::Create("ShadowReceive");
    Transform& plane = shadowReceive->GetTransform();
    plane.SetParent(parent, engine::Keep::Local);
    plane.SetLocalPosition({0, 0, 7});
    plane.SetLocalEulerAngles({30, 0, 0});
    shadowReceive->AddComponent<engine::MeshFilter>()->SetSharedMesh(ShadowMesh());
    const Ref<engine::MeshRenderer> renderer = shadowReceive->AddComponent<engine::MeshRenderer>();
    shadowReceive->SetLayer(engine::Layers::NameToLayer("CastShadow"));
    shadowReceiveMat = ShaderManager::GetMaterial("Shadow/ShadowReceive");
    renderer->SetSharedMaterial(shadowReceiveMat);

    // The bias takes the clip space of the shadow camera to texture space; the depth is not biased.
    engine::Matrix4 bias;
    // With w at 1, a clip x of -1 becomes 0 and an x of 1 becomes 1, and y behaves the same. The
    // depth is only halved: 1 becomes 0.5.
    bias(0, 0) = bias(1, 1) = bias(2, 2) = 0.5f;
    bias(0, 3) = bias(1, 3) = 0.5f;
    // Taken once, from where the camera stands now. Code that moves the shadow camera or its
    // container later must compute and set the matrix again.
    const engine::Matrix4 shadowMatrix = bias * shadowCamera->Projection() * shadowCamera->WorldToCamera();
    if (shadowReceiveMat) {
        shadowReceiveMat->SetTexture("_ShadowMap", shadowRT);
        shadowReceiveMat->SetMatrix("_ShadowMatrix", shadowMatrix);
    }
}

void UIModel3D::DestroyOldModel() {
    if (_ObjectPrefab) {
        engine::Destroy(&_ObjectPrefab->Owner());
        _ObjectPrefab = nullptr;
        Prepare();
        UpdateTargetCameraPositioningEtc();
    }
    // The loaders set actor at once, but _ObjectPrefab only when the model has been built. During
    // a load the actor is therefore the only handle on what must be destroyed.
    if (actor) engine::Destroy(&actor->Owner());
    actor = nullptr;
    anim = nullptr;
    // Requests still waiting for the old model are dropped as well, here and in the lines below.
    // PlayAnim, PlayAnimQueue, AddAnimEvent and PlayBoneEffect therefore have to be called after
    // the ID is set, not before.
    if (animationEvents) animationEvents->Clear();
    if (animEventParams) animEventParams->clear();
    fxCtrl = nullptr;
    boneEffectParams.reset();
    curAnimName.clear();
    queueAnimName.clear();
    Cleanup();
}

// Takes down the stage of one model. The render texture is kept, and the next model is filmed into
// it.
void UIModel3D::Cleanup() {
    if (!_container) return;
    UIModel3DUtilities::UnRegisterTargetContainer(this);
    engine::Destroy(&_container->Owner());
    _targetContainer = nullptr;
    _targetCamera = nullptr;
    _container = nullptr;
    ForgetShadow();
}

void UIModel3D::ForgetShadow() {
    // The shadow lives in the container; a model that arrives in this frame must not find the old camera.
    shadowCamera = nullptr;
    shadowReceive = nullptr;
    shadowReceiveMat = nullptr;
    shadowRT = nullptr;
}

void UIModel3D::ForgetModel(bool all) {
    // Load callbacks compare the number they captured with this one, so raising it cancels them
    // without having to reach the loader.
    ++loadNumber;
    if (_ObjectPrefab) engine::Destroy(&_ObjectPrefab->Owner());
    _ObjectPrefab = nullptr;
    if (actor) engine::Destroy(&actor->Owner());
    actor = nullptr;
    anim = nullptr;
    if (animationEvents) animationEvents->Clear();
    if (animEventParams) animEventParams->clear();
    // The click callbacks belong to the user of the preview and not to the model, so they go only
    // on request.
    if (all) onClickCallBack.Clear();
    fxCtrl = nullptr;
    boneEffectParams.reset();
    curAnimName.clear();
    queueAnimName.clear();
}

Ref<engine::RenderTexture> UIModel3D::renderTexture() {
    // The size is read once, when the texture is made. A later change of the rect has no effect on
    // it until OnDestroy or OnUiCache has released the texture.
    if (!_renderTexture) {
        const engine::Vector2 size = TextureSize();
        _renderTexture = engine::MakeAsset<engine::RenderTexture>(engine::ToInt(size.x), engine::ToInt(size.y), 16,
                                                                  engine::RenderFormat::Color);
    }
    return _renderTexture;
}

Ref<Transform> UIModel3D::container() {
    if (_container) return _container;
    // The container takes its name from the model, so there is none before a model arrives.
    if (!_ObjectPrefab) return nullptr;
    const Ref<SceneObject> object = SceneObject::Create(_ObjectPrefab->Owner().Name());
    Transform& transform = object->GetTransform();
    transform.SetParent(parentContainer(), engine::Keep::Local);
    transform.SetPosition({});
    transform.SetLocalScale(Vector3::one);
    transform.SetLocalRotation(engine::Quaternion::identity);
    // All previews share one stage root and the same layers, so only the position separates their
    // models. The slot is registered as soon as it has been picked, before another preview can ask
    // for one.
    const Vector3 slot = UIModel3DUtilities::GetTargetContainerPosition(this);
    transform.SetLocalPosition(slot);
    UIModel3DUtilities::RegisterTargetContainerPosition(this, slot);
    _container = &transform;
    return _container;
}

Ref<Transform> UIModel3D::targetContainer() {
    // A node between the container and the model. It carries the preview offset while the model
    // carries the rotation, so a drag turns the model about its own origin and not about the slot.
    if (_targetContainer) return _targetContainer;
    const Ref<Transform> parent = container();
    if (!parent) return nullptr;
    const Ref<SceneObject> object = SceneObject::Create("Target Container");
    Transform& transform = object->GetTransform();
    transform.SetParent(parent, engine::Keep::Local);
    transform.SetLocalPosition({});
    transform.SetLocalScale(Vector3::one);
    transform.SetLocalRotation(engine::Quaternion::identity);
    object->SetLayer(objectLayer());
    _targetContainer = &transform;
    return _targetContainer;
}

Ref<engine::Camera> UIModel3D::targetCamera() {
    if (!_targetCamera) SetupTargetCamera();
    return _targetCamera;
}

Ref<engine::RectTransform> UIModel3D::rectTransform() {
    if (!_rectTransform) _rectTransform = Owner().GetComponent<engine::RectTransform>();
    return _rectTransform;
}

Ref<UIModel3DImage> UIModel3D::imageComponent() {
    if (!_imageComponent) {
        _imageComponent = Owner().GetComponent<UIModel3DImage>();
        if (_imageComponent) {
            // Applied once, when the component is first found. Without that material the image
            // keeps the one it has.
            if (const Ref<engine::Material> material = ShaderManager::GetMaterial("Unlit/Premultiplied Colored")) {
                _imageComponent->SetMaterial(material);
            }
        }
    }
    return _imageComponent;
}

engine::Vector2 UIModel3D::TextureSize() {
    engine::Vector2 size;
    if (const Ref<engine::RectTransform> rect = rectTransform()) {
        size = {rect->LocalRect().width * 2, rect->LocalRect().height * 2};
    }
    // A side below a pixel, or a negative one, makes no texture.
    if (!(size.x >= 1) || !(size.y >= 1)) {
        size = {static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    }
    constexpr auto kLargest = static_cast<float>(engine::Bitmap::kMaxSide);
    return {std::min(size.x, kLargest), std::min(size.y, kLargest)};
}

Ref<Transform> UIModel3D::parentContainer() {
    // The cached root is tried first, then a search by name, and only then is a new root made. It
    // is kept across scenes, so the previews of a later scene find it again.
    if (staticStageRoot) return staticStageRoot;
    if (const Ref<SceneObject> found = SceneObject::Find(kStageRoot)) {
        staticStageRoot = &found->GetTransform();
        return staticStageRoot;
    }
    const Ref<SceneObject> root = SceneObject::Create(std::string(kStageRoot));
    root->KeepAcrossScenes();
    staticStageRoot = &root->GetTransform();
    return staticStageRoot;
}

int UIModel3D::objectLayer() {
    if (staticObjectLayer == -1) staticObjectLayer = engine::Layers::NameToLayer("Preview");
    return staticObjectLayer;
}

Ref<engine::Mesh> UIModel3D::ShadowMesh() {
    if (staticShadowMesh) return staticShadowMesh;
    // A 20 by 20 square in the xz plane, made once for all previews and tilted by InitShadow. Its
    // two triangles share the edge between corners 1 and 2 and wind the same way, so face culling
    // treats them alike.
    engine::MeshData square;
    square.positions = {{10, 0, -10}, {10, 0, 10}, {-10, 0, -10}, {-10, 0, 10}};
    square.subMeshes = {{0, 1, 2, 1, 3, 2}};
    staticShadowMesh = engine::MakeAsset<engine::Mesh>(std::move(square));
    return staticShadowMesh;
}

// Loading

void UIModel3D::LoadModel() {
    DestroyOldModel();
    // Raised before the ID is checked, so that clearing the preview also cancels a running load.
    // The image goes dark here and returns only when a model is finished, which keeps an empty
    // texture off the screen.
    ++loadNumber;
    if (const Ref<UIModel3DImage> image = imageComponent()) image->SetEnabled(false);
    if (configID <= 0) return;
    switch (modelType) {
        case UIModelType::Entourage:
            return LoadEntourage();
        case UIModelType::Artifact:
            return LoadArtifactModel();
        case UIModelType::Special:
            return LoadSpecialModel();
        case UIModelType::Monster:
            return LoadMonsterModel();
        case UIModelType::BattleArtifact:
            return LoadBattleArtifactModel();
    }
}

void UIModel3D::LoadEntourage() {
    // A mercenary without a configuration row has no model to ask for.
    if (!ConfigMng::Instance().GetEntourageRef(configID)) return;
    const Ref<PreviewEntourage> preview = PreviewEntourage::CreateDummy(std::make_shared<EntourageInfo>(configID));
    actor = preview;
    // The callback keeps this copy. If another ID is set before the build ends, loadNumber has
    // moved on, for example from 5 to 6, and the late result is ignored.
    const int load = loadNumber;
    preview->StartAsyncCreate([this, self = Ref<UIModel3D>(this), load](const Ref<PreviewEntourage>& built) {
        // self is tested first, because loadNumber is a member and must not be read once the
        // preview is gone.
        if (!self || load != loadNumber || !built) return;
        // The finishing steps wait for the combined skin. A model that was replaced meanwhile may still hand off its
        // skin before it is gone; only the current load's notice finishes the preview.
        if (SmartActorRendererCtrl* renderer = built->GetSmartRendererCtrl()) {
            renderer->OnCombineSuceess.Add([this, self, load] {
                if (self && load == loadNumber) OnCombineModelSkinSucess();
            });
        }
        OnModelLoaded(built, built->PreviewRotation(), built->PreviewPosition(), true);
    });
}

void UIModel3D::LoadArtifactModel() {
    LoadPet(false);
}

void UIModel3D::LoadBattleArtifactModel() {
    LoadPet(true);
}

void UIModel3D::LoadPet(bool battle) {
    const Ref<Pet> preview = Pet::CreateDummy(configID);
    // Set before the build is started. The battle flag changes nothing in the build itself; it
    // only selects which rotation and position are used at the end.
    preview->UpdateStar(star);
    actor = preview;
    const int load = loadNumber;
    preview->CreatePet([this, self = Ref<UIModel3D>(this), load, battle](const Ref<Pet>& built) {
        if (!self || load != loadNumber || !built) return;
        if (battle) {
            OnModelLoaded(built, built->BattlePreviewRotation(), built->BattlePreviewPosition(), false);
        } else {
            OnModelLoaded(built, built->PreviewRotation(), built->PreviewPosition(), false);
        }
    });
}

void UIModel3D::LoadSpecialModel() {
    const Ref<PreviewSpecialModel> preview = PreviewSpecialModel::Create(configID);
    actor = preview;
    const int load = loadNumber;
    preview->StartAsyncCreate([this, self = Ref<UIModel3D>(this), load](const Ref<PreviewSpecialModel>& built) {
        if (!self || load != loadNumber || !built) return;
        OnModelLoaded(built, built->PreviewRotation(), built->PreviewPosition(), false);
    });
}

void UIModel3D::LoadMonsterModel() {
    const auto row = ConfigMng::Instance().GetMonsterRef(configID);
    // An unknown monster leaves the stage empty and the image off.
    if (!row) return;
    const Ref<PreviewMob> preview = PreviewMob::CreateDummy(std::make_shared<MonsterInfo>(row));
    actor = preview;
    const int load = loadNumber;
    preview->StartAsyncCreate([this, self = Ref<UIModel3D>(this), load](const Ref<PreviewMob>& built) {
        if (!self || load != loadNumber || !built) return;
        OnModelLoaded(built, built->PreviewRotation(), built->PreviewPosition(), false);
    });
}

void UIModel3D::OnModelLoaded(const Ref<Actor>& loaded, Vector3 rotation, Vector3 position, bool waitForCombine) {
    _TargetRotation = rotation;
    // Must come before Prepare, since the container and the camera are made only when there is a
    // model.
    _ObjectPrefab = &loaded->GetTransform();
    Prepare();
    UpdateTargetCameraPositioningEtc();
    // The model's own position and the configured offset add up: (0, -1, 2) with an offset of (0,
    // 0.5, 0) puts the target container at (0, -0.5, 2).
    if (const Ref<Transform> target = targetContainer()) target->SetLocalPosition(position + pos_offset);
    if (!waitForCombine) OnCombineModelSkinSucess();
}

void UIModel3D::OnCombineModelSkinSucess() {
    // Comes first because its first run ends by switching the image off; after the
    // SetEnabled(true) below it would hide the finished model. The model is also parented and
    // given its layer before its animation starts and the image appears.
    Init();
    UpdateTargetPositioningAndScale();
    Prepare();
    UpdateTargetCameraPositioningEtc();
    InitAnimation();
    InitFXCtrl();
    if (const Ref<UIModel3DImage> image = imageComponent()) image->SetEnabled(true);
    InitShadow();
}

void UIModel3D::Init() {
    if (isInit) return;
    isInit = true;
    const Ref<IEventTigger> trigger = IEventTigger::Get(&Owner());
    trigger->OnClickCallBack = IEventTigger::ClickCallBack::Handler(this, &UIModel3D::OnClick);
    trigger->OnDragCallBack = IEventTigger::DragCallBack::Handler(this, &UIModel3D::OnDrag);
    trigger->OnPressCallBack = IEventTigger::PressCallBack::Handler(this, &UIModel3D::OnPress);
    const Ref<UIModel3DImage> image = imageComponent();
    // The picture takes no pointer hits; a UIClickBox below the owner does. One that is already
    // there is kept, and its own rect then decides the area. Otherwise a child is made whose
    // anchors run from 0 to 1 with zero offsets, so it follows the size of the preview.
    if (image) image->SetRaycastTarget(false);
    if (!Owner().GetComponentInChildren<UIClickBox>()) {
        const Ref<SceneObject> box = SceneObject::Create("clickbox");
        const Ref<engine::RectTransform> rect = box->AddComponent<engine::RectTransform>();
        rect->SetParent(&Owner().GetTransform(), engine::Keep::Local);
        rect->SetLocalScale(Vector3::one);
        rect->SetLocalRotation(engine::Quaternion::identity);
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetOffsetMin({0, 0});
        rect->SetOffsetMax({0, 0});
        box->AddComponent<UIClickBox>()->SetRaycastTarget(true);
    }
    if (image) image->SetEnabled(false);
}

// Animation

Ref<engine::AnimationClip> UIModel3D::ClipOf(const std::string& animName) const {
    // Null both while there is no player and when the player has no such clip, so callers need
    // just one test.
    return anim ? anim->Clip(animName) : nullptr;
}

void UIModel3D::InitAnimation() {
    if (!anim && _ObjectPrefab) {
        // The model's root is preferred, then its children. A model without any player leaves the
        // waiting requests where they are.
        anim = _ObjectPrefab->Owner().GetComponent<engine::ClipPlayer>();
        if (!anim) anim = _ObjectPrefab->Owner().GetComponentInChildren<engine::ClipPlayer>();
    }
    if (!anim) return;
    // Sits on the player's object and passes the key of a clip event to AnimationEventCall. It is
    // in place before any event is added or clip started.
    Ref<AnimationEventCallHelper> relay = anim->Owner().AddComponent<AnimationEventCallHelper>();
    relay->animationEventCall = engine::Callback<void(const std::string&)>(this, &UIModel3D::AnimationEventCall);
    if (animEventParams && !animEventParams->empty()) {
        // anim is set by now, so AddAnimEvent binds these requests instead of queueing them again.
        // Those for clips that this model does not have are dropped.
        const std::vector<AnimEventParam> pending = std::move(*animEventParams);
        animEventParams->clear();
        for (const AnimEventParam& request : pending)
            AddAnimEvent(request.animName, request.frame, request.call, request.once);
    }
    // The name that PlayAnim stored during the load. Its blend time was not stored, so the clip
    // simply starts.
    if (ClipOf(curAnimName)) anim->Play(curAnimName);
    if (!queueAnimName.empty()) {
        if (ClipOf(queueAnimName)) anim->CrossFadeQueued(queueAnimName, kPendingQueueFade);
        queueAnimName.clear();
    }
}

void UIModel3D::PlayAnim(const std::string& animName, float blendTime, bool reset) {
    if (!anim) {
        // Only the latest request survives the load, and an empty name withdraws it.
        curAnimName = animName;
        return;
    }
    if (animName.empty()) {
        // An empty name asks for the default clip, and gets it only when nothing is playing and
        // the player is set to play by itself.
        if (!anim->IsPlaying() && anim->PlaysAutomatically()) anim->Play();
        return;
    }
    queueAnimName.clear();
    if (reset || !anim->IsPlaying()) {
        // The clip is looked up before Stop, so an unknown name leaves the player as it was.
        const Ref<engine::AnimationClip> clip = ClipOf(animName);
        if (!clip) return;
        fadeLength = blendTime;
        curAnimName = animName;
        // Stopping first makes a reset start the clip from its beginning, even when that same clip
        // was playing.
        anim->Stop();
        anim->SetDefaultClip(clip);
        anim->CrossFade(animName, blendTime);
        return;
    }
    // Without a reset, asking again for the current clip must not restart it, so callers may
    // repeat the request freely.
    if (animName == curAnimName) return;
    const Ref<engine::AnimationClip> clip = ClipOf(animName);
    if (!clip) return;
    fadeLength = blendTime;
    curAnimName = animName;
    anim->SetDefaultClip(clip);
    anim->CrossFade(animName, blendTime);
}

void UIModel3D::PlayAnimQueue(const std::string& animName, float blendTime) {
    if (!anim) {
        // There is one waiting place: a second name queued during the load replaces the first.
        queueAnimName = animName;
        return;
    }
    if (ClipOf(animName)) anim->CrossFadeQueued(animName, blendTime);
}

bool UIModel3D::IsAnimPlaying(const std::string& animName) const {
    if (!anim) return false;
    return animName.empty() ? anim->IsPlaying() : anim->IsPlaying(animName);
}

std::string UIModel3D::EventKey(const std::string& animName, float time) {
    // "attack" at 0.4 seconds gives "attack^0.4". Adding and removing must arrive at the same
    // text, so both take the time from GetAnimEventTime.
    return fmt::format("{}^{:.7g}", animName, time);
}

float UIModel3D::GetAnimEventTime(const engine::AnimationClip& clip, std::int32_t frame) const {
    // Frame 12 at 30 frames a second falls at 0.4 s. The event must come before the closing blend:
    // in a clip of 1 s with a fadeLength of 0.3, frame 27 moves from 0.9 to 0.7. The limit follows
    // the blend time of the latest PlayAnim, and a fade longer than the clip gives a negative
    // time, which AddAnimEvent refuses.
    const float rate = clip.FrameRate() != 0 ? clip.FrameRate() : 30;
    float time = static_cast<float>(frame) / rate;
    if (time > clip.Length() - fadeLength) time = clip.Length() - fadeLength;
    return time;
}

bool UIModel3D::AddAnimEvent(const std::string& animName, std::int32_t frame, engine::Action playEnd, bool once) {
    if (!playEnd) return false;
    if (!anim) {
        if (!animEventParams) animEventParams.emplace();
        animEventParams->push_back({animName, frame, std::move(playEnd), once});
        // False here means queued, not refused; true is returned only for an event that is bound
        // to a clip.
        return false;
    }
    const Ref<engine::AnimationClip> clip = ClipOf(animName);
    if (!clip) return false;
    const float time = GetAnimEventTime(*clip, frame);
    if (time < 0) return false;
    const std::string key = EventKey(animName, time);
    if (!animationEvents) animationEvents.emplace();
    // Frames that were moved back to the same limit share one key, and so one entry.
    animationEvents->Set(key, {std::move(playEnd), once});
    // RemoveAnimEvent clears the table but leaves the event in the clip, so an earlier one may
    // still be there. A second at the same time would run the call twice. The exact comparison
    // works because the same frame and fade compute the same float.
    for (const engine::ClipEvent& event : clip->Events()) {
        if (event.time == time && event.function == kClipEventFunction) return true;
    }
    clip->AddEvent({time, std::string(kClipEventFunction), key});
    return true;
}

void UIModel3D::RemoveAnimEvent(const std::string& animName, std::int32_t frame) {
    if (animName.empty()) return;
    if (animationEvents) {
        if (const Ref<engine::AnimationClip> clip = ClipOf(animName)) {
            if (frame == -1) {
                // The "^" ends the name, so "attack" matches "attack^0.4" but not "attack2^0.4".
                // The keys are gathered first, because removing entries would disturb the walk
                // over the table.
                const std::string part = animName + "^";
                std::vector<std::string> gone;
                // Only keys that begin with the name: "attack" leaves the events of "skill_attack" alone.
                for (const auto& [key, event] : *animationEvents) {
                    if (key.starts_with(part)) gone.push_back(key);
                }
                for (const std::string& key : gone) animationEvents->Remove(key);
            } else {
                animationEvents->Remove(EventKey(animName, GetAnimEventTime(*clip, frame)));
            }
        }
    }
    if (animEventParams) {
        // Runs backward, so an erase shifts only entries that have already been visited.
        for (std::size_t i = animEventParams->size(); i-- > 0;) {
            const AnimEventParam& request = (*animEventParams)[i];
            if (request.frame == frame && request.animName == animName) {
                animEventParams->erase(animEventParams->begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
}

void UIModel3D::AnimationEventCall(const std::string& key) {
    if (!animationEvents) return;
    const AnimEvent* found = animationEvents->Find(key);
    // A clip still fires events whose entry has been removed; they end here.
    if (!found) return;
    // A copy, because the call may remove its own entry or load another model, which clears the
    // table.
    const AnimEvent event = *found;
    // A one-time event goes after its call, also when the call raises, so that it never fires twice.
    struct RemoveOnce {
        UIModel3D& preview;
        const std::string& key;
        bool once;
        ~RemoveOnce() {
            if (once && preview.animationEvents) preview.animationEvents->Remove(key);
        }
    } removeAfter{*this, key, event.once};
    if (event.call) event.call();
}

// Bone effects

void UIModel3D::PlayBoneEffect(const std::string& _boneName, const std::string& _effectName, float _scale) {
    if (fxCtrl) {
        fxCtrl->SetBoneEffect(_boneName, _effectName, _scale);
        return;
    }
    // Waits for InitFXCtrl. Unlike the animation name, every request is kept, in the order it was
    // made.
    if (!boneEffectParams) boneEffectParams.emplace();
    boneEffectParams->push_back({_boneName, _effectName, _scale});
}

void UIModel3D::InitFXCtrl() {
    if (!fxCtrl && _ObjectPrefab) {
        fxCtrl = _ObjectPrefab->Owner().GetComponent<FXCtrl>();
        if (!fxCtrl) fxCtrl = _ObjectPrefab->Owner().GetComponentInChildren<FXCtrl>();
    }
    if (!boneEffectParams) return;
    // Emptied even when the model has no FXCtrl, so effects asked for during the load are then
    // dropped.
    const std::vector<BoneEffectParam> pending = std::move(*boneEffectParams);
    boneEffectParams->clear();
    if (fxCtrl) {
        for (const BoneEffectParam& request : pending)
            PlayBoneEffect(request._boneName, request._effectName, request._scale);
    }
}

// Input

void UIModel3D::OnDrag(const Ref<SceneObject>& /*obj*/, float posx, float /*posy*/) {
    if (!DragRotate || lockMouseEvent || !_ObjectPrefab) return;
    // 0 stands for "no earlier position", so the first drag event only records where the pointer
    // is. From 300 to 290 the distance is 10, which turns the model by 10 degrees and adds 10 to
    // dragX. The travel is summed without sign: 15 pixels out and 15 back make 30, which is too
    // far for a click.
    if (lastX != 0) {
        const float distance = lastX - posx;
        dragX += std::abs(distance);
        TargetRotation(_TargetRotation + Vector3{0, distance, 0});
    }
    lastX = posx;
}

void UIModel3D::OnPress(const Ref<SceneObject>& /*obj*/, bool press) {
    if (lockMouseEvent) return;
    // A drag that ended outside the preview brought no click to reset it, so every press starts afresh.
    if (press) {
        dragX = 0;
    } else {
        // Without this the next drag would measure from the old position and the model would jump.
        // dragX is left alone at the release, since OnClick still has to read it.
        lastX = 0;
    }
}

void UIModel3D::OnClick(const Ref<SceneObject>& /*obj*/) {
    if (lockMouseEvent) return;
    // Without a model a click is not reported, but the travel is still reset below.
    if (_ObjectPrefab && std::abs(dragX) < kClickDragLimit && onClickCallBack) onClickCallBack(&Owner());
    dragX = 0;
    lastX = 0;
}
