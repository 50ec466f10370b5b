#pragma once

#include <functional>
#include <map>
#include <string>

#include "fault_run.h"
#include "game_server.h"
#include "random_messages.h"

namespace test {

/// A game server that misbehaves: it cuts the connection, goes silent, refuses new ones, and sends well-formed
/// messages of every id that the client's dispatcher knows, with random values, in random order. Until the client has
/// first connected, the messages go straight into the receive queue, as the socket would put them; after that, only
/// through a connection.
class HostilePeer {
public:
    /// `step` runs one frame of the client.
    HostilePeer(sample::GameServer& server, std::function<void()> step, const FaultRun& run, Watchdog& watchdog);

    /// One fault, then a few frames.
    void Round();
    /// `rounds` faults; `state` names where the client stands, for the watchdog.
    void Run(int rounds, const std::function<std::string()>& state);
    /// Sends one message of each id that has not gone out yet, in random order.
    void SendTheRest();
    /// Ends any silence or refusal, so that the client may come back.
    void Calm();

    /// Sends one message: through the server while connected, into the receive queue before the first connection, and
    /// nowhere in between.
    void Deliver(const qz::net::NetBase::Pt& message);

    RandomMessages messages;
    /// How many messages of each id have gone out.
    std::map<std::uint16_t, int> sent;

private:
    void Frames(int count);

    sample::GameServer& server;
    std::function<void()> step;
    Watchdog& watchdog;
    bool everConnected = false;
};

}  // namespace test
