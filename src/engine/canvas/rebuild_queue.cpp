/*
 * Gathers behaviours that ask for a rebuild and serves them in rounds. Add lists a behaviour once
 * by setting its flag, BeginRound swaps the list into the round, Rebuild walks that round for a
 * given phase, and EndRound notifies it and empties it.
 */
#include "engine/canvas/rebuild_queue.h"

#include "engine/core/log.h"

namespace engine {

RebuildQueue& RebuildQueue::ForLayout() {
    static RebuildQueue queue(&CanvasBehaviour::layoutRequested);
    return queue;
}

RebuildQueue& RebuildQueue::ForGraphics() {
    static RebuildQueue queue(&CanvasBehaviour::graphicRequested);
    return queue;
}

void RebuildQueue::Add(CanvasBehaviour& behaviour) {
    if (!std::exchange(behaviour.*requested, true)) waiting.emplace_back(&behaviour);
}

void RebuildQueue::BeginRound() {
    // Expects an empty round, as EndRound leaves it; otherwise old entries would wait again.
    round.swap(waiting);
    for (const Ref<CanvasBehaviour>& behaviour : round) {
        // Cleared before any rebuild runs, so a request made during one is listed for the next
        // round.
        if (behaviour) (*behaviour).*requested = false;
    }
}

void RebuildQueue::Rebuild(RebuildPhase phase) const {
    for (const Ref<CanvasBehaviour>& behaviour : round) {
        if (behaviour && behaviour->IsActiveAndEnabled()) Log::Guarded([&] { behaviour->Rebuild(phase); });
    }
}

void RebuildQueue::EndRound(void (CanvasBehaviour::*notice)()) {
    for (const Ref<CanvasBehaviour>& behaviour : round) {
        if (behaviour && behaviour->IsActiveAndEnabled()) Log::Guarded([&] { ((*behaviour).*notice)(); });
    }
    round.clear();
}

}  // namespace engine
