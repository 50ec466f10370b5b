#include "net/my_socket_net.h"

#include <array>
#include <atomic>
#include <future>
#include <mutex>
#include <thread>
#include <utility>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>
#include <asio/ip/tcp.hpp>
#include <asio/post.hpp>

#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "net/codec/big_endian.h"
#include "net/frame_layout.h"
#include "net/pt.h"

namespace qz::net::NetBase {

using asio::ip::tcp;

namespace {

std::string StepFailure(std::string_view step, std::string_view reason) {
    return fmt::format("{}:socket catch{}", step, reason);
}

}  // namespace

/// The thread on which every operation of the socket runs, which is what serialises them.
class MySocketNet::IoThread {
public:
    /// Lets the outstanding completions run first.
    ~IoThread() {
        keepRunning.reset();
        if (thread.joinable()) thread.join();
    }

    void Start() {
        if (thread.joinable()) return;
        thread = std::thread([this] {
            // A handler that throws must not take the thread with it.
            while (!engine::Log::Guarded([this] { context.run(); })) continue;
        });
    }

    /// Returns when `work` has run, between two completions.
    void Run(std::function<void()> work) {
        if (context.get_executor().running_in_this_thread() || !thread.joinable()) return work();

        const auto task = std::make_shared<std::packaged_task<void()>>(std::move(work));
        std::future<void> done = task->get_future();
        asio::post(context, [task] { (*task)(); });
        done.get();
    }

    asio::io_context context;

private:
    asio::executor_work_guard<asio::io_context::executor_type> keepRunning{context.get_executor()};
    std::thread thread;
};

/// One TCP socket with its buffers. Each completion holds it, so it outlasts Close and a later Connect.
/// Only the state's getters and LockSend may be used off the socket's thread.
class MySocketNet::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(MySocketNet& owner, asio::io_context& context) : owner(owner), context(context), socket(context) {}

    bool IsOpen() const { return state != State::Closed; }
    bool IsConnected() const { return state == State::Connected; }

    /// Throws when the connect cannot start.
    void BeginConnect(const tcp& family, const tcp::endpoint& peer) {
        socket.open(family);
        socket.non_blocking(true);
        state = State::Connecting;
        socket.async_connect(peer,
                             [self = shared_from_this()](std::error_code error) { self->ConnectCallback(error); });
    }

    void Receive() {
        if (!IsConnected() || awaiting != Awaiting::Nothing) return;
        BeginReceiveHeader(0);
        Pump();
    }

    void LockSend(ByteView lengthWord, ByteView head, ByteView rest) {
        const std::lock_guard lock(sendLock);
        if (lengthWord.size() + head.size() + rest.size() > MAX_SEND_SIZE - send_len) {
            throw std::length_error("the frame does not fit into the send buffer");
        }

        const bool wasIdle = send_len == 0;
        for (const ByteView piece : {lengthWord, head, rest}) {
            std::copy(piece.begin(), piece.end(), send_buf.begin() + send_len);
            send_len += piece.size();
        }
        if (wasIdle) asio::post(context, [self = shared_from_this()] { self->BeginSend(); });
    }

    void Close() {
        state = State::Closed;
        // A socket that never connected, or was reset, refuses the shutdown but must be closed all the same.
        std::error_code ignored;
        socket.shutdown(tcp::socket::shutdown_both, ignored);
        socket.close(ignored);
    }

private:
    /// Broken: still open, but the system has reported an error on it.
    enum class State { Closed, Connecting, Connected, Broken };
    enum class Awaiting { Nothing, Header, Body };

    static constexpr std::size_t kReadAheadSize = 65'536;

    void ConnectCallback(std::error_code error) {
        if (!error && !IsOpen()) error = asio::error::operation_aborted;
        if (error) {
            Close();
            return owner.OnConnectFailed(std::system_error(error), {});
        }
        state = State::Connected;
        owner.OnConnected({});
        Receive();
    }

    // The receive loop. One read may bring many frames or a piece of one; the header and body steps each take their
    // share of it, as if it were a read of their own. A step that does not begin the next one ends the loop.

    void Pump() {
        while (awaiting != Awaiting::Nothing && !unread.empty()) RunStep({});
        if (awaiting == Awaiting::Nothing) return;

        auto completion = [self = shared_from_this()](std::error_code error, std::size_t count) {
            self->unread = ByteView(self->readAhead).first(count);
            if (error) return self->RunStep(error);
            self->Pump();
        };
        socket.async_read_some(asio::buffer(readAhead), std::move(completion));
    }

    void RunStep(std::error_code error) {
        const bool isHeader = std::exchange(awaiting, Awaiting::Nothing) == Awaiting::Header;
        try {
            isHeader ? ReceiveHeaderCallback(error) : ReceiveBodyCallback(error);
        } catch (const std::exception& failure) {
            Report(isHeader ? "ReceiveHeaderCallback" : "ReceiveBodyCallback", failure.what());
        }
    }

