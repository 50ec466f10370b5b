/*
 * Lets a test play the server over a real loopback socket, or hold a port where connecting fails.
 * A peer keeps one accepted client at a time and polls before each accept, send and receive, so a
 * silent client ends in an exception and not in a hang. Outgoing messages pass through Body, Frame
 * and Write; incoming ones through ReadBody, which undoes the scrambling of the length, and then
 * Decode. Deliver leaves the socket out and hands the body straight to the dispatcher.
 */
#include "support/net/loopback_peer.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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

// Wraps the system call directly, because errno has to be read before another call can change it.
int Check(int result) {
    if (result < 0) throw std::system_error(errno, std::generic_category(), "loopback peer");
    return result;
}

// Poll also wakes for a hang-up or an error that was not asked for, so the send or receive that
// follows reports it.
void WaitFor(int socket, short event) {
    pollfd request{socket, event};
    if (Check(poll(&request, 1, kPatience.count())) == 0) throw std::runtime_error("the client keeps the peer waiting");
}

// XOR undoes itself, so the same function writes and reads the length word. With pswCode 12345, a
// length of 14 becomes 12343, and 12343 becomes 14 again.
std::uint32_t Scramble(std::size_t length) {
    return static_cast<std::uint32_t>(length ^ engine::Settings::GetInt("pswCode"));
}

/// Whether the other end of an accepted connection is a socket of this process: the address that it comes from is
/// the local address of one of ours.
bool FromThisProcess(int accepted) {
    sockaddr_in remote{};
    socklen_t size = sizeof remote;
    if (getpeername(accepted, reinterpret_cast<sockaddr*>(&remote), &size) != 0) return false;
    std::error_code error;
    // Descriptors that are no sockets fail in getsockname, and names of another length, such as
    // those of IPv6 sockets, are passed over too. The ports compare without conversion, since both
    // are in network order.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const int descriptor = std::atoi(entry.path().filename().c_str());
        sockaddr_in local{};
        socklen_t length = sizeof local;
        if (descriptor == accepted || getsockname(descriptor, reinterpret_cast<sockaddr*>(&local), &length) != 0 ||
            length != sizeof local) {
            continue;
        }
        if (local.sin_family == AF_INET && local.sin_port == remote.sin_port &&
            local.sin_addr.s_addr == remote.sin_addr.s_addr) {
            return true;
        }
    }
    return false;
}

/// The command line of the process that holds the TCP socket at this loopback port, as far as it can be found.
std::string OwnerOf(std::uint16_t localPort) {
    std::ifstream table("/proc/net/tcp");
    std::string line;
    std::string inode;
    const std::string address = fmt::format("0100007F:{:04X}", localPort);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state, queues, timer, retransmits, user, timeout;
        fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> user >> timeout >> inode;
        if (local == address) break;
        // Keeps the inode of a row that does not match from being taken for the answer when the
        // table ends.
        inode.clear();
    }
    if (inode.empty()) return "an unknown process";
    const std::string link = "socket:[" + inode + "]";
    std::error_code error;
    for (const auto& process : std::filesystem::directory_iterator("/proc", error)) {
        std::error_code missing;
        // A directory that is no process, or whose descriptors may not be read, sets the error
        // code and gives an empty range, so the search goes on.
        for (const auto& fd : std::filesystem::directory_iterator(process.path() / "fd", missing)) {
            if (std::filesystem::read_symlink(fd.path(), missing) != link) continue;
            std::ifstream file(process.path() / "cmdline");
            std::string command((std::istreambuf_iterator<char>(file)), {});
            std::replace(command.begin(), command.end(), '\0', ' ');
            return process.path().filename().string() + " " + command;
        }
    }
    return "an unknown process";
}

}  // namespace

LoopbackPeer::LoopbackPeer() : listener(Check(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))) {
    // Port 0 lets the kernel choose; getsockname below reads back which port it took.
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
    for (;;) {
        WaitFor(listener, POLLIN);
        // Non-blocking, so that the waiting happens in WaitFor, with its time limit, and a large
        // send returns after a part instead of blocking.
        client = Check(accept4(listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK));
        if (FromThisProcess(client)) break;
        // Another process on the machine that still connects to a port that once was its own.
        sockaddr_in remote{};
        socklen_t size = sizeof remote;
        getpeername(client, reinterpret_cast<sockaddr*>(&remote), &size);
        fmt::print(stderr, "[warning] the loopback peer on port {} turns away a connection from {}\n", port,
                   OwnerOf(ntohs(remote.sin_port)));
        Disconnect();
    }
    const int on = 1;
    Check(setsockopt(client, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on));
}

// The listener already queues connections, so the client can be told to connect before Accept
// runs. Accepting is not the end of it: the client may note the connection later, hence the wait
// for its flag.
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
    // Marks the client as gone, so that a second call, as from the destructor, does not close a
    // descriptor number that may have been reused.
    client = -1;
}

Bytes LoopbackPeer::Body(const Pt& message) {
    const Bytes head = ByteAr_b::WriteBytes(ByteAr_b::s2b(message.GetID()), ByteAr_b::i2b(message.seq));
    return ByteAr_b::WriteBytes(head, message.toBinary());
}

Bytes LoopbackPeer::Frame(ByteView body) {
    // The length counts its own four bytes: a body of 10 bytes is announced as 14.
    return ByteAr_b::WriteBytes(ByteAr_b::i2b(Scramble(kLengthWordSize + body.size())), body);
}

bool LoopbackPeer::Write(ByteView bytes) {
    while (!bytes.empty()) {
        WaitFor(client, POLLOUT);
        // Without MSG_NOSIGNAL, writing to a client that has closed would raise SIGPIPE and end
        // the test program. A full buffer gives EAGAIN and another round; a partial send drops
        // just the bytes taken.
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
    // A receive may bring less than was asked for, so the rest shrinks until it is empty. A size
    // of 0 returns at once, without waiting.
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
    // The stream keeps its order, so whatever the client sent earlier arrives before the marker.
    // The marker is as long as a body without payload, and the loop compares whole bodies, so a
    // longer one that starts with the same bytes is still collected.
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
    // The size is tested first, as the id and the sequence number are read from these bytes. On
    // false the message stays as it was.
    if (body.size() < kBodyPayloadOffset || ByteAr_b::b2us(body) != message.GetID()) return false;
    message.seq = ByteAr_b::b2ui(body.subspan(kBodySeqOffset));
    message.fromBinary(body.subspan(kBodyPayloadOffset));
    return true;
}

std::size_t LoopbackPeer::ReadSome(std::span<std::uint8_t> target) {
    WaitFor(client, POLLIN);
    const ssize_t count = recv(client, target.data(), target.size(), 0);
    // A reset counts as the end of the stream, like an orderly close; other failures throw.
    return count < 0 && errno == ECONNRESET ? 0 : Check(static_cast<int>(count));
}

}  // namespace test
