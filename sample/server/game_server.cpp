#include "game_server.h"

#include <array>
#include <asio.hpp>
#include <deque>
#include <future>
#include <set>
#include <thread>

#include "net/codec/big_endian.h"
#include "net/codec/bytes.h"
#include "protocol/messages/pt_chat_d208.h"
#include "protocol/messages/pt_login_ui_f182.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/messages/pt_usr_list_a102.h"

namespace sample {

using asio::ip::tcp;
using qz::net::NetBase::LoadBigEndian;
using qz::net::NetBase::StoreBigEndian;

namespace {

constexpr std::size_t kLengthWord = 4;
constexpr std::size_t kHead = 6;
// The client refuses longer frames too.
constexpr std::uint32_t kMaxFrame = 16u << 20;

}  // namespace

class GameServer::Impl {
public:
    Impl(std::uint16_t port, std::uint32_t pswCode)
        : pswCode(pswCode), acceptor(io, tcp::endpoint(asio::ip::address_v4::loopback(), port)) {
        Accept();
        thread = std::thread([this] { io.run(); });
    }

    ~Impl() {
        io.stop();
        thread.join();
    }

    class Connection : public Reply, public std::enable_shared_from_this<Connection> {
    public:
        Connection(Impl& server, tcp::socket socket) : server(server), socket(std::move(socket)) {}

        void Start() { ReadLengthWord(); }

        void Send(const Pt& message) override { SendBody(Body(message)); }

        void SendBody(Bytes body) override {
            const bool idle = queue.empty();
            queue.push_back(Frame(body, server.pswCode));
            if (idle) WriteNext();
        }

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
                                 if (self->socket.is_open()) self->ReadLengthWord();
                             });
        }

        void WriteNext() {
            asio::async_write(socket, asio::buffer(queue.front()),
                              [self = shared_from_this()](asio::error_code error, std::size_t) {
                                  if (error) return self->Close();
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
            socket.set_option(tcp::no_delay(true));
            auto connection = std::make_shared<Connection>(*this, std::move(socket));
            connections.insert(connection);
            connection->Start();
            Accept();
        });
    }

    void Dispatch(const Received& message, Reply& reply) {
        Handler handler;
        {
            const std::scoped_lock lock(mutex);
            log.push_back(message);
            if (silent) return;
            if (const auto found = handlers.find(message.id); found != handlers.end()) handler = found->second;
        }
        if (handler) handler(message, reply);
    }

    const std::uint32_t pswCode;
    asio::io_context io;
    tcp::acceptor acceptor;
    // Touched only on the server's thread.
    std::set<std::shared_ptr<Connection>> connections;

    mutable std::mutex mutex;
    std::unordered_map<std::uint16_t, Handler> handlers;
    std::vector<Received> log;
    bool silent = false;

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

void GameServer::SetSilent(bool silent) {
    const std::scoped_lock lock(impl->mutex);
    impl->silent = silent;
}

std::vector<Received> GameServer::Log() const {
    const std::scoped_lock lock(impl->mutex);
    return impl->log;
}

void GameServer::DropConnections() {
    std::promise<void> done;
    asio::post(impl->io, [this, &done] {
        for (const auto& connection : std::set(impl->connections)) connection->Close();
        done.set_value();
    });
    done.get_future().wait();
}

GameServer::Bytes GameServer::Frame(const Bytes& body, std::uint32_t pswCode) {
    Bytes frame(kLengthWord + body.size());
    StoreBigEndian(frame.data(), static_cast<std::uint32_t>(frame.size()) ^ pswCode);
    std::copy(body.begin(), body.end(), frame.begin() + kLengthWord);
    return frame;
}

GameServer::Bytes GameServer::Body(const Pt& message) {
    const Bytes payload = message.toBinary();
    Bytes body(kHead);
    StoreBigEndian(StoreBigEndian(body.data(), message.Id), message.seq);
    body.insert(body.end(), payload.begin(), payload.end());
    return body;
}

void AddSampleGame(GameServer& server) {
    // The client's watchdog counts the answers, so the ping comes back exactly as it went.
    server.Handle(0xa10a, [](const Received& ping, GameServer::Reply& reply) {
        GameServer::Bytes body(kHead);
        StoreBigEndian(StoreBigEndian(body.data(), ping.id), ping.seq);
        body.insert(body.end(), ping.payload.begin(), ping.payload.end());
        reply.SendBody(std::move(body));
    });

    // Any account may sign in; it has one character.
    server.Handle(0xa001, [](const Received&, GameServer::Reply& reply) {
        pt_usr_list_a102 list;
        list.use_lua = 1;
        list.is_version_matched = 1;
        auto& hero = list.usr_list.emplace_back();
        hero.id = 1001;
        hero.name = "Mirel";
        hero.level = 1;
        hero.prof = 1;
        reply.Send(list);
    });

    // Entering the game: the record comes before the first-login flag and the scene, which need it.
    server.Handle(0xb001, [](const Received&, GameServer::Reply& reply) {
        pt_usr_info_b102 info;
        info.use_lua = 1;
        info.id = 1001;
        info.name = "Mirel";
        info.level = 1;
        info.scene_lev = 1;
        info.is_first = 1;
        reply.Send(info);

        pt_login_ui_f182 first;
        first.use_lua = 1;
        first.is_first = 1;
        reply.Send(first);

        pt_req_load_scene_b104 scene;
        scene.use_lua = 1;
        scene.scene = 1001;
        reply.Send(scene);
    });

    // What a player says comes back to him as a chat line of his own character.
    server.Handle(0xd209, [](const Received& said, GameServer::Reply& reply) {
        pt_req_chat_d209 request;
        try {
            request.fromBinary(said.payload);
        } catch (const qz::net::NetBase::DecodeError&) {
            return;
        }
        pt_chat_d208 line;
        line.use_lua = 1;
        line.pid = 1001;
        line.name = "Mirel";
        line.lev = 1;
        line.channel = request.channel;
        line.content = {request.content};
        reply.Send(line);
    });
}

}  // namespace sample
