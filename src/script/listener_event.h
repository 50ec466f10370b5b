#pragma once

#include "engine/core/event.h"

/// An event of a component as the scripts get it from a UI control: an object that takes listeners, where the game's
/// own events are values for `+` and `-`. Using it after the component's end throws NullReference.
class EventBase {
public:
    virtual ~EventBase() = default;
    virtual void RemoveAllListeners() = 0;
};

template <class... Args>
class ListenerEvent : public EventBase {
public:
    using Event = engine::Event<Args...>;

    /// `event` is a member of `owner`.
    ListenerEvent(engine::Object& owner, Event& event) : owner(&owner), event(&event) {}

    void AddListener(typename Event::Handler listener) { Get().Add(std::move(listener)); }
    void RemoveListener(const typename Event::Handler& listener) { Get().Remove(listener); }
    void RemoveAllListeners() override { Get().Clear(); }
    void Invoke(Args... args) { Get()(args...); }
    /// The listeners as they stand now.
    const Event& Listeners() const { return Get(); }

private:
    Event& Get() const {
        if (!owner) throw engine::NullReference();
        return *event;
    }

    engine::Ref<engine::Object> owner;
    Event* event;
};

using StringEvent = ListenerEvent<const std::string&>;
using FloatEvent = ListenerEvent<float>;

/// That of an input field.
class SubmitEvent : public StringEvent {
public:
    using StringEvent::StringEvent;
};

class SliderEvent : public FloatEvent {
public:
    using FloatEvent::FloatEvent;
};
