#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {

template <class T>
class Fields;

/// What scene objects, components and assets have in common: an identity, a name, and an end that Refs can see.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    /// Unique for the run, and never 0.
    int InstanceId() const { return handle->id; }
    /// A destroyed object's memory stays valid until the frame is over, so a method may outlive its object.
    bool IsDestroyed() const { return handle->object != this; }

    virtual const std::string& Name() const = 0;
    virtual void SetName(std::string name) = 0;

protected:
    Object();

    /// Empties every Ref to this object and hands its memory to the end of the frame.
    void Bury();
    /// Takes the place of `other`: its Refs now lead here, and it counts as destroyed.
    void Succeed(Object& other);

    /// Ties the object's life to the Refs made from now on; the present ones come from inside its own template.
    void CountRefs();
    bool IsReferenced() const { return handle->refs > handle->ownRefs; }

private:
    friend class Lifetimes;
    friend detail::Handle* detail::HandleOf(const Object*) noexcept;

    /// Runs what hooks there are and ends in Bury(). May be entered again from those hooks.
    virtual void Dispose() = 0;
    /// For a counted object: the one that ends when nothing refers to it any more.
    virtual Object* CountedOwner() { return nullptr; }
    virtual bool IsUnused() const { return !IsReferenced(); }

    detail::Handle* handle;
    Object* previous = nullptr;
    Object* next = nullptr;
    bool suspected = false;
};

/// Destroys a component, an asset, or a scene object with its tree: at the end of this frame, or of the first one
/// after `delay` game seconds. Destroying nothing, or something twice, is harmless.
void Destroy(const Ref<Object>& object, float delay = 0);
/// The same at once; the hooks run inside this call.
void DestroyNow(const Ref<Object>& object);

/// Every object that is not destroyed, oldest first; inactive ones, templates and assets included. It is slow.
std::vector<Object*> AllObjects();

template <class T>
std::vector<Ref<T>> AllObjectsOf() {
    std::vector<Ref<T>> found;
    for (Object* object : AllObjects()) {
        if (auto* match = dynamic_cast<T*>(object)) found.emplace_back(match);
    }
    return found;
}

}  // namespace engine
