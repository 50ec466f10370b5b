#pragma once

#include <type_traits>

namespace fsm {

/// An event's number, given as an int or as a value of the machine's own enumeration.
struct EventId {
    constexpr EventId(int id) : value(id) {}

    template <class Enum>
    requires std::is_enum_v<Enum>
    constexpr EventId(Enum id) : value(static_cast<int>(id)) {}

    int value;
};

struct Event {
    static constexpr int UNKNOWN = -1;
    static constexpr int NULL_EVENT = 0;  ///< what the entries made by a start get
    static constexpr int NEXT = 1;
    static constexpr int TRIGGER = 2;
    static constexpr int FINISHED = 3;
    static constexpr int USER_FIELD = 1000;  ///< a machine numbers its own events above this

    explicit constexpr Event(EventId id) : id(id.value) {}

    int id;
};

}  // namespace fsm
