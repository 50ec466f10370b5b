/*
 * Both components collect callbacks in an event and run them when their object is released;
 * ObjectHelper can also run them earlier through `Destroy`, after which the release finds only
 * what was added since.
 */
#include "assets/object_helper.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

void ObjectHelper::Describe(engine::Fields<ObjectHelper>& fields) {
    fields.Add("sign", &ObjectHelper::sign).Add("isClone", &ObjectHelper::isClone);
}

engine::Ref<ObjectHelper> ObjectHelper::Get(const engine::Ref<engine::SceneObject>& obj) {
    return obj ? obj->GetOrAddComponent<ObjectHelper>() : nullptr;
}

void ObjectHelper::CallOnce() {
    // The event is emptied before the calls, so a callback that leads back here does not run the
    // same list twice.
    const auto callBacks = std::move(destroyCallBack);
    destroyCallBack.Clear();
    callBacks();
}

void ObjectHelper::Destroy(bool DestroyChild) {
    CallOnce();
    if (!DestroyChild) return;
    for (const auto& helper : Owner().GetComponentsInChildren<ObjectHelper>(engine::Inactive::Include)) {
        // The search can return this helper too, whose callbacks ran above.
        if (helper != this) helper->CallOnce();
    }
}

engine::Ref<ObjectDestroyNotify> ObjectDestroyNotify::Get(const engine::Ref<engine::SceneObject>& obj) {
    return obj ? obj->GetOrAddComponent<ObjectDestroyNotify>() : nullptr;
}

void ObjectDestroyNotify::OnRelease() {
    const auto callBacks = std::move(destroyCallBack);
    destroyCallBack.Clear();
    callBacks();
}

MIREL_REGISTER(ObjectHelper);
MIREL_REGISTER(ObjectDestroyNotify);
