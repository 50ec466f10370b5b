#include "hostile_peer.h"

#include "net/msg_hander.h"
#include "net/net_center.h"

namespace test {

HostilePeer::HostilePeer(sample::GameServer& server, std::function<void()> step, const FaultRun& run,
                         Watchdog& watchdog)
    : messages(run.seed), server(server), step(std::move(step)), watchdog(watchdog) {
    for (const std::uint64_t id : {2001, 2002, 2003, 2004, 2005, 2006, 301, 302, 303, 310, 401}) messages.Remember(id);
}

void HostilePeer::Deliver(const qz::net::NetBase::Pt& message) {
    ++sent[message.GetID()];
    if (NetCenter::Connected()) {
        server.Broadcast(message);
    } else {
        MsgHander::PutCmd(sample::GameServer::Body(message));
    }
}

void HostilePeer::Frames(int count) {
    for (int i = 0; i < count; ++i) {
        step();
        watchdog.Beat();
    }
}

void HostilePeer::Round() {
    const int fault = messages.Between(0, 99);
    if (fault < 80) {
        for (int i = messages.Between(1, 8); i > 0; --i) Deliver(*messages.Any());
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

void HostilePeer::Calm() {
    server.SetSilent(false);
    server.SetRefusing(false);
}

}  // namespace test
