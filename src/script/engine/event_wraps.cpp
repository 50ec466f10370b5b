// The event objects of the UI controls.

#include "script/listener_event.h"
#include "script/wrap.h"

namespace {

// The listener type is named outright because a match by signature would take the first fitting
// entry in the delegate table. For void(Text) that is System.Action_string, not the
// Engine.Events.EngineAction_string wanted here.
template <class Event>
void RegisterEvent(engine::LuaVm& vm, std::string_view name, const char* listenerType) {
    vm.Class<Event, EventBase>(name)
        .template Function<&Event::AddListener>("AddListener", {.callback = listenerType})
        .template Function<&Event::RemoveListener>("RemoveListener", {.callback = listenerType})
        .template Function<&Event::Invoke>("Invoke");
}

}  // namespace

// Adds nothing to StringEvent: AddListener, RemoveListener and Invoke come from there, and
// RemoveAllListeners from EventBase.
MIREL_WRAP(SubmitEvent) {
    vm.Class<SubmitEvent, StringEvent>("SubmitEvent");
}

MIREL_WRAP(SliderEvent) {
    vm.Class<SliderEvent, FloatEvent>("SliderEvent");
}

MIREL_WRAP(StringEvent) {
    RegisterEvent<StringEvent>(vm, "EngineEvent_string", "Engine.Events.EngineAction_string");
}

// Clearing needs no listener type, so it can be bound once on the common base.
MIREL_WRAP(EventBase) {
    vm.Class<EventBase>("EngineEventBase").Function<&EventBase::RemoveAllListeners>("RemoveAllListeners");
}

MIREL_WRAP(FloatEvent) {
    RegisterEvent<FloatEvent>(vm, "EngineEvent_float", "Engine.Events.EngineAction_float");
}
