#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"

namespace engine {

/// Work that ends in a later frame, such as a load or a request. It is shared, and a routine can await it.
class Operation : public std::enable_shared_from_this<Operation> {
public:
    virtual ~Operation() = default;

    bool IsDone() const { return done; }
    /// From 0 to 1.
    virtual float Progress() const { return done ? 1.f : 0.f; }
    bool Failed() const { return !failure.empty(); }
    /// Why it failed; empty while it runs and after success.
    const std::string& Error() const { return failure; }

    /// Calls back when the work ends, or at once if it has.
    void Then(Action callback);

    /// For whoever does the work; on the main thread. Only the first call counts.
    void Complete(std::string error = {});

private:
    Event<> onDone;
    std::string failure;
    bool done = false;
};

}  // namespace engine