    void BeginReceiveHeader(std::size_t offset) {
        owner.OnInfo("--------------------start BeginReceiveHeader");
        BeginReceive(Awaiting::Header, offset, "BeginReceiveHeader");
    }

    void BeginReceiveBody(std::size_t offset) {
        owner.OnInfo("--------------------start BeginReceiveBody");
        BeginReceive(Awaiting::Body, offset, "BeginReceiveBody");
    }

    void BeginReceive(Awaiting part, std::size_t offset, std::string_view step) {
        if (!IsOpen()) return Report(step, "the socket is closed");
        readBytes = offset;
        awaiting = part;
    }

    void ReceiveHeaderCallback(std::error_code error) {
        owner.OnInfo("--------------------start ReceiveHeaderCallback");
        if (!IsConnected()) return owner.OnError("ReceiveHeaderCallback socket not connected");
        if (TakeInto(headerBuf, error) == 0) return owner.OnError("ReceiveHeaderCallback:socket receive 0");
        if (readBytes < HEADER_SIZE) return BeginReceiveHeader(readBytes);

        const std::uint32_t length = LoadBigEndian<std::uint32_t>(headerBuf.data()) ^ owner.PswCode;
        if (length < HEADER_SIZE || length > kMaxFrameSize) {
            throw DecodeError(fmt::format("a frame cannot be {} bytes long", static_cast<std::int32_t>(length)));
        }
        bodyBuf = Bytes(length - HEADER_SIZE);
        BeginReceiveBody(0);
        // No byte will come for an empty body, so its step must not wait for one.
        if (bodyBuf.empty() && awaiting == Awaiting::Body) RunStep({});
    }

    void ReceiveBodyCallback(std::error_code error) {
        owner.OnInfo("--------------------start ReceiveBodyCallback");
        if (!IsConnected()) return;
        if (TakeInto(bodyBuf, error) == 0) return owner.OnError("ReceiveBodyCallback:socket receive 0");
        if (readBytes < bodyBuf.size()) return BeginReceiveBody(readBytes);

        if (bodyBuf.size() < kBodyPayloadOffset) {
            throw DecodeError(fmt::format("a body of {} bytes cannot hold id and sequence number", bodyBuf.size()));
        }
        owner.OnReceived(std::move(bodyBuf));
        BeginReceiveHeader(0);
    }

    /// Moves what has been read ahead to the unfilled part of `target`, and counts it. 0 at the end of the stream.
    std::size_t TakeInto(std::span<std::uint8_t> target, std::error_code error) {
        if (error && error != asio::error::eof) {
            state = State::Broken;
            throw std::system_error(error);
        }
        const std::size_t count = std::min(unread.size(), target.size() - readBytes);
        std::copy_n(unread.begin(), count, target.begin() + readBytes);
        unread = unread.subspan(count);
        readBytes += count;
        return count;
    }

    // Sending. The writes do not block and are accounted for at once, so whatever the system will take has left the
    // buffer by the time that a Close which follows the Send is carried out.

    void BeginSend() {
        do {
            if (!IsOpen()) return Report("BeginSend", "the socket is closed");
        } while (SendCallback());
    }

    /// Makes one write; true when another is to follow at once.
    bool SendCallback() {
        std::error_code error;
        std::unique_lock lock(sendLock);
        sendBytes = socket.write_some(asio::buffer(send_buf.data(), send_len), error);
        send_len -= sendBytes;
        std::memmove(send_buf.data(), send_buf.data() + sendBytes, send_len);
        const bool morePending = send_len > 0;
        lock.unlock();

        if (error && error != asio::error::would_block) {
            state = State::Broken;
            Report("SendCallback", error.message());
            return false;
        }

        if (owner.Info) owner.OnInfo(fmt::format("--------------------Sended:{}", sendBytes));
        if (sendBytes > 0) {
            owner.OnInfo("--------------------SendCallback continue send");
            return morePending;
        }
        owner.OnInfo("--------------------SendCallback 0 continue send");
        socket.async_wait(tcp::socket::wait_write, [self = shared_from_this()](std::error_code) { self->BeginSend(); });
        return false;
    }

    void Report(std::string_view step, std::string_view reason) { owner.OnError(StepFailure(step, reason)); }

    MySocketNet& owner;
    asio::io_context& context;
    tcp::socket socket;
    std::atomic<State> state = State::Closed;

    Bytes readAhead = Bytes(kReadAheadSize);
    ByteView unread;
    Awaiting awaiting = Awaiting::Nothing;
    std::array<std::uint8_t, HEADER_SIZE> headerBuf{};
    Bytes bodyBuf;
    std::size_t readBytes = 0;

    std::mutex sendLock;
    Bytes send_buf = Bytes(MAX_SEND_SIZE);
    /// Above 0 exactly while a BeginSend is due, or after sending has failed.
    std::size_t send_len = 0;
    /// What the last write took.
    std::size_t sendBytes = 0;
};

