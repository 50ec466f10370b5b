#include "hostile_peer.h"

#include <algorithm>

#include "net/msg_hander.h"
#include "net/net_center.h"

namespace test {

HostilePeer::HostilePeer(sample::GameServer& server, std::function<void()> step, const FaultRun& run,
                         Watchdog& watchdog)
    : messages(run.seed), server(server), step(std::move(step)), watchdog(watchdog) {
    for (const std::uint64_t id : {2001, 2002, 2003, 2004, 2005, 2006, 301, 302, 303, 310, 401}) messages.Remember(id);
}

void HostilePeer::Deliver(const qz::net::NetBase::Pt& message) {
    if (NetCenter::Connected()) {
        everConnected = true;
        server.Broadcast(message);
    } else if (!everConnected) {
        MsgHander::PutCmd(sample::GameServer::Body(message));
    } else {
        // Once the client has had a connection, no server reaches it without one.
        return;
    }
    ++sent[message.GetID()];
}

void HostilePeer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        step();
        everConnected = everConnected || NetCenter::Connected();
        watchdog.Beat();
    }
}

void HostilePeer::Round() {
    const int fault = messages.Between(0, 99);
    if (fault < 80) {
        // Between connections the burst waits, so that no id of the deck is dealt for nothing.
        const bool reachable = NetCenter::Connected() || !everConnected;
        for (int i = messages.Between(1, 8); reachable && i > 0; --i) Deliver(*messages.Any());
    } else if (fault < 87) {
        server.DropConnections();
    } else if (fault < 94) {
        // Long enough, now and then, for the client's ping watchdog to give up on the connection.
        server.SetSilent(true);
        Frames(messages.Between(0, 3) == 0 ? messages.Between(400, 700) : messages.Between(10, 100));
        server.SetSilent(false);
    } else {
        server.SetRefusing(true);
        Frames(messages.Between(20, 150));
        server.SetRefusing(false);
    }
    Frames(messages.Between(1, 6));
}

void HostilePeer::Run(int rounds, const std::function<std::string()>& state) {
    for (int round = 0; round < rounds; ++round) {
        watchdog.Beat("round " + std::to_string(round) + " in " + state());
        Round();
    }
    Calm();
}

void HostilePeer::SendTheRest() {
    std::vector<std::uint16_t> rest;
    for (const std::uint16_t id : messages.Ids()) {
        if (!sent.contains(id)) rest.push_back(id);
    }
    std::shuffle(rest.begin(), rest.end(), messages.Random());
    for (const std::uint16_t id : rest) Deliver(*messages.Make(id));
}

void HostilePeer::Calm() {
    server.SetSilent(false);
    server.SetRefusing(false);
}

}  // namespace test
