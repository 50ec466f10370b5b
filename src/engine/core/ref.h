#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

class Object;

/// Thrown when an empty Ref is used.
class NullReference : public std::logic_error {
public:
    NullReference() : std::logic_error("use of an empty or destroyed reference") {}
};

namespace detail {

/// What the Refs to one object share. It outlives the object for as long as they do.
struct Handle {
    /// Null once the object is destroyed.
    Object* object = nullptr;
    std::uint32_t refs = 0;
    /// The references that a template holds to its own parts; they do not keep it alive.
    std::uint32_t ownRefs = 0;
    int id = 0;
    /// Whether the object's memory still points here.
    bool attached = true;
    /// Whether the object ends when nothing refers to it.
    bool counted = false;
};

Handle* HandleOf(const Object* object) noexcept;
void OnUnreferenced(Handle* handle) noexcept;
[[noreturn]] void ThrowNullReference();

}  // namespace detail

/// A reference to a scene object, a component or an asset; for the main thread.
///
/// It reads as empty once its object is destroyed, and using it then throws NullReference. It keeps an asset or a
/// template alive, but never an object in a scene. Two Refs are equal when they were made from the same object, so a
/// Ref stays a valid map key after the destruction. T may be incomplete until the Ref is dereferenced.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : Ref(detail::HandleOf(object), Shared{}) {}
    Ref(const Ref& other) : Ref(other.handle, Shared{}) {}
    Ref(Ref&& other) noexcept : handle(std::exchange(other.handle, nullptr)) {}

    template <class U>
    requires(!std::same_as<U, T> && std::convertible_to<U*, T*>) Ref(const Ref<U>& other)
        : Ref(other.handle, Shared{}) {}

    ~Ref() {
        if (handle && --handle->refs <= handle->ownRefs) detail::OnUnreferenced(handle);
    }

    Ref& operator=(Ref other) noexcept {
        std::swap(handle, other.handle);
        return *this;
    }

    explicit operator bool() const { return handle && handle->object; }

    /// Null when empty. The pointer stays valid until the frame is over, whatever happens to the object.
    T* Get() const { return handle ? static_cast<T*>(handle->object) : nullptr; }

    T* operator->() const {
        if (!*this) detail::ThrowNullReference();
        return static_cast<T*>(handle->object);
    }
    T& operator*() const { return *operator->(); }

    /// Empty when the object is no U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Get());
    }

    /// The object's instance id, also after its destruction; 0 for a Ref that never had an object.
    int Id() const { return handle ? handle->id : 0; }

    bool operator==(std::nullptr_t) const { return !*this; }
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return handle == other.handle;
    }
    bool operator==(const Object* object) const { return object ? handle == detail::HandleOf(object) : !*this; }
    bool operator<(const Ref& other) const { return Id() < other.Id(); }

private:
    template <class>
    friend class Ref;
    struct Shared {};

    Ref(detail::Handle* shared, Shared) : handle(shared) {
        if (handle) ++handle->refs;
    }

    detail::Handle* handle = nullptr;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& ref) const noexcept { return static_cast<std::size_t>(ref.Id()); }
};
