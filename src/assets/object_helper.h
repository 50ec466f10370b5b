#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"

/// Calls back once when its object is destroyed, whether or not it was ever active, and marks the clones that the
/// scripts made.
class ObjectHelper : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ObjectHelper>& fields);

    /// The object's helper, added when it has none.
    static engine::Ref<ObjectHelper> Get(const engine::Ref<engine::SceneObject>& obj);

    void AddDestroyCallBack(engine::Action callBack) { destroyCallBack.Add(std::move(callBack)); }
    void RmoveDestroyCallBack(const engine::Action& callBack) { destroyCallBack.Remove(callBack); }
    /// Calls the callbacks as if the object went, and with `DestroyChild` those of the helpers below it; destroys
    /// nothing.
    void Destroy(bool DestroyChild);

    std::string sign;
    bool isClone = false;

private:
    void OnRelease() override { CallOnce(); }
    void CallOnce();

    engine::Event<> destroyCallBack;
};

/// Calls back once when its object is destroyed, whether or not it was ever active.
class ObjectDestroyNotify : public engine::Behaviour {
public:
    static engine::Ref<ObjectDestroyNotify> Get(const engine::Ref<engine::SceneObject>& obj);

    void AddDestroyCallBack(engine::Action callBack) { destroyCallBack.Add(std::move(callBack)); }
    void RmoveDestroyCallBack(const engine::Action& callBack) { destroyCallBack.Remove(callBack); }

private:
    void OnRelease() override;

    engine::Event<> destroyCallBack;
};
