/*
 * MySocketNet is run against a loopback peer, and what it reports is compared event by event. Its
 * events are turned into text and queued under a lock, and the test takes them one at a time with
 * a time limit. The cases cover framing, bad lengths, a full send buffer, closing with data still
 * to go, and calls without a connection. Lengths are xored with a shared code and include their
 * own four bytes.
 */
#include <gmock/gmock.h>

#include <condition_variable>
#include <deque>
#include <mutex>

#include "engine/device/settings.h"
#include "net/codec/byte_ar_b.h"
#include "net/my_socket_net.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "support/net/hex.h"
#include "support/net/loopback_peer.h"

namespace {

using namespace qz::net::NetBase;
using test::Hex;
using test::LoopbackPeer;
using testing::StartsWith;

constexpr std::uint32_t kCode = 0x8A5B3C1D;

/// A socket whose events the test takes one by one, as text.
class WatchedSocket {
public:
    explicit WatchedSocket(std::uint32_t port) : net("127.0.0.1", port) {
        net.Connected.Add([this](MySocketNet&, EventArgs&) { Note("connected"); });
        net.Closed.Add([this](MySocketNet&, EventArgs&) { Note("closed"); });
        net.Error.Add([this](MySocketNet&, NetErr& args) { Note(args.err); });
        net.ConnectFailed.Add([this](MySocketNet&, NetErr& args) { Note(args.err); });
        net.Received.Add([this](MySocketNet&, PtMsg& args) { Note(Text(args.bytes)); });
    }

    static std::string Text(const Bytes& body) { return {body.begin(), body.end()}; }

    // Waiting for the event removes it from the queue, so the next one that a test takes belongs
    // to its own actions.
    void ConnectTo(LoopbackPeer& peer) {
        ASSERT_TRUE(net.Connect());
        peer.Accept();
        ASSERT_EQ(Next(), "connected");
    }

    std::string Next() {
        std::unique_lock lock(mutex);
        // After 30 seconds without an event the text "nothing" is returned, so a missing event
        // fails a comparison instead of hanging the test.
        if (!noted.wait_for(lock, std::chrono::seconds(30), [this] { return !events.empty(); })) return "nothing";
        const std::string event = events.front();
        events.pop_front();
        return event;
    }

private:
    void Note(std::string event) {
        const std::lock_guard lock(mutex);
        events.push_back(std::move(event));
        noted.notify_one();
    }

    std::mutex mutex;
    std::condition_variable noted;
    std::deque<std::string> events;

public:
    /// Last, so that its thread ends before the rest goes.
    MySocketNet net;
};

class Socket : public testing::Test {
protected:
    Socket() { engine::Settings::Set("pswCode", std::int64_t{kCode}); }

    // The number comes first and its low byte fills the rest, so lost, swapped or mixed bodies are
    // noticed. The size must be at least 4, or the subtraction wraps around.
    static Bytes NumberedBody(std::uint32_t number, std::size_t size) {
        return ByteAr_b::WriteBytes(ByteAr_b::i2b(number), Bytes(size - 4, static_cast<std::uint8_t>(number)));
    }

