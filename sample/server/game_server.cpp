/*
 * Serves framed messages over loopback TCP to the handlers registered for their ids. One thread
 * runs all socket work: a connection reads a length word, then a body, passes the message to
 * Dispatch and only then reads on. Replies go through a queue per connection. Calls from other
 * threads either lock the mutex, for handlers, log and flags, or post to the server's thread, for
 * anything that touches connections.
 */
#include "game_server.h"
#include "sample_world.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <future>
#include <set>
#include <thread>

#include "net/codec/big_endian.h"
#include "net/codec/bytes.h"

namespace sample {

using asio::ip::tcp;
using qz::net::NetBase::LoadBigEndian;
using qz::net::NetBase::StoreBigEndian;

namespace {

constexpr std::size_t kLengthWord = 4;
// The head of a body: 2 bytes of id and 4 of sequence number.
constexpr std::size_t kHead = 6;
// The client refuses longer frames too.
constexpr std::uint32_t kMaxFrame = 16u << 20;

}  // namespace

class GameServer::Impl {
public:
    Impl(std::uint16_t port, std::uint32_t pswCode)
        : pswCode(pswCode), acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)) {
        // The first accept is queued before the thread starts, as run returns at once when it has
        // no work.
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    // Stopping makes run return, so the thread can be joined before any member it uses is
    // destroyed. Frames still queued are not sent.
    ~Impl() {
        io.stop();
        thread.join();
    }

    // Each pending read or write holds a shared pointer to its connection. After Close has taken
    // it out of the set, the connection lives until the last of these has completed.
    class Connection : public Reply, public std::enable_shared_from_this<Connection> {
    public:
        Connection(Impl& server, tcp::socket socket) : server(server), socket(std::move(socket)) {}

        // Separate from the constructor because shared_from_this works only once a shared pointer
        // owns the object.
        void Start() { ReadLengthWord(); }

        void Send(const Pt& message) override { SendBody(Body(message)); }

        void SendBody(Bytes body) override {
            // A queue that is not empty means a write is under way, and its completion sends the
            // rest. Two writes at once could mix their bytes on the socket. Adding to the end of a
            // deque leaves the front buffer where it is while it is being written.
            const bool idle = queue.empty();
            queue.push_back(Frame(body, server.pswCode));
            if (idle) WriteNext();
        }

        // Can run twice, for instance when a failed read and a failed write both end here. The
        // socket errors are ignored, and erasing an absent entry does nothing.
        void Close() override {
            asio::error_code ignored;
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
            server.connections.erase(shared_from_this());
        }

    private:
        void ReadLengthWord() {
            asio::async_read(
                socket, asio::buffer(lengthWord), [self = shared_from_this()](asio::error_code error, std::size_t) {
                    if (error) return self->Close();
                    const auto length = LoadBigEndian<std::uint32_t>(self->lengthWord.data()) ^ self->server.pswCode;
                    // The length counts its own 4 bytes, so the smallest frame is 10: the word and
                    // a head with no payload. This also keeps the subtraction below from wrapping
                    // and ensures that ReadBody finds a full head.
                    if (length < kLengthWord + kHead || length > kMaxFrame) return self->Close();
                    self->body.resize(length - kLengthWord);
                    self->ReadBody();
                });
        }

        void ReadBody() {
            asio::async_read(socket, asio::buffer(body),
                             [self = shared_from_this()](asio::error_code error, std::size_t) {
                                 if (error) return self->Close();
                                 Received message;
                                 message.id = LoadBigEndian<std::uint16_t>(self->body.data());
                                 message.seq = LoadBigEndian<std::uint32_t>(self->body.data() + 2);
                                 message.payload.assign(self->body.begin() + kHead, self->body.end());
                                 self->server.Dispatch(message, *self);
                                 // The handler may have closed the connection through its reply.
                                 if (self->socket.is_open()) self->ReadLengthWord();
                             });
        }

        void WriteNext() {
            asio::async_write(socket, asio::buffer(queue.front()),
                              [self = shared_from_this()](asio::error_code error, std::size_t) {
                                  if (error) return self->Close();
                                  // The frame leaves the queue only after it is written, since the
                                  // write reads straight from it.
                                  self->queue.pop_front();
                                  if (!self->queue.empty()) self->WriteNext();
                              });
        }

        Impl& server;
        tcp::socket socket;
        std::array<std::uint8_t, kLengthWord> lengthWord{};
        Bytes body;
        std::deque<Bytes> queue;
    };

    void Accept() {
        acceptor.async_accept([this](asio::error_code error, tcp::socket socket) {
            if (error) return;
            bool refuse = false;
            {
                const std::scoped_lock lock(mutex);
                refuse = refusing;
            }
            // A refused client sees its connection made and then closed. Accepting goes on, so
            // clearing the flag lets later clients in.
            if (refuse) {
                asio::error_code ignored;
                socket.close(ignored);
                return Accept();
            }
            // Small replies go out at once and do not wait to be gathered into larger packets.
            socket.set_option(tcp::no_delay(true));
            auto connection = std::make_shared<Connection>(*this, std::move(socket));
            connections.insert(connection);
            connection->Start();
            Accept();
        });
    }

    // Copies the handler and observer under the lock and calls them after it is released, so they
    // can call Handle, Also or Log without a deadlock. A silent server still logs and observes
    // messages but runs no handler.
    void Dispatch(const Received& message, Reply& reply) {
        Handler handler;
        std::function<void(const Received&)> observe;
        {
            const std::scoped_lock lock(mutex);
            log.push_back(message);
            observe = observer;
            const auto found = handlers.find(message.id);
            if (!silent && found != handlers.end()) handler = found->second;
        }
        if (observe) observe(message);
        if (handler) handler(message, reply);
    }

    const std::uint32_t pswCode;
    asio::io_context io;
    tcp::acceptor acceptor;
    // Touched only on the server's thread.
    std::set<std::shared_ptr<Connection>> connections;

    mutable std::mutex mutex;
    std::unordered_map<std::uint16_t, Handler> handlers;
    std::function<void(const Received&)> observer;
    std::vector<Received> log;
    bool silent = false;
    bool refusing = false;

    std::thread thread;
};

