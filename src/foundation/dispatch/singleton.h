#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/frame.h"

class ISingleton {
public:
    virtual ~ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};

/// A singleton keeps its constructor private and makes this class its friend.
class SingletonCreator {
public:
    template <class T>
    static std::shared_ptr<T> CreateSingleton() {
        constexpr bool reachableFromHere = requires {
            new T();
        };
        static_assert(reachableFromHere && !std::is_default_constructible_v<T>,
                      "Non-Public Constructor() not found! in T");
        std::shared_ptr<T> created(new T());
        static_cast<ISingleton&>(*created).OnSingletonInit();
        return created;
    }
};

/// The base of a plain class T of which there is one instance, made on first use.
template <class T>
class Singleton : public ISingleton {
public:
    static std::shared_ptr<T> Instance() {
        // The instance belongs to the run that made it.
        static const engine::Frame::System forget{engine::Frame::Phase::Restart, [] { mInstance = nullptr; }};
        if (!mInstance) mInstance = SingletonCreator::CreateSingleton<T>();
        return mInstance;
    }

    void OnSingletonInit() override {}

    /// Forgets the instance; the next access makes a new one.
    virtual void Dispose() { mInstance = nullptr; }

private:
    static inline std::shared_ptr<T> mInstance;
};