    LoopbackPeer peer;
};

TEST_F(Socket, DeliversEveryFrameOfOneLargeWriteInOrder) {
    WatchedSocket socket(peer.Port());
    socket.ConnectTo(peer);

    std::vector<Bytes> bodies;
    Bytes stream;
    for (std::uint32_t i = 0; i < 2000; ++i) {
        // Sizes run from 6, just enough for id and sequence number, to 95. Body 1000 is far
        // larger, so that it cannot arrive in one small read.
        bodies.push_back(NumberedBody(i, i == 1000 ? 200'000 : 6 + i % 90));
        const Bytes frame = LoopbackPeer::Frame(bodies.back());
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    peer.Write(stream);
    peer.Disconnect();

    for (const Bytes& body : bodies) ASSERT_EQ(socket.Next(), WatchedSocket::Text(body));
    // The peer's end is reported only after all the frames sent before it.
    EXPECT_EQ(socket.Next(), "ReceiveHeaderCallback:socket receive 0");
}

TEST_F(Socket, ABadLengthEndsTheLoopAndDeliversNothing) {
    // A length of 4 leaves an empty body, which reads like a closed connection. With 9 the body is
    // read, but its five bytes are too few for id and sequence number.
    const std::pair<std::uint32_t, const char*> cases[] = {
        {3, "ReceiveHeaderCallback:socket catch"},
        {0xFFFFFFFF, "ReceiveHeaderCallback:socket catch"},
        {(16 << 20) + 1, "ReceiveHeaderCallback:socket catch"},
        {4, "ReceiveBodyCallback:socket receive 0"},
        {9, "ReceiveBodyCallback:socket catch"},
    };
    for (const auto& [length, error] : cases) {
        SCOPED_TRACE(length);
        WatchedSocket socket(peer.Port());
        socket.ConnectTo(peer);
        // The good frame behind the short body must stay undelivered: the next event after the
        // error has to be the close.
        const Bytes rest = length == 9 ? ByteAr_b::WriteBytes(Bytes(5), LoopbackPeer::Frame(Bytes(6))) : Bytes();
        peer.Write(ByteAr_b::WriteBytes(ByteAr_b::i2b(length ^ kCode), rest));

        EXPECT_THAT(socket.Next(), StartsWith(error));
        socket.net.Close();
        EXPECT_EQ(socket.Next(), "closed");
    }
}

TEST_F(Socket, APeerThatClosesInMidFrameIsAnError) {
    WatchedSocket socket(peer.Port());
    socket.ConnectTo(peer);
    // The whole frame is 24 bytes; 11 of them are the length and 7 bytes of the body.
    peer.Write(ByteView(LoopbackPeer::Frame(Bytes(20))).first(11));
    peer.Disconnect();
    EXPECT_EQ(socket.Next(), "ReceiveBodyCallback:socket receive 0");
}

TEST_F(Socket, AFullSendBufferRefusesTheFrameAndKeepsThoseItAccepted) {
    WatchedSocket socket(peer.Port());
    socket.ConnectTo(peer);
    // With its four length bytes this frame is one byte larger than the whole buffer.
    EXPECT_THROW(socket.net.Send(Bytes(MySocketNet::MAX_SEND_SIZE - 3)), std::length_error);

    // A refusal after the socket's thread has had its turn means that the system's buffers are full too.
    constexpr std::size_t kSize = 50'001;
    std::uint32_t accepted = 0;
    // An accepted frame sets the count back, so only two refusals in a row end the loop. The peer
    // reads nothing meanwhile, which is what lets the buffers fill up.
    for (int refusals = 0; refusals < 2;) {
        try {
            socket.net.Send(NumberedBody(accepted, kSize));
            ++accepted;
            refusals = 0;
        } catch (const std::length_error&) {
            ++refusals;
            socket.net.Receive();
        }
    }

    // A refused body is tried again under the same number, so the accepted ones run from 0 without
    // a gap, and a partly sent refusal would show up here.
    for (std::uint32_t i = 0; i < accepted; ++i) ASSERT_EQ(peer.ReadBody(), NumberedBody(i, kSize));
    // Once the peer has read everything there is room again, so a refusal does not end the
    // connection.
    socket.net.Send(Hex("A10A 00000001"));
    EXPECT_EQ(peer.ReadBody(), Hex("A10A 00000001"));
}

TEST_F(Socket, WhatIsSentJustBeforeClosingStillGoesOut) {
    WatchedSocket socket(peer.Port());
    socket.ConnectTo(peer);
    for (std::uint32_t i = 0; i < 100; ++i) socket.net.Send(NumberedBody(i, 8));
    socket.net.Close();

    for (std::uint32_t i = 0; i < 100; ++i) ASSERT_EQ(peer.ReadBody(), NumberedBody(i, 8));
    peer.ReadToEnd();
    // The close and the end of the receive loop may be reported in either order.
    EXPECT_THAT((std::vector{socket.Next(), socket.Next()}),
                testing::UnorderedElementsAre("closed", "ReceiveHeaderCallback socket not connected"));
}

TEST_F(Socket, ReportsWhatItCannotDoWithoutAConnection) {
    // 70,000 is above the highest port, 65,535, and is noticed only when connecting.
    WatchedSocket socket(70'000);
    std::vector<std::string> infos;
    // The first 20 characters are cut off, and only the text behind them is compared.
    socket.net.Info.Add([&](MySocketNet&, NetErr& args) { infos.push_back(args.err.substr(20)); });

    const pt_ping_a10a ping;
    socket.net.Send(nullptr);
    socket.net.Send(&ping);
    socket.net.Close();
    EXPECT_THAT(infos, testing::ElementsAre("error pt", "start send:11", "send,no net", "start Close"));
    EXPECT_THAT(socket.Next(), StartsWith("Close:socket catch"));

    // Connect does not resolve names and throws for this one, whereas the bad port gives false and
    // an event.
    socket.net.server = "localhost";
    EXPECT_ANY_THROW(socket.net.Connect());
    socket.net.server = "127.0.0.1";
    EXPECT_FALSE(socket.net.Connect());
    EXPECT_EQ(socket.Next(), "errorthe port is out of range");
}

}  // namespace
