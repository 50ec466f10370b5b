#pragma once

#include <cstring>
#include <memory>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

/// What two callbacks have in common when they are the same one.
struct CallbackIdentity {
    const void* target = nullptr;
    /// The bytes of a function or method pointer.
    std::uintptr_t code[2] = {};

    bool operator==(const CallbackIdentity&) const = default;
};

namespace detail {

/// Tells whether the object of a method is still there.
class CallbackGuard {
public:
    CallbackGuard() = default;
    explicit CallbackGuard(Ref<Object> target) : object(std::move(target)), kind(Kind::Object) {}
    explicit CallbackGuard(std::weak_ptr<const void> target) : shared(std::move(target)), kind(Kind::Shared) {}

    template <class T>
    static CallbackGuard Of(T* target) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return CallbackGuard(Ref<Object>(const_cast<std::remove_const_t<T>*>(target)));
        } else if constexpr (requires { target->weak_from_this(); }) {
            // Inside its constructor nothing shares the object yet.
            std::weak_ptr<const void> weak = target->weak_from_this();
            return weak.expired() ? CallbackGuard() : CallbackGuard(std::move(weak));
        } else {
            return {};
        }
    }

    bool IsDead() const { return kind == Kind::Object ? !object : kind == Kind::Shared && shared.expired(); }
    std::shared_ptr<const void> Hold() const { return shared.lock(); }

private:
    enum class Kind { None, Object, Shared };

    Ref<Object> object;
    std::weak_ptr<const void> shared;
    Kind kind = Kind::None;
};

template <class Code>
CallbackIdentity IdentityOf(const void* target, Code code) {
    CallbackIdentity identity{target};
    static_assert(sizeof code <= sizeof identity.code);
    std::memcpy(identity.code, &code, sizeof code);
    return identity;
}

[[noreturn]] void ThrowEmptyCallback();

}  // namespace detail

template <class Signature>
class Callback;

/// Something to call later: a method of an object, a function, a lambda or a script function.
///
/// Unlike std::function it can be compared, so it can be taken off an event; it may be replaced or cleared while it
/// runs; and a method of a destroyed engine object, or of an expired shared one, is silently not called.
template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    /// A function equals itself; a lambda equals only the copies of this callback.
    template <class F>
    requires(!std::same_as<F, Callback> && std::is_invocable_r_v<R, F&, Args...>) Callback(F function) {
        if constexpr (std::is_pointer_v<F>) {
            if (function) Bind(function, detail::IdentityOf(nullptr, function), {});
        } else if constexpr (requires { function == nullptr; } && !std::is_empty_v<F>) {
            if (!(function == nullptr)) Bind(std::move(function), {}, {});
        } else {
            Bind(std::move(function), {}, {});
        }
    }

    /// Equals every callback that is made with the same identity.
    template <class F>
    Callback(CallbackIdentity identity, F function) {
        Bind(std::move(function), identity, {});
    }

    template <class T, class Method, class Owner>
    Callback(T* object, Method Owner::*method) {
        BindMethod(object, method, detail::CallbackGuard::Of(object));
    }

    template <class T, class Method, class Owner>
    Callback(const Ref<T>& object, Method Owner::*method) : Callback(&*object, method) {}

    /// Does not keep the object alive.
    template <class T, class Method, class Owner>
    Callback(const std::shared_ptr<T>& object, Method Owner::*method) {
        BindMethod(object.get(), method, detail::CallbackGuard(std::weak_ptr<const void>(object)));
    }

    /// A lambda that is called only while `owner` lives, and so may capture it as `this`.
    template <class T, class F>
    static Callback While(T* owner, F function) {
        Callback callback;
        callback.Bind(std::move(function), {}, detail::CallbackGuard::Of(owner));
        return callback;
    }

    /// A lambda that stands for `other`: it has its identity, and dies with its object.
    template <class Other, class F>
    static Callback Like(const Other& other, F function) {
        Callback callback;
        callback.Bind(std::move(function), other.Identity(), other.Guard());
        return callback;
    }

    explicit operator bool() const { return target != nullptr; }
    /// Whether its object is gone.
    bool IsDead() const { return target && target->guard.IsDead(); }
    CallbackIdentity Identity() const { return target ? target->identity : CallbackIdentity{}; }
    /// What tells whether its object lives.
    detail::CallbackGuard Guard() const { return target ? target->guard : detail::CallbackGuard(); }

    /// An empty or dead callback does nothing and gives R().
    R operator()(Args... args) const {
        if (!target || IsDead()) {
            if constexpr (std::is_void_v<R> || std::is_default_constructible_v<R>) {
                return R();
            } else {
                detail::ThrowEmptyCallback();
            }
        }
        const std::shared_ptr<Target> running = target;
        const std::shared_ptr<const void> object = running->guard.Hold();
        return running->invoke(*running, std::forward<Args>(args)...);
    }

    bool operator==(std::nullptr_t) const { return !target; }
    /// A dead callback is not mistaken for that of a new object at the same address.
    bool operator==(const Callback& other) const {
        return Identity() == other.Identity() && IsDead() == other.IsDead();
    }

private:
    struct Target {
        R (*invoke)(Target&, Args&&...);
        CallbackIdentity identity;
        detail::CallbackGuard guard;
    };

    template <class F>
    struct Bound : Target {
        F function;

        static R Invoke(Target& self, Args&&... args) {
            return static_cast<R>(static_cast<Bound&>(self).function(std::forward<Args>(args)...));
        }
    };

    template <class F>
    void Bind(F function, CallbackIdentity identity, detail::CallbackGuard guard) {
        Target* bound = new Bound<F>{{&Bound<F>::Invoke, identity, std::move(guard)}, std::move(function)};
        if (identity == CallbackIdentity{}) bound->identity.target = bound;
        // A plain function as the deleter keeps shared_ptr from being instantiated anew for every lambda.
        target = std::shared_ptr<Target>(
            bound, +[](Target* self) { delete static_cast<Bound<F>*>(self); });
    }

    template <class T, class Method, class Owner>
    void BindMethod(T* object, Method Owner::*method, detail::CallbackGuard guard) {
        if (!object) detail::ThrowNullReference();
        std::conditional_t<std::is_const_v<T>, const Owner, Owner>* owner = object;
        Bind([owner, method](Args... args) -> decltype(auto) { return (owner->*method)(std::forward<Args>(args)...); },
             detail::IdentityOf(owner, method), std::move(guard));
    }

    std::shared_ptr<Target> target;
};

using Action = Callback<void()>;

}  // namespace engine
