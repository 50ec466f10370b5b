/*
 * Runs an actor's commands one at a time from the front of a list, and stays correct when a
 * running command changes that list.
 */
#include "behaviour/command/command_mng.h"

#include <algorithm>

#include "behaviour/command/actor_command.h"
#include "world/actor.h"

CommandMng::CommandMng(Actor& owner) : actor(&owner) {}

void CommandMng::Tick() {
    if (cmdList.empty() || !actor) return;
    // Held, since the command may cancel the queue while it runs.
    const std::shared_ptr<ActorCommand> head = cmdList.front();
    // Empty after Exec means that the command cancelled the queue, so nothing is left to remove.
    if (!head->Exec(*actor) || cmdList.empty()) return;
    if (cmdList.front() == head) {
        cmdList.erase(cmdList.begin());
    } else if (const auto found = std::find(cmdList.begin(), cmdList.end(), head); found != cmdList.end()) {
        // The command put another in front of itself: from A, B the list became C, A, B, and
        // removing A by search leaves C, B.
        cmdList.erase(found);
    }
}

void CommandMng::PushCommand(std::shared_ptr<ActorCommand> cmd) {
    if (cmd) cmdList.push_back(std::move(cmd));
}

void CommandMng::InsertCommand(std::shared_ptr<ActorCommand> cmd) {
    // The former head is not cancelled; it resumes once the new one has finished.
    if (cmd) cmdList.insert(cmdList.begin(), std::move(cmd));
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
    if (cmdList.empty()) return;
    const std::shared_ptr<ActorCommand> head = cmdList.front();
    if (actor) head->OnCancel(*actor);
    // Cleared after OnCancel, so commands pushed from inside it are dropped as well.
    cmdList.clear();
}
