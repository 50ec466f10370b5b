#pragma once

#include "engine/canvas/canvas_behaviour.h"

namespace engine {

/// How often one canvas update goes back to work that its own work has caused. What is left waits for the next one,
/// so behaviours that keep marking each other cannot hang a frame.
inline constexpr int kMaxRebuildRounds = 8;

/// The behaviours that have asked for one kind of rebuild, each listed once.
class RebuildQueue {
public:
    static RebuildQueue& ForLayout();
    static RebuildQueue& ForGraphics();

    void Add(CanvasBehaviour& behaviour);
    bool IsEmpty() const { return waiting.empty(); }

    /// Makes those that wait the present round. From here on they may ask again.
    void BeginRound();
    void Rebuild(RebuildPhase phase) const;
    /// Ends the round by calling this on each.
    void EndRound(void (CanvasBehaviour::*notice)());

private:
    explicit RebuildQueue(bool CanvasBehaviour::*flag) : requested(flag) {}

    bool CanvasBehaviour::*requested;
    std::vector<Ref<CanvasBehaviour>> waiting;
    std::vector<Ref<CanvasBehaviour>> round;
};

}  // namespace engine