MySocketNet::MySocketNet()
    : PswCode(static_cast<std::uint32_t>(engine::Settings::GetInt("pswCode"))),
      ioThread(std::make_unique<IoThread>()) {}

MySocketNet::MySocketNet(std::string server, std::uint32_t port) : MySocketNet() {
    this->server = std::move(server);
    this->port = port;
}

MySocketNet::~MySocketNet() {
    ClearHandlers();
    ioThread->Run([this] {
        if (connection) connection->Close();
        connection = nullptr;
    });
    ioThread = nullptr;
}

bool MySocketNet::Connect() {
    if (connection && connection->IsOpen()) Close();

    const Address probed = getIPType(server, std::to_string(port));
    if (!probed.ip.empty()) server = probed.ip;
    const asio::ip::address address = asio::ip::make_address(server);

    try {
        if (port > std::numeric_limits<std::uint16_t>::max()) throw std::out_of_range("the port is out of range");
        const tcp::endpoint peer(address, static_cast<std::uint16_t>(port));
        ioThread->Start();
        ioThread->Run([&] {
            connection = std::make_shared<Connection>(*this, ioThread->context);
            connection->BeginConnect(probed.isIPv6 ? tcp::v6() : tcp::v4(), peer);
        });
        return true;
    } catch (const std::exception& failure) {
        OnConnectFailed(failure, {});
        return false;
    }
}

void MySocketNet::Receive() {
    ioThread->Run([this] {
        if (connection) connection->Receive();
    });
}

void MySocketNet::Send(const Pt* pt) {
    if (!pt) return OnInfo("--------------------error pt");

    const Bytes payload = pt->toBinary();
    if (Info)
        OnInfo(fmt::format("--------------------start send:{}", HEADER_SIZE + kBodyPayloadOffset + payload.size()));

    std::array<std::uint8_t, kBodyPayloadOffset> head;
    StoreBigEndian(&head[kBodyIdOffset], pt->GetID());
    StoreBigEndian(&head[kBodySeqOffset], pt->seq);
    SendFrame(head, payload);
}

void MySocketNet::Send(ByteView data) {
    SendFrame({}, data);
}

void MySocketNet::SendFrame(ByteView head, ByteView rest) {
    if (!connection || !connection->IsConnected()) return OnInfo("--------------------send,no net");

    std::array<std::uint8_t, HEADER_SIZE> lengthWord;
    StoreBigEndian(lengthWord.data(), static_cast<std::uint32_t>(HEADER_SIZE + head.size() + rest.size()) ^ PswCode);
    connection->LockSend(lengthWord, head, rest);
}

void MySocketNet::Close() {
    OnInfo("--------------------start Close");
    bool wasOpen = false;
    ioThread->Run([&] {
        wasOpen = connection && connection->IsOpen();
        if (wasOpen) connection->Close();
    });

    if (!wasOpen) return OnError(StepFailure("Close", "there is no socket"));
    OnClosed({});
}

void MySocketNet::ClearHandlers() {
    ioThread->Run([this] {
        Error.Clear();
        Info.Clear();
        Received.Clear();
        ConnectFailed.Clear();
        Connected.Clear();
        Closed.Clear();
    });
}

std::string MySocketNet::GetIPv6(const std::string& mHost, const std::string& /*mPort*/) {
    return mHost + "&&ipv4";
}

MySocketNet::Address MySocketNet::getIPType(const std::string& serverIp, const std::string& serverPorts) {
    try {
        const std::string answer = GetIPv6(serverIp, serverPorts);
        // The answer is "address&&family", possibly followed by further "&&" parts.
        const std::size_t split = answer.find("&&");
        if (split != std::string::npos) {
            const std::size_t familyEnd = answer.find("&&", split + 2);
            const std::string_view family = std::string_view(answer).substr(split + 2, familyEnd - (split + 2));
            if (family == "ipv6") return {answer.substr(0, split), true};
        }
    } catch (const std::exception& failure) {
        OnError(fmt::format("GetIPv6 error:{}", failure.what()));
    }
    return {serverIp, false};
}

void MySocketNet::OnError(std::string_view err_str) {
    NetErr args{{}, std::string(err_str)};
    Error(*this, args);
}

void MySocketNet::OnInfo(std::string_view info_str) {
    if (!Info) return;
    NetErr args{{}, std::string(info_str)};
    Info(*this, args);
}

void MySocketNet::OnReceived(Bytes pt) {
    PtMsg args{{}, std::move(pt)};
    Received(*this, args);
}

void MySocketNet::OnConnectFailed(const std::exception& e, EventArgs /*eventArgs*/) {
    NetErr args{{}, fmt::format("error{}", e.what())};
    ConnectFailed(*this, args);
}

void MySocketNet::OnConnected(EventArgs eventArgs) {
    Connected(*this, eventArgs);
}

void MySocketNet::OnClosed(EventArgs e) {
    Closed(*this, e);
}

}  // namespace qz::net::NetBase
