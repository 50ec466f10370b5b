#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "net/codec/bytes.h"
#include "net/pt.h"

namespace sample {

/// One frame as it came in: the head's id and sequence number, and the payload behind them.
struct Received {
    std::uint16_t id = 0;
    std::uint32_t seq = 0;
    qz::net::NetBase::Bytes payload;
};

/// The game side of the stand-in server: framed messages over TCP, on loopback only, spoken through the client's
/// own message classes. Each connection is a player. Runs its own thread; all members are safe on any thread.
class GameServer {
public:
    using Bytes = qz::net::NetBase::Bytes;
    using Pt = qz::net::NetBase::Pt;

    /// What a handler may do with the connection that sent the message.
    class Reply {
    public:
        virtual ~Reply() = default;
        /// Sends the message in a frame of its own. Set `use_lua` to 1 on what the scripts must see.
        virtual void Send(const Pt& message) = 0;
        /// Sends a body exactly as given: id, sequence number and payload.
        virtual void SendBody(Bytes body) = 0;
        virtual void Close() = 0;
    };
    using Handler = std::function<void(const Received&, Reply&)>;

    /// Listens on 127.0.0.1 at `port`, or at a free port when it is 0. Frames with `pswCode`, as the client does.
    GameServer(std::uint16_t port, std::uint32_t pswCode);
    ~GameServer();
    GameServer(const GameServer&) = delete;

    std::uint16_t Port() const;

    /// Replaces the handler of one message id. Messages without one are only recorded.
    void Handle(std::uint16_t id, Handler handler);
    /// Adds a handler that runs after those that the id has, for a part of the game that answers the same message.
    void Also(std::uint16_t id, Handler handler);

    /// Calls `observer` on the server's thread with each message as it arrives, before its handler and also while
    /// silent.
    void OnReceive(std::function<void(const Received&)> observer);

    /// While silent, the server records what arrives and answers nothing, as a server that hangs would.
    void SetSilent(bool silent);
    /// While refusing, the server closes each new connection at once, as a server that is down would.
    void SetRefusing(bool refusing);

    /// Sends the message to every connection.
    void Broadcast(const Pt& message);

    /// Everything received so far, from all connections, in order of arrival.
    std::vector<Received> Log() const;
    /// Forgets what was received so far, for a run too long to keep all of it.
    void ClearLog();
    /// Closes every connection, as a server that restarts would.
    void DropConnections();

    /// The bytes of one frame: the length word, masked with the code, then the body.
    static Bytes Frame(const Bytes& body, std::uint32_t pswCode);
    static Bytes Body(const Pt& message);

private:
    class Impl;
    std::unique_ptr<Impl> impl;
};

}  // namespace sample
