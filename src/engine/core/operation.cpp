/*
 * Holds callbacks until an operation completes, then runs each under guard; later ones run at
 * once, unguarded.
 */
#include "engine/core/operation.h"

#include "engine/core/log.h"

namespace engine {

void Operation::Then(Action callback) {
    if (done) {
        callback();
    } else {
        onDone.Add(std::move(callback));
    }
}

void Operation::Complete(std::string error) {
    if (std::exchange(done, true)) return;
    failure = std::move(error);
    // Keeps the operation alive should a callback release its last other owner.
    const auto held = weak_from_this().lock();
    const Event<> waiting = std::exchange(onDone, {});
    for (const Action& callback : waiting.Handlers()) Log::Guarded(callback);
}

}  // namespace engine
