#include "behaviour/command/command_mng.h"

#include <algorithm>

#include "behaviour/command/actor_command.h"

CommandMng::CommandMng(Actor& owner) {
    // TODO: actor = &owner once Actor is declared.
    (void)owner;
}

void CommandMng::Tick() {
    // TODO
}

void CommandMng::PushCommand(std::shared_ptr<ActorCommand> cmd) {
    cmdList.push_back(std::move(cmd));
}

void CommandMng::InsertCommand(std::shared_ptr<ActorCommand> cmd) {
    cmdList.insert(cmdList.begin(), std::move(cmd));
}

std::shared_ptr<ActorCommand> CommandMng::PopCommand() {
    if (cmdList.empty()) return nullptr;
    std::shared_ptr<ActorCommand> head = std::move(cmdList.front());
    cmdList.erase(cmdList.begin());
    return head;
}

std::shared_ptr<ActorCommand> CommandMng::CurrentCommand() const {
    return cmdList.empty() ? nullptr : cmdList.front();
}

void CommandMng::CancelCommands() {
    // TODO
    cmdList.clear();
}