GameServer::GameServer(std::uint16_t port, std::uint32_t pswCode) : impl(std::make_unique<Impl>(port, pswCode)) {}

GameServer::~GameServer() = default;

std::uint16_t GameServer::Port() const {
    return impl->acceptor.local_endpoint().port();
}

void GameServer::Handle(std::uint16_t id, Handler handler) {
    const std::scoped_lock lock(impl->mutex);
    impl->handlers[id] = std::move(handler);
}

void GameServer::OnReceive(std::function<void(const Received&)> observer) {
    const std::scoped_lock lock(impl->mutex);
    impl->observer = std::move(observer);
}

// Chains onto what is there: Handle with A, then Also with B and C, runs A, B, C. For an id
// without a handler the new one runs alone.
void GameServer::Also(std::uint16_t id, Handler handler) {
    const std::scoped_lock lock(impl->mutex);
    Handler& slot = impl->handlers[id];
    slot = [first = std::move(slot), then = std::move(handler)](const Received& message, Reply& reply) {
        if (first) first(message, reply);
        then(message, reply);
    };
}

void GameServer::SetSilent(bool silent) {
    const std::scoped_lock lock(impl->mutex);
    impl->silent = silent;
}

void GameServer::SetRefusing(bool refusing) {
    const std::scoped_lock lock(impl->mutex);
    impl->refusing = refusing;
}

void GameServer::Broadcast(const Pt& message) {
    // The body is built on the caller's thread, so the message need not outlive the call.
    asio::post(impl->io, [this, body = Body(message)] {
        for (const auto& connection : std::set(impl->connections)) connection->SendBody(body);
    });
}

std::vector<Received> GameServer::Log() const {
    const std::scoped_lock lock(impl->mutex);
    return impl->log;
}

void GameServer::ClearLog() {
    const std::scoped_lock lock(impl->mutex);
    impl->log = {};
}

// Returns once all connections are closed. It must not be called from a handler: that runs on the
// server's thread, which would then wait for itself.
void GameServer::DropConnections() {
    std::promise<void> done;
    asio::post(impl->io, [this, &done] {
        // Close erases from the set, so the loop walks over a copy.
        for (const auto& connection : std::set(impl->connections)) connection->Close();
        done.set_value();
    });
    done.get_future().wait();
}

GameServer::Bytes GameServer::Frame(const Bytes& body, std::uint32_t pswCode) {
    Bytes frame(kLengthWord + body.size());
    // The length is taken with its own word included and then masked, the reverse of
    // ReadLengthWord. A body of 6 bytes gives 10, and a code of 0 leaves it as it is.
    StoreBigEndian(frame.data(), static_cast<std::uint32_t>(frame.size()) ^ pswCode);
    std::copy(body.begin(), body.end(), frame.begin() + kLengthWord);
    return frame;
}

GameServer::Bytes GameServer::Body(const Pt& message) {
    const Bytes payload = message.toBinary();
    Bytes body(kHead);
    // The inner call returns the place after the id, where the sequence number goes.
    StoreBigEndian(StoreBigEndian(body.data(), message.Id), message.seq);
    body.insert(body.end(), payload.begin(), payload.end());
    return body;
}

}  // namespace sample
