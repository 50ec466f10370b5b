#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"
#include "ui/i_event_tigger.h"
#include "ui/ui_object.h"

namespace engine {
class AnimationClip;
class Camera;
class ClipPlayer;
class Material;
class Mesh;
class RectTransform;
class RenderTexture;
class Transform;
}  // namespace engine

class Actor;
class FXCtrl;
class UIModel3DImage;

/// The kind of model that a preview shows.
enum class UIModelType : std::int32_t {
    Entourage = 0,
    Artifact = 1,
    Special = 2,
    Monster = 3,
    BattleArtifact = 4,
};

/// One 3D model shown inside a panel. The model stands on the render layer "Preview" in a container of its own on the
/// preview stage, 250 units from the next, where a camera that sees only the preview layers draws it into a render
/// texture that the preview's image shows. The scripts choose the kind and the configuration id, play and queue clips,
/// hang callbacks on frames and effects on bones; a drag turns the model and a click is reported. What they ask for
/// before the model has arrived is kept and done when it is ready.
class UIModel3D : public UIObject {
public:
    static void Describe(engine::Fields<UIModel3D>& fields);

    struct AnimEvent {
        engine::Action call;
        bool once = false;
    };
    struct AnimEventParam {
        std::string animName;
        std::int32_t frame = 0;
        engine::Action call;
        bool once = false;
    };
    struct BoneEffectParam {
        std::string _boneName;
        std::string _effectName;
        float _scale = 1;
    };

    // What the scripts reach.

    std::int32_t ConfigID() const { return configID; }
    /// Stores the id and loads, also when it is unchanged.
    void ConfigID(std::int32_t value);
    /// Takes effect at the next load.
    void ModelType(std::int32_t value) { modelType = static_cast<UIModelType>(value); }
    std::int32_t Star() const { return star; }
    void Star(std::int32_t value) { star = value; }
    void PlayAnim(const std::string& animName, float blendTime, bool reset);
    void PlayAnimQueue(const std::string& animName, float blendTime);
    /// With an empty name, whether any clip plays.
    bool IsAnimPlaying(const std::string& animName) const;
    bool AddAnimEvent(const std::string& animName, std::int32_t frame, engine::Action playEnd, bool once);
    /// Frame -1 removes every event of the name.
    void RemoveAnimEvent(const std::string& animName, std::int32_t frame);
    void PlayBoneEffect(const std::string& _boneName, const std::string& _effectName, float _scale = 1);
    /// Releases the model and loads none.
    void Destroy();
    void SetMouseEventLock(bool locked) { lockMouseEvent = locked; }

    // The stage.

    const engine::Ref<engine::Transform>& ObjectPrefab() const { return _ObjectPrefab; }
    /// Stores the model root, then Prepare and UpdateTargetCameraPositioningEtc.
    void ObjectPrefab(const engine::Ref<engine::Transform>& value);
    engine::Vector3 TargetRotation() const { return _TargetRotation; }
    /// Normalised to [0, 360), and applied to the model when there is one.
    void TargetRotation(engine::Vector3 value);
    void HardUpdateDisplay();
    void UpdateDisplay();
    void Prepare();
    void SetupTargetCamera();
    void UpdateTargetCameraPositioningEtc();
    void UpdateTargetPositioningAndScale();
    void InitShadow();
    static void SetLayerRecursively(engine::Transform& transform, int layer);
    void DestroyOldModel();
    void Cleanup();
    void OnUiCache() override;

    engine::Ref<engine::RenderTexture> renderTexture();
    engine::Ref<engine::Transform> container();
    engine::Ref<engine::Transform> targetContainer();
    engine::Ref<engine::Camera> targetCamera();
    engine::Ref<engine::RectTransform> rectTransform();
    engine::Ref<UIModel3DImage> imageComponent();
    /// Twice the rectangle, or the screen when either side would be below a pixel; at most the largest texture.
    engine::Vector2 TextureSize();
    static engine::Ref<engine::Transform> parentContainer();
    static int objectLayer();
    static engine::Ref<engine::Mesh> ShadowMesh();

    // Loading, animation and input.

    void LoadModel();
    void OnCombineModelSkinSucess();
    void Init();
    void InitAnimation();
    void InitFXCtrl();
    float GetAnimEventTime(const engine::AnimationClip& clip, std::int32_t frame) const;
    void AnimationEventCall(const std::string& key);
    void OnClick(const engine::Ref<engine::SceneObject>& obj);
    void OnDrag(const engine::Ref<engine::SceneObject>& obj, float posx, float posy);
    void OnPress(const engine::Ref<engine::SceneObject>& obj, bool press);
    /// The key of an event: the clip's name, "^" and the time with up to 7 significant digits.
    static std::string EventKey(const std::string& animName, float time);

    UIModelType modelType = UIModelType::Entourage;
    std::int32_t configID = -1;
    std::int32_t star = -1;
    engine::Vector3 pos_offset;
    engine::Ref<Actor> actor;
    engine::Ref<FXCtrl> fxCtrl;
    std::optional<std::vector<BoneEffectParam>> boneEffectParams;
    engine::Ref<engine::ClipPlayer> anim;
    std::string curAnimName;
    std::string queueAnimName;
    float fadeLength = 0.1f;
    std::optional<OrderedMap<std::string, AnimEvent>> animationEvents;
    std::optional<std::vector<AnimEventParam>> animEventParams;
    bool DragRotate = true;
    float dragX = 0;
    float lastX = 0;
    bool lockMouseEvent = false;
    IEventTigger::ClickCallBack onClickCallBack;
    bool show_shadow = false;
    engine::Ref<engine::Camera> shadowCamera;
    engine::Ref<engine::SceneObject> shadowReceive;
    engine::Ref<engine::Material> shadowReceiveMat;
    engine::Ref<engine::RenderTexture> shadowRT;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    /// A loaded preview actor: places it, and finishes now or when its skin has been combined.
    void OnModelLoaded(const engine::Ref<Actor>& loaded, engine::Vector3 rotation, engine::Vector3 position,
                       bool waitForCombine);
    void LoadEntourage();
    void LoadArtifactModel();
    void LoadSpecialModel();
    void LoadMonsterModel();
    void LoadBattleArtifactModel();
    /// Destroys the model and the preview actor and forgets every pending request; `all` also drops the click callback.
    void ForgetModel(bool all);
    void ForgetShadow();
    /// The clip of that name on the model's player, or null.
    engine::Ref<engine::AnimationClip> ClipOf(const std::string& animName) const;

    engine::Ref<engine::Transform> _ObjectPrefab;
    engine::Vector3 _TargetRotation;
    bool isInit = false;
    engine::Ref<engine::RectTransform> _rectTransform;
    engine::Ref<UIModel3DImage> _imageComponent;
    engine::Ref<engine::RenderTexture> _renderTexture;
    engine::Ref<engine::Transform> _container;
    engine::Ref<engine::Transform> _targetContainer;
    engine::Ref<engine::Camera> _targetCamera;
    /// Counts the loads, so that a model that arrives for an earlier one is dropped.
    int loadNumber = 0;
};
