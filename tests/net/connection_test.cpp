/*
 * A client and a loopback peer talk over real sockets, with the tests looking at both ends. Frames
 * are received on the socket's thread and queued; nothing reaches handlers or scripts until
 * MsgHander::Update runs, which the tests call themselves. NetCenter's flags tell whether a
 * connection stands or was lost, and they depend on how it ended. The flags, the dispatcher and
 * the serial counters are reached through static calls, so state that a test changes can outlive
 * its own statements.
 */
#include <gmock/gmock.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "engine/device/settings.h"
#include "net/codec/byte_ar_b.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_client_error_report_f130.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "support/engine/harness.h"
#include "support/net/hex.h"
#include "support/net/loopback_peer.h"

namespace {

using namespace qz::net::NetBase;
using test::Hex;
using test::LoopbackPeer;
using testing::ElementsAre;

// Frame lengths are xored with this code on the wire and count their own four bytes. A ping has a
// body of 7, so its length is 11 and travels as 0x8A5B3C1D ^ 11 = 0x8A5B3C16.
constexpr std::uint32_t kCode = 0x8A5B3C1D;

// The code is set before the client is created and before any frame is exchanged, as both ends
// need it to agree on lengths. Each body for the scripts is copied, since the callback gets only a
// view of it.
class Connection : public testing::Test {
protected:
    Connection() {
        engine::Settings::Set("pswCode", std::int64_t{kCode});
        NetMsgMng::CreateNew("127.0.0.1", NetMsgMng::kDefaultPort);
        MsgHander::toScripts = [this](ByteView body) { scripts.emplace_back(body.begin(), body.end()); };
    }

    [[nodiscard]] bool DispatchUntilTheScriptsHave(std::size_t count) {
        return test::StepUntil([&] {
            MsgHander::Update();
            return scripts.size() >= count;
        });
    }

    // Both flags are needed: a client that has not connected yet is not connected either, but has
    // not failed.
    static bool Failed() { return !NetCenter::Connected() && NetCenter::IsConnectedFaild(); }

    /// Writes frames until the client has gone.
    static void Flood(LoopbackPeer& from) {
        // One write carries 50 frames of 11 bytes, 550 in all. The loop ends only when a write
        // fails, so it needs a thread of its own and a client that closes or moves away.
        Bytes burst;
        const Bytes frame = LoopbackPeer::Frame(Hex("D208 00000000 01"));
        for (int i = 0; i < 50; ++i) burst.insert(burst.end(), frame.begin(), frame.end());
        while (from.Write(burst)) std::this_thread::yield();
    }

