#pragma once

class Actor;

/// An order that an actor carries out over several frames: its queue calls the command at its head once a tick until
/// the command reports that it is finished. A command keeps its own progress between calls.
class ActorCommand {
public:
    virtual ~ActorCommand() = default;

    /// One step for the actor; true when the command is finished, successfully or not. The base finishes at once.
    virtual bool Exec(Actor& actor);
    /// Called when the queue is cancelled while this command is at its head. The base does nothing.
    virtual void OnCancel(Actor& actor);

protected:
    /// Whether there is a current stage and its scene has been entered; commands wait for both.
    static bool StageReady();
};
