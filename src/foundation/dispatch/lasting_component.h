#pragma once

#include <string>

#include "engine/core/component.h"

/// Gives `instance`. When it is empty, it first gets a new component on an object that survives scene loads.
template <class T>
const engine::Ref<T>& EnsureLastingComponent(engine::Ref<T>& instance, const char* objectName) {
    if (!instance) {
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create(objectName);
        holder->KeepAcrossScenes();
        instance = holder->AddComponent<T>();
    }
    return instance;
}
