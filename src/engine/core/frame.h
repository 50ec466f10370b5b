#pragma once

#include "engine/core/callback.h"

/// The frame, from input to the freeing of the dead.
namespace engine::Frame {

/// The places where the engine's other systems take their turn, in order; the core's own work is noted between them.
enum class Phase {
    // posted work
    Input,
    /// Completions of loads and requests, and sound.
    Services,
    // scene loads
    Pointer,
    /// Once for each fixed step, before the routines that wait for it.
    Fixed,
    // updates, routines, timed calls
    Tweens,
    Clips,
    Particles,
    // late updates, deferred destruction
    Canvas,
    Draw,
    Overlay,
    // end-of-frame routines, freeing the dead
    Present,
    /// Not part of a frame: runs in Shutdown(), once every object is gone.
    Shutdown,
    /// Not part of a frame: runs in Restart(), after Shutdown(). A system forgets here what a run set up in it: sizes,
    /// switches, handlers, connections.
    Restart,
};

/// Gives a system its turn in every frame from now on. Define one at namespace scope, or as a static local where the
/// system is first used: `const Frame::System stepTweens{Frame::Phase::Tweens, &StepTweens};`
struct System {
    System(Phase phase, void (*run)());
};

/// Runs one frame that covers this much unscaled time.
void Step(double seconds);

/// Has `work` run on the main thread at the start of the next frame. Any thread may post.
void Post(Action work);
bool IsMainThread();

/// Destroys every object and lets the systems close down; the last call into the engine.
void Shutdown();

/// Shutdown(), and then the systems, the clock, its scale, the frame count and the log as a new run finds them, so
/// that the engine can run again as if in a new process. The tests call it after each test, which all run in one.
void Restart();

}  // namespace engine::Frame
