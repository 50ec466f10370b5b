#pragma once

#include "engine/core/scene_object.h"

namespace engine {

/// A part of a scene object. Derive from Behaviour for one that can be switched and gets the hooks of the frame.
/// A constructor only initialises members: the component belongs to no object yet.
class Component : public Object {
public:
    SceneObject& Owner() const { return *ownerObject; }
    Transform& GetTransform() const { return ownerObject->GetTransform(); }

    /// A component bears the name of its object.
    const std::string& Name() const final { return ownerObject->Name(); }
    void SetName(std::string value) final { ownerObject->SetName(std::move(value)); }

    template <class T>
    Found<T> GetComponent() const {
        return ownerObject->GetComponent<T>();
    }
    template <class T>
    Found<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return ownerObject->GetComponentInChildren<T>(inactive);
    }
    template <class T>
    Found<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return ownerObject->GetComponentInParent<T>(inactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return ownerObject->GetComponents<T>();
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return ownerObject->GetComponentsInChildren<T>(inactive);
    }

protected:
    // Notices for the engine's own components. Unlike hooks they also come on inactive objects and templates.

    /// The component has joined its object, its stored fields are set, and the whole loaded or copied tree exists.
    virtual void OnAttached() {}
    /// The object or one of its ancestors has another parent.
    virtual void OnParentChanged() {}
    /// The object's children, or their order, have changed.
    virtual void OnChildrenChanged() {}
    virtual void OnLayerChanged() {}

    /// Whether its destruction has begun.
    bool IsDying() const { return beingDestroyed; }

private:
    friend class SceneObject;
    friend class Transform;
    friend class TreeCopier;

    /// Runs whichever of the create, enable and disable hooks are due.
    virtual void SyncActivity() {}
    /// Runs the destroy hook if it is due.
    virtual void Retire() {}
    /// Copies what is stored without being described.
    virtual void CopyBuiltInFields(const Component&) {}

    void Dispose() override;
    Object* CountedOwner() final;

    SceneObject* ownerObject = nullptr;
    bool beingDestroyed = false;
};

/// Copies the component's object and gives the copy's own component.
Ref<Component> InstantiateComponent(const Component& source, const Ref<Transform>& parent);

template <std::derived_from<Component> T>
Ref<T> Instantiate(const T& source, const Ref<Transform>& parent = {}) {
    return InstantiateComponent(source, parent).template As<T>();
}

}  // namespace engine
