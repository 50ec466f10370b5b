#pragma once

#include <cstdint>
#include <vector>

#include "net/pt.h"

namespace test {

/// The server's end of a TCP connection on loopback, worked by the test itself. It frames with the setting `pswCode`.
/// Whatever waits throws after some seconds instead of hanging.
///
///     test::LoopbackPeer peer;
///     peer.ConnectClient();
///     peer.Deliver(sceneInfo);                                 // its handlers have run
///     auto reply = peer.Receive<pt_load_scene_finish_b005>();
class LoopbackPeer {
public:
    using Bytes = qz::net::NetBase::Bytes;
    using ByteView = qz::net::NetBase::ByteView;
    using Pt = qz::net::NetBase::Pt;

    /// Listens on a free port.
    LoopbackPeer();
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;

    std::uint16_t Port() const { return port; }

    /// Waits for the next client, in place of the present one.
    void Accept();
    /// Calls NetMsgMng::ConectServer, accepts, and waits until NetCenter says that it is connected.
    void ConnectClient();
    void Disconnect();

    /// Id, sequence number and payload.
    static Bytes Body(const Pt& message);
    /// The length word and the body.
    static Bytes Frame(ByteView body);

    /// Writes the bytes as they are; false when the client has gone.
    bool Write(ByteView bytes);
    void Send(const Pt& message) { Write(Frame(Body(message))); }
    /// Dispatches the message at once, as if it had arrived: for tests that are not about the socket.
    static void Deliver(const Pt& message);

    /// Waits for exactly this many bytes; throws when the stream ends first.
    Bytes Read(std::size_t size);
    /// Waits for the next frame and gives its body.
    Bytes ReadBody();
    /// The bodies of all that the client has sent so far. It sends a marker through NetMsgMng and reads up to that, so
    /// it needs no sleep to show that something was not sent.
    std::vector<Bytes> ReadAllSent();
    /// Discards what arrives until the client has closed.
    void ReadToEnd();

    /// Waits for the next message of this class, and discards those before it.
    template <class Message>
    Message Receive() {
        Message message;
        while (!Decode(ReadBody(), message)) continue;
        return message;
    }

    /// Fills `message` and its `seq` from a body; false for a body of another id.
    static bool Decode(ByteView body, Pt& message);

private:
    /// 0 at the end of the stream.
    std::size_t ReadSome(std::span<std::uint8_t> target);

    int listener = -1;
    int client = -1;
    std::uint16_t port = 0;
};

/// A loopback port that refuses every connection for as long as this lives: it is bound, so that no other process can
/// take it, but nobody listens on it.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    RefusingPort(const RefusingPort&) = delete;

    std::uint16_t Port() const { return port; }

private:
    int socket = -1;
    std::uint16_t port = 0;
};

}  // namespace test
