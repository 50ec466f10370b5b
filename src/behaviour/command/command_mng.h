#pragma once

#include <memory>
#include <vector>

#include "engine/core/ref.h"

class Actor;
class ActorCommand;

/// The commands of one actor that steers itself, head first. The owner ticks it once a frame; the head command runs
/// until it reports that it is finished. Commands belong to the queue from the moment they are pushed.
class CommandMng {
public:
    explicit CommandMng(Actor& owner);

    /// Runs the head command once and drops it when it has finished, wherever it stands in the queue by then.
    void Tick();
    void PushCommand(std::shared_ptr<ActorCommand> cmd);
    /// The inserted command runs from the next tick; the former head waits behind it.
    void InsertCommand(std::shared_ptr<ActorCommand> cmd);
    /// Null when the queue is empty.
    std::shared_ptr<ActorCommand> PopCommand();
    std::shared_ptr<ActorCommand> CurrentCommand() const;
    bool HasCommand() const { return !cmdList.empty(); }
    /// Tells the head command, and only it, then empties the queue.
    void CancelCommands();

    engine::Ref<Actor> actor;
    std::vector<std::shared_ptr<ActorCommand>> cmdList;
};
