#pragma once

#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

#include "engine/core/log.h"
#include "foundation/pools/pool_errors.h"

/// A stack of idle objects that only grows.
template <class T>
class ObjectPool {
public:
    using Hook = std::function<void(T&)>;

    explicit ObjectPool(Hook onGet = {}, Hook onRelease = {})
        : actionOnGet(std::move(onGet)), actionOnRelease(std::move(onRelease)) {}

    /// The object released last, as it was left, or a new one.
    std::shared_ptr<T> Get() {
        std::shared_ptr<T> element;
        if (stack.empty()) {
            element = std::make_shared<T>();
            ++countAll;
        } else {
            element = std::move(stack.back());
            stack.pop_back();
            held.erase(element.get());
        }
        if (actionOnGet) actionOnGet(*element);
        return element;
    }

    /// Releasing an object that the pool already holds is an error, and it is kept only once: else two users
    /// would get it.
    void Release(std::shared_ptr<T> element) {
        if (!element) return;
        if (held.contains(element.get())) {
            return engine::Log::Error(PoolErrors::kReleasedTwice);
        }
        if (actionOnRelease) actionOnRelease(*element);
        held.insert(element.get());
        stack.push_back(std::move(element));
    }

    int CountAll() const { return countAll; }
    int CountInactive() const { return static_cast<int>(stack.size()); }
    int CountActive() const { return countAll - CountInactive(); }

private:
    std::vector<std::shared_ptr<T>> stack;
    /// What the stack holds, to find a second release at once.
    std::unordered_set<const T*> held;
    Hook actionOnGet;
    Hook actionOnRelease;
    int countAll = 0;
};

/// The process's pool of T.
template <class T>
class Pool {
public:
    static std::shared_ptr<T> Get() { return objectPool.Get(); }
    static void Release(std::shared_ptr<T> element) { objectPool.Release(std::move(element)); }

private:
    static inline ObjectPool<T> objectPool;
};

/// The process's pool of lists of T. They come back empty but keep their capacity.
template <class T>
class ListPool {
public:
    using List = std::vector<T>;

    static std::shared_ptr<List> Get() { return listPool.Get(); }
    static void Release(std::shared_ptr<List> list) { listPool.Release(std::move(list)); }
    static void Clear(List& list) { list.clear(); }

private:
    static inline ObjectPool<List> listPool{nullptr, &Clear};
};
