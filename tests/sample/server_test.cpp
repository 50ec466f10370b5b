#include <gtest/gtest.h>
#include <httplib.h>

#include <unistd.h>
#include <asio.hpp>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game_server.h"
#include "sample_world.h"
#include "net/codec/big_endian.h"
#include "protocol/messages/pt_chat_d208.h"
#include "protocol/messages/pt_login_a001.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "protocol/messages/pt_usr_enter_b001.h"
#include "protocol/messages/pt_usr_list_a102.h"
#include "update_server.h"

namespace {

using asio::ip::tcp;
using qz::net::NetBase::Bytes;
using qz::net::NetBase::LoadBigEndian;
using sample::GameServer;

constexpr std::uint32_t kCode = 0x8A5B3C1D;
const std::string kKey = "k0123456789abcdef";

/// The client's end, framing by hand.
class Player {
public:
    explicit Player(std::uint16_t port) { socket.connect({asio::ip::address_v4::loopback(), port}); }

    void Send(const qz::net::NetBase::Pt& message) {
        asio::write(socket, asio::buffer(GameServer::Frame(GameServer::Body(message), kCode)));
    }

    /// Id, sequence number and payload of the next frame.
    sample::Received Next() {
        std::array<std::uint8_t, 4> word{};
        asio::read(socket, asio::buffer(word));
        Bytes body((LoadBigEndian<std::uint32_t>(word.data()) ^ kCode) - 4);
        asio::read(socket, asio::buffer(body));
        return {LoadBigEndian<std::uint16_t>(body.data()), LoadBigEndian<std::uint32_t>(body.data() + 2),
                Bytes(body.begin() + 6, body.end())};
    }

    tcp::socket& Socket() { return socket; }

private:
    asio::io_context io;
    tcp::socket socket{io};
};

TEST(GameServer, EchoesThePingAndLetsAPlayerIntoTheGame) {
    GameServer server(0, kCode);
    sample::AddSampleGame(server);
    Player player(server.Port());

    pt_ping_a10a ping;
    ping.seq = 9;
    player.Send(ping);
    const sample::Received echo = player.Next();
    EXPECT_EQ(echo.id, 0xa10a);
    EXPECT_EQ(echo.seq, 9u);
    EXPECT_EQ(echo.payload, Bytes{0});

    pt_login_a001 login;
    login.account = "bob";
    player.Send(login);
    const sample::Received answer = player.Next();
    ASSERT_EQ(answer.id, 0xa102);
    pt_usr_list_a102 list;
    list.fromBinary(answer.payload);
    EXPECT_EQ(list.use_lua, 1);
    ASSERT_EQ(list.usr_list.size(), 1u);

    pt_usr_enter_b001 enter;
    enter.uid = list.usr_list[0].id;
    player.Send(enter);
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 3; ++i) {
        const sample::Received next = player.Next();
        ids.push_back(next.id);
        EXPECT_EQ(next.payload.at(0), 1) << "the scripts see " << std::hex << next.id;
    }
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{0xb102, 0xf182, 0xb104}));

    const auto log = server.Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2].id, 0xb001);
}

TEST(GameServer, SendsWhatAPlayerSaysBackAsAChatLineAndIgnoresAGarbledOne) {
    GameServer server(0, kCode);
    sample::AddSampleGame(server);
    Player player(server.Port());

    pt_req_chat_d209 garbled;
    garbled.content = "lost";
    Bytes body = GameServer::Body(garbled);
    body.resize(body.size() - 2);
    asio::write(player.Socket(), asio::buffer(GameServer::Frame(body, kCode)));

    pt_req_chat_d209 say;
    say.channel = 2;
    say.content = "hi<t=2 n=smile>";
    player.Send(say);
    const sample::Received answer = player.Next();
    ASSERT_EQ(answer.id, 0xd208);
    pt_chat_d208 line;
    line.fromBinary(answer.payload);
    EXPECT_EQ(line.use_lua, 1);
    EXPECT_EQ(line.channel, 2u);
    EXPECT_EQ(line.content, std::vector<std::string>{"hi<t=2 n=smile>"});
}

TEST(GameServer, ASilentServerRecordsButAnswersNothing) {
    GameServer server(0, kCode);
    sample::AddSampleGame(server);
    Player player(server.Port());
    server.SetSilent(true);
    player.Send(pt_ping_a10a());
    player.Send(pt_ping_a10a());
    for (int i = 0; i < 100 && server.Log().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.Log().size(), 2u);

    server.SetSilent(false);
    player.Send(pt_ping_a10a());
    EXPECT_EQ(player.Next().id, 0xa10a);
}

TEST(UpdateServer, ServesTheFolderAndChecksTheAccountsSignature) {
    const auto folder = std::filesystem::temp_directory_path() / ("mirel-update-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "versionAssetMD5.txt") << "a.txt,00,1\n";

    // The signature that the client computes for the same pairs and key.
    EXPECT_EQ(sample::UpdateServer::Signature({{"account", "bob"}, {"server", "3"}, {"V", "2018"}}, kKey),
              "0eacdf27a9c84d2de50ece6de3f34d2a");

    sample::UpdateServer server(0, folder.string(), kKey);
    httplib::Client client("127.0.0.1", server.Port());
    const auto list = client.Get("/update/versionAssetMD5.txt");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->status, 200);
    EXPECT_EQ(list->body, "a.txt,00,1\n");
    EXPECT_EQ(client.Get("/update/absent.txt")->status, 404);

    EXPECT_EQ(client.Get("/account/login?account=bob&server=3&V=2018&Sign=0eacdf27a9c84d2de50ece6de3f34d2a")->status,
              200);
    EXPECT_EQ(client.Get("/account/login?account=eve&server=3&V=2018&Sign=0eacdf27a9c84d2de50ece6de3f34d2a")->status,
              403);
    EXPECT_EQ(server.Requests().front(), "/update/versionAssetMD5.txt");
    std::filesystem::remove_all(folder);
}

}  // namespace