    LoopbackPeer peer;
    std::vector<Bytes> scripts;
};

TEST_F(Connection, CarriesMessagesBothWays) {
    // Sent without a connection, this ping is dropped, not kept for later: the peer reads a single
    // ping below, then only the script message.
    NetMsgMng::SendMsg(pt_ping_a10a());
    peer.ConnectClient();

    pt_client_error_report_f130 tooLong;
    tooLong.msg.assign(65'536, 'x');
    EXPECT_THROW(NetMsgMng::SendMsg(tooLong), EncodeError);
    NetMsgMng::SendMsg(pt_ping_a10a());
    EXPECT_EQ(peer.Read(11), Hex("8A5B3C16 A10A 00000000 00"));
    NetMsgMng::SendLuaMsg(Hex("D208 00000009 01"));
    EXPECT_THAT(peer.ReadAllSent(), ElementsAre(Hex("D208 00000009 01")));

    std::vector<std::shared_ptr<Pt>> handled;
    const MsgHander::Handler handler = [&](const std::shared_ptr<Pt>& message) {
        EXPECT_TRUE(scripts.empty());
        handled.push_back(message);
    };
    // Registering the same handler twice makes it run twice for a message, both times with the
    // same object.
    MsgHander::Regist(0xc001, handler);
    MsgHander::Regist(0xc001, handler);

    pt_scene_move_c001 move;
    move.seq = 7;
    move.use_lua = 1;
    // The seventh byte decides whether a body goes to the scripts. It is 0 only in the third,
    // which is therefore absent from what they receive.
    const Bytes bodies[] = {LoopbackPeer::Body(move), Hex("D208 00000000 01 AA"), Hex("D208 00000000 00 BB"),
                            Hex("D208 00000000 01 CC")};
    for (const Bytes& body : bodies) {
        // Writing single bytes, with a step after each, splits both lengths and bodies, so the
        // receiver has to put the frames together again. Stepping alone dispatches nothing.
        for (const std::uint8_t& byte : LoopbackPeer::Frame(body)) {
            peer.Write({&byte, 1});
            test::Step();
        }
    }
    EXPECT_TRUE(handled.empty());

    ASSERT_TRUE(DispatchUntilTheScriptsHave(3));
    EXPECT_THAT(scripts, ElementsAre(bodies[0], bodies[1], bodies[3]));
    ASSERT_EQ(handled.size(), 2U);
    EXPECT_EQ(handled[0], handled[1]);
    EXPECT_EQ(handled[0]->seq, 7U);
}

TEST_F(Connection, ABadFrameLengthEndsTheLoopAndClosesOnlyWhileReconnecting) {
    const Bytes behind = LoopbackPeer::Frame(Hex("D208 00000000 01"));
    // 3 is less than the length field itself, 4 leaves no body, 9 leaves five bytes where id and
    // sequence number need six, and the last is one byte above 16 MiB.
    for (const std::uint32_t length : {3U, 4U, 9U, (16U << 20) + 1}) {
        for (const bool reconnecting : {false, true}) {
            SCOPED_TRACE(fmt::format("length {}, reconnecting {}", length, reconnecting));
            NetCenter::SetIsReConnecteding(reconnecting);
            peer.ConnectClient();
            const Bytes announced = ByteAr_b::WriteBytes(ByteAr_b::i2b(length ^ kCode), Bytes(length == 9 ? 5 : 0));
            // A good frame follows the bad one. It must not come through, as the loop has ended by
            // then.
            peer.Write(ByteAr_b::WriteBytes(announced, behind));

            if (reconnecting) {
                peer.ReadToEnd();
                EXPECT_TRUE(Failed());
            } else {
                // Round trips through the socket's thread, which by then has met the bad frame.
                peer.ReadAllSent();
                peer.ReadAllSent();
                EXPECT_TRUE(NetCenter::Connected());
                EXPECT_FALSE(NetCenter::IsConnectedFaild());
            }
            MsgHander::Update();
            EXPECT_TRUE(scripts.empty());
        }
    }
    // The flag is static and would otherwise still be set for whatever runs next.
    NetCenter::SetIsReConnecteding(false);
}

TEST_F(Connection, TheFlagsFollowFailuresAndCloses) {
    // Without a connection, a normal close is no failure, but a forced one counts as such. With a
    // connection, as at the end of this test, the normal close sets the flag too.
    NetMsgMng::ConectClose();
    EXPECT_FALSE(NetCenter::IsConnectedFaild());
    NetMsgMng::ForceConnectClose();
    EXPECT_TRUE(Failed());

    peer.ConnectClient();
    EXPECT_FALSE(NetCenter::IsConnectedFaild());
    const test::RefusingPort refusing;
    NetMsgMng::ConectServer("127.0.0.1", refusing.Port());
    // A refused port is reported later from the socket, so the test has to wait. An unknown host
    // below throws out of the call itself, with the flags already set.
    EXPECT_TRUE(test::StepUntil(Failed));

    peer.ConnectClient();
    EXPECT_FALSE(NetCenter::IsConnectedFaild());
    EXPECT_ANY_THROW(NetMsgMng::ConectServer("no such host", peer.Port()));
    EXPECT_TRUE(Failed());

    peer.ConnectClient();
    NetMsgMng::ConectClose();
    EXPECT_TRUE(Failed());
    peer.ReadToEnd();
}

TEST_F(Connection, AScriptMayChangeServersInMidDispatch) {
    LoopbackPeer next;
    peer.ConnectClient();
    std::thread flood([&] { Flood(peer); });

    bool changed = false;
    MsgHander::toScripts = [&](ByteView) {
        // Only the first body changes the server; later ones return at once.
        if (std::exchange(changed, true)) return;
        NetMsgMng::ConectServer("localhost", next.Port());
        EXPECT_TRUE(NetCenter::Connected()) << "a change of server is no lost connection";
    };
    EXPECT_TRUE(test::StepUntil([&] {
        MsgHander::Update();
        return changed;
    }));
    MsgHander::Update();
    // The flood ends only because the client has left the first peer, so joining before the change
    // would hang.
    flood.join();

    MsgHander::toScripts = [&](ByteView body) { scripts.emplace_back(body.begin(), body.end()); };
    next.Accept();
    next.Write(LoopbackPeer::Frame(Hex("E000 00000000 01")));
    ASSERT_TRUE(DispatchUntilTheScriptsHave(1));
    // No D208 body of the first server may turn up here, although many were still on their way
    // when the client left.
    EXPECT_THAT(scripts, ElementsAre(Hex("E000 00000000 01")));
}

TEST_F(Connection, SurvivesConnectingAndClosingWhileFramesPourIn) {
    for (int round = 0; round < 60; ++round) {
        // The three choices by remainder repeat every 12 rounds, so 60 rounds run each pattern
        // five times.
        NetCenter::SetIsReConnecteding(round % 2 == 0);
        peer.ConnectClient();
        std::thread flood([&] { Flood(peer); });
        scripts.clear();
        EXPECT_TRUE(DispatchUntilTheScriptsHave(round % 4));
        NetMsgMng::SendMsg(pt_ping_a10a());
        round % 3 == 0 ? NetMsgMng::ReCreateNetCenter("127.0.0.1", 1) : NetMsgMng::ConectClose();
        // This has to come after the close or the new net center, since the flood runs for as long
        // as the client stays.
        flood.join();

        // This close races with the connect's completion.
        const LoopbackPeer other;
        NetMsgMng::ConectServer("127.0.0.1", other.Port());
        NetMsgMng::ForceConnectClose();
        EXPECT_TRUE(Failed());
    }
}

// With no facade present, sending and a normal close do nothing, while a forced close throws. Once
// one is held, CreateNew returns it, whatever address it is given.
TEST(Facade, IsMadeOnlyWhileTheRootHoldsNone) {
    EXPECT_THROW(NetMsgMng::ForceConnectClose(), std::logic_error);
    NetMsgMng::SendMsg(pt_ping_a10a());
    NetMsgMng::ConectClose();

    NetMsgMng::current = NetMsgMng::CreateNew("127.0.0.1", 1);
    EXPECT_EQ(NetMsgMng::CreateNew("127.0.0.1", 2), NetMsgMng::current);
}

TEST(Facade, SequenceNumbersWrapWithinTheirOwnRanges) {
    EXPECT_EQ(NetMsgMng::CreateNewSerializeID(), 1U);
    NetMsgMng::ResetSerializeID();
    // After the reset this takes 1 to 989,999, so the next number is the last before the wrap.
    for (int i = 1; i < 990'000; ++i) NetMsgMng::CreateNewSerializeID();
    EXPECT_EQ(NetMsgMng::CreateNewSerializeID(), 990'000U);
    EXPECT_EQ(NetMsgMng::CreateNewSerializeID(), 1U);

    // There is no reset for this counter here, so it has to stand at its start when the test
    // begins.
    for (int i = 1'000'001; i < 10'000'000; ++i) NetMsgMng::CreateNewUnLockSerializeID();
    EXPECT_EQ(NetMsgMng::CreateNewUnLockSerializeID(), 10'000'000U);
    EXPECT_EQ(NetMsgMng::CreateNewUnLockSerializeID(), 1'000'001U);
}

}  // namespace

TEST_F(Connection, ThePeerTurnsAwayAConnectionOfAnotherProcessThatCameFirst) {
    // Another process connects to the peer's port before the client does, and stays until it is told to go.
    int ready[2], hold[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(hold), 0);
    sockaddr_in address{AF_INET, htons(peer.Port()), {htonl(INADDR_LOOPBACK)}};
    const pid_t other = fork();
    if (other == 0) {
        // The child gives up its copy of the write end of hold; otherwise its own read below would
        // never see the end of the pipe.
        close(ready[0]);
        close(hold[1]);
        const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
        char byte = connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ? 1 : 0;
        // The child leaves through _exit, so that it runs none of the test program's exit
        // handlers. It writes a 0 if it could not connect, which keeps the parent from waiting in
        // vain.
        if (write(ready[1], &byte, 1) != 1 || byte == 0) _exit(1);
        _exit(read(hold[0], &byte, 1) >= 0 ? 0 : 1);
    }
    char connected = 0;
    ASSERT_EQ(read(ready[0], &connected, 1), 1);
    ASSERT_EQ(connected, 1);

    peer.ConnectClient();
    NetMsgMng::SendMsg(pt_ping_a10a());
    EXPECT_NO_THROW(peer.Receive<pt_ping_a10a>()) << "the peer talks to the other process";
    // Closing the last write end makes the child's read return 0, and it exits. Waiting for it
    // before this would block forever.
    close(hold[1]);
    int status = 0;
    waitpid(other, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    for (const int end : {ready[0], ready[1], hold[0]}) close(end);
}
