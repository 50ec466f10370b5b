#pragma once

#include <set>

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"

/// The ids of the UI objects that are marked for a guide, and whom to tell when such an object comes or goes. Each
/// kind of guide keeps one for the whole run.
class GuideRegistry {
public:
    using AddCallBack = engine::Callback<void(int, engine::Ref<engine::SceneObject>)>;
    using RemoveCallBack = engine::Callback<void(int)>;

    /// Registers an id, 0 excepted, and announces it when it is new or when `announceAgain` holds.
    void Register(int id, const engine::Ref<engine::SceneObject>& object, bool announceAgain);
    /// Forgets a registered id and announces its removal; an id that is not registered changes nothing.
    void Unregister(int id);

    AddCallBack onInstanceAdd;
    RemoveCallBack onInstanceRemove;
    std::set<int> instanceIDs;
};

/// Marks a UI object as a target of the tutorial. Its id is registered a frame after the object is enabled, so that an
/// id given right after the component was added is seen, and it is forgotten when the object is disabled.
class GuideInstance : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GuideInstance>& fields);

    /// Adds the component when the object has none. Throws for a null object.
    static engine::Ref<GuideInstance> Add(const engine::Ref<engine::SceneObject>& obj, int id);

    static inline GuideRegistry registry;

    /// 0 means untagged.
    int instanceID = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    engine::Routine RegisterLater();
};

/// The same for the tips guide, with a registry of its own: every enabling is announced, and the id is forgotten only
/// when the object is destroyed.
class TipsGuideInstance : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TipsGuideInstance>& fields);

    static engine::Ref<TipsGuideInstance> Add(const engine::Ref<engine::SceneObject>& obj, int id);

    static inline GuideRegistry registry;

    int instanceID = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    engine::Routine RegisterLater();
};
