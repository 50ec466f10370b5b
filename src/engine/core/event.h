#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "engine/core/callback.h"

namespace engine {

namespace Log {
void CurrentException(std::string_view where);
}

/// An ordered list of callbacks. Copies are cheap and independent of each other.
///
/// It is raised over a snapshot, so subscribers may change the list or destroy the event meanwhile: one that is added
/// waits for the next time, and one that is removed is still called unless its object is gone. A subscriber that is
/// neither an engine object nor shared (see Callback) must outlive its subscription.
///
/// Every subscriber is called whatever the others do: an exception from one, a script's error above all, is logged
/// with its trace and ends only that call, so whoever raised the event finishes its own work.
template <class... Args>
class Event {
public:
    using Handler = Callback<void(Args...)>;

    Event() = default;
    Event(std::nullptr_t) {}
    /// An event with this one subscriber; assigning it replaces the list.
    Event(Handler handler) { Add(std::move(handler)); }

    /// Duplicates are allowed; an empty handler is ignored.
    void Add(Handler handler) {
        if (!handler) return;
        std::vector<Handler> list = Living();
        list.push_back(std::move(handler));
        Store(std::move(list));
    }

    template <class T, class Method>
    void Add(const T& object, Method method) {
        Add(Handler(object, method));
    }

    /// Takes the last match off, if there is one.
    void Remove(const Handler& handler) {
        std::vector<Handler> list = Living();
        for (std::size_t i = list.size(); i-- > 0;) {
            if (list[i] != handler) continue;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
        Store(std::move(list));
    }

    template <class T, class Method>
    void Remove(const T& object, Method method) {
        Remove(Handler(object, method));
    }

    void Clear() { handlers = nullptr; }

    /// Valid until the event changes.
    std::span<const Handler> Handlers() const { return handlers ? *handlers : std::span<const Handler>(); }
    /// Whether anybody has subscribed.
    explicit operator bool() const { return handlers != nullptr; }
    bool operator==(std::nullptr_t) const { return !handlers; }

    /// Raises the event. An exception from a subscriber is logged, and the rest are called all the same.
    void operator()(Args... args) const {
        const auto snapshot = handlers;
        if (!snapshot) return;
        for (const Handler& handler : *snapshot) {
            try {
                handler(args...);
            } catch (...) {
                Log::CurrentException({});
            }
        }
    }

private:
    std::vector<Handler> Living() const {
        std::vector<Handler> list;
        list.reserve(Handlers().size() + 1);
        for (const Handler& handler : Handlers()) {
            if (!handler.IsDead()) list.push_back(handler);
        }
        return list;
    }

    void Store(std::vector<Handler> list) {
        handlers = list.empty() ? nullptr : std::make_shared<const std::vector<Handler>>(std::move(list));
    }

    std::shared_ptr<const std::vector<Handler>> handlers;
};

}  // namespace engine
