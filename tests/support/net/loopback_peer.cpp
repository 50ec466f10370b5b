#include "support/net/loopback_peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <system_error>
#include <thread>

#include "engine/device/settings.h"
#include "net/codec/byte_ar_b.h"
#include "net/frame_layout.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"

namespace test {
namespace {

using namespace qz::net::NetBase;

constexpr std::chrono::milliseconds kPatience(30'000);
constexpr std::size_t kLengthWordSize = 4;

int Check(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback peer");
    return result;
}

void WaitFor(int socket, short event) {
    pollfd request{socket, event};
    if (Check(poll(&request, 1, kPatience.count())) == 0) throw std::runtime_error("the client keeps the peer waiting");
}

std::uint32_t Scramble(std::size_t length) {
    return static_cast<std::uint32_t>(length ^ engine::Settings::GetInt("pswCode"));
}

}  // namespace

LoopbackPeer::LoopbackPeer() : listener(Check(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    Check(bind(listener, reinterpret_cast<sockaddr*>(&address), size));
    Check(listen(listener, SOMAXCONN));
    Check(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size));
    port = ntohs(address.sin_port);
}

RefusingPort::RefusingPort() : socket(Check(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_LOOPBACK)}};
    socklen_t size = sizeof address;
    Check(bind(socket, reinterpret_cast<sockaddr*>(&address), size));
    Check(getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size));
    port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
    close(socket);
}

LoopbackPeer::~LoopbackPeer() {
    Disconnect();
    close(listener);
}

void LoopbackPeer::Accept() {
    Disconnect();
    WaitFor(listener, POLLIN);
    client = Check(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
    const int on = 1;
    Check(setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on));
}

void LoopbackPeer::ConnectClient() {
    // A change of server would leave the flag standing, and there would be nothing to wait for.
    NetMsgMng::ConectClose();
    NetMsgMng::ConectServer("localhost", port);
    Accept();

    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!NetCenter::Connected()) {
        if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("the client does not connect");
        std::this_thread::yield();
    }
}

void LoopbackPeer::Disconnect() {
    if (client >= 0) close(client);
    client = -1;
}

Bytes LoopbackPeer::Body(const Pt& message) {
    const Bytes head = ByteAr_b::WriteBytes(ByteAr_b::s2b(message.GetID()), ByteAr_b::i2b(message.seq));
    return ByteAr_b::WriteBytes(head, message.toBinary());
}

Bytes LoopbackPeer::Frame(ByteView body) {
    return ByteAr_b::WriteBytes(ByteAr_b::i2b(Scramble(kLengthWordSize + body.size())), body);
}

bool LoopbackPeer::Write(ByteView bytes) {
    while (!bytes.empty()) {
        WaitFor(client, POLLOUT);
        const ssize_t count = send(client, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (count < 0 && errno != EAGAIN) return false;
        if (count > 0) bytes = bytes.subspan(count);
    }
    return true;
}

void LoopbackPeer::Deliver(const Pt& message) {
    MsgHander::ProcMsg(Body(message));
}

Bytes LoopbackPeer::Read(std::size_t size) {
    Bytes bytes(size);
    for (std::span<std::uint8_t> rest = bytes; !rest.empty();) {
        const std::size_t count = ReadSome(rest);
        if (count == 0) throw std::runtime_error("the client has closed the connection");
        rest = rest.subspan(count);
    }
    return bytes;
}

Bytes LoopbackPeer::ReadBody() {
    return Read(Scramble(ByteAr_b::b2ui(Read(kLengthWordSize))) - kLengthWordSize);
}

std::vector<Bytes> LoopbackPeer::ReadAllSent() {
    const Bytes marker(kBodyPayloadOffset, 0xFF);
    NetMsgMng::SendLuaMsg(marker);

    std::vector<Bytes> bodies;
    for (Bytes body = ReadBody(); body != marker; body = ReadBody()) bodies.push_back(std::move(body));
    return bodies;
}

void LoopbackPeer::ReadToEnd() {
    Bytes scratch(4096);
    while (ReadSome(scratch) > 0) continue;
}

bool LoopbackPeer::Decode(ByteView body, Pt& message) {
    if (body.size() < kBodyPayloadOffset || ByteAr_b::b2us(body) != message.GetID()) return false;
    message.seq = ByteAr_b::b2ui(body.subspan(kBodySeqOffset));
    message.fromBinary(body.subspan(kBodyPayloadOffset));
    return true;
}

std::size_t LoopbackPeer::ReadSome(std::span<std::uint8_t> target) {
    WaitFor(client, POLLIN);
    const ssize_t count = recv(client, target.data(), target.size(), 0);
    return count < 0 && errno == ECONNRESET ? 0 : Check(static_cast<int>(count));
}

}  // namespace test
