#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/scenes.h"

/// The base of a component T of which one lives in the scene: the one that was created last.
template <class T>
class ComponentSingleton : public engine::Behaviour {
public:
    /// Searches the scene when the known one is gone, but never makes one.
    static engine::Ref<T> Instance() {
        if (!instance) {
            const auto found = engine::FindComponents<T>();
            if (!found.empty()) instance = found.front();
        }
        return instance;
    }

protected:
    // These two stand in for the create and the destroy hook; OnStart is the engine's own.
    virtual void OnAwake() {}
    virtual void OnOnDestroy() {}

private:
    void OnCreate() final {
        instance = static_cast<T*>(this);
        OnAwake();
    }

    void OnDestroy() final { OnOnDestroy(); }

    static inline engine::Ref<T> instance;
};
