#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/math/vector.h"
#include "ui/ui_object.h"

namespace engine {
class RectTransform;
}
class IPrefab;
class UIDepth;

/// Shows an effect package inside a panel: under its own object, sorted above the panel's canvas, scaled from a design
/// size to the element's, clipped to the nearest UI mask through "_ClipRect" and hidden while outside it, and ended
/// after a show time with a destroy and then a finish callback.
class UIEffect : public UIObject {
public:
    static void Describe(engine::Fields<UIEffect>& fields);

    /// Always adds another component. `obj` may be a component, for its object.
    static engine::Ref<UIEffect> AddEffect(const engine::Ref<engine::SceneObject>& obj, const std::string& path,
                                           float showTime, bool clip, float width, float height, int order);
    static engine::Ref<UIEffect> AddEffect(const engine::Ref<engine::Component>& obj, const std::string& path,
                                           float showTime, bool clip, float width, float height, int order);
    /// The UIDepth on the transform or its nearest ancestor.
    static engine::Ref<UIDepth> GetUIDepth(const engine::Transform* trans);

    /// The current path changes nothing, whatever the other arguments say; another replaces the instance.
    void SetEffectInfo(const std::string& path, float showTime, bool clip, float width, float height);
    void AddDepth(int offsetsortingOrder);
    /// Sorts every renderer of the instance at the panel canvas's order plus `orderOffset`.
    void ReflushOrder();
    void SetPosition(float posX, float posY);
    /// Ends the instance and removes the component now; the destroy callback runs once, the finish callback never.
    void Destroy();
    /// Restarts the show time and the particles.
    void RePlay();
    void SetDestroyCallback(engine::Action action) { destroyCallback = std::move(action); }
    void SetPlayFinishCallback(engine::Action action) { finishCallback = std::move(action); }
    /// Parked with its panel: removed without a destroy callback.
    void OnUiCache() override;

    const std::shared_ptr<IPrefab>& Instance() const { return effect; }

    /// Switching off destroys the instance; otherwise it is only deactivated.
    bool autoDestroy = true;
    float beginShowTime = std::numeric_limits<float>::max();
    bool clip = false;
    engine::Action destroyCallback;
    engine::Action finishCallback;
    std::shared_ptr<IPrefab> effect;
    float effectHeight = 0;
    std::string effectPath;
    float effectWidth = 0;
    bool inited = false;
    engine::Ref<engine::RectTransform> mask;
    engine::Vector3 oldMaskPos{};
    engine::Vector2 oldMaskSize{};
    int orderOffset = 1;
    engine::Ref<engine::RectTransform> parent;
    float showTimeLength = 0;
    engine::Vector3 vPos{};
    engine::Vector3 vScale{1, 1, 1};

private:
    void OnEnable() override { UpdateActive(); }
    void OnDisable() override;
    void OnLateUpdate() override;
    /// Also for an effect whose object was never shown, so that its destroy callback still comes.
    void OnRelease() override;

    void UpdateActive();
    /// Finds the mask, once.
    void Init();
    void LoadEffectCallBack();
    void UpdateRect();
    void UpdatePosAndScale();
    void UpdateClip(bool active);
    void ForgetInstance();
    bool HasInstance() const;

    /// Whether "_ClipRect" went out for `oldMaskPos` and `oldMaskSize`; zero is a real position.
    bool clipSent = false;
    std::optional<engine::Vector2> lastSize;
    bool destroying = false;
};

/// Adds a UIEffect from its template settings before its first frame, after an optional delay, and again each time its
/// panel is reused.
class AutoLoadUIEffect : public UIObject {
public:
    static void Describe(engine::Fields<AutoLoadUIEffect>& fields);

    /// Adds nothing while the effect that it added last still exists.
    void LoadEffect();
    void OnUiReuse() override;

    /// Relative to "uires/effect/", with or without ".pakx".
    std::string effectPath;
    float showTimeLength = 0;
    engine::Vector2 effectSize{};
    bool clip = false;
    int orderOffset = 1;
    bool reloadOnEnable = true;
    float delay = 0;

private:
    void OnStart() override { Schedule(); }
    void Schedule();

    engine::Ref<UIEffect> added;
};

/// Flies its object to a local position, faster and faster, then calls back and destroys the object a frame later.
class UIEffectFly : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UIEffectFly>& fields);

    engine::Vector3 destLocalPos{1, 1, 1};
    engine::Action completeAction;
    float speed = 300;
    float acceleratedSpeed = 3000;
    engine::Vector3 sourcePos{1, 1, 1};
    float usedTime = 0;
    float allDistance = 0;
    engine::Vector3 normalDirectVector{1, 1, 1};
    bool needDestroy = false;

private:
    void OnStart() override;
    void OnUpdate() override;
};
