/*
 * Runs the sample's game server, world, fight and update server inside the test and talks to them
 * over loopback as a client does. Player frames messages by hand; Read demands that the next frame
 * is of a given kind, while ReadOn skips others until one comes. EnterCity walks through the login
 * exchange, after which the world sends its view and then its changes. Reads block, so a frame
 * that never comes hangs a test. To show that nothing was sent, the tests therefore send a ping
 * and expect its echo as the next frame.
 */
#include <gmock/gmock.h>
#include <httplib.h>

#include <unistd.h>
#include <asio.hpp>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "game_server.h"
#include "net/codec/big_endian.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_cast_shenqi_skill_f11a.h"
#include "protocol/messages/pt_chat_d208.h"
#include "protocol/messages/pt_clear_skill_cd_c00a.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_login_a001.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_req_net_a003.h"
#include "protocol/messages/pt_scene_add_arrow_c014.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_delete_arrow_c016.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_remove_buff_c009.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "protocol/messages/pt_usr_enter_b001.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/messages/pt_usr_list_a102.h"
#include "sample_fight.h"
#include "sample_world.h"
#include "support/engine/harness.h"
#include "update_server.h"

namespace {

using asio::ip::tcp;
using qz::net::NetBase::Bytes;
using qz::net::NetBase::LoadBigEndian;
using sample::GameServer;

// Given both to the server and to Frame; the two ends can read each other only with the same code.
constexpr std::uint32_t kCode = 0x8A5B3C1D;
const std::string kKey = "k0123456789abcdef";

/// The client's end, framing by hand.
class Player {
public:
    explicit Player(std::uint16_t port) { socket.connect({asio::ip::address_v4::loopback(), port}); }

    // Body lays out id, sequence number and payload; Frame puts the coded length in front.
    void Send(const qz::net::NetBase::Pt& message) {
        asio::write(socket, asio::buffer(GameServer::Frame(GameServer::Body(message), kCode)));
    }

    /// Id, sequence number and payload of the next frame.
    sample::Received Next() {
        // The decoded length includes the word itself, hence the 4 taken off. A closed connection
        // makes the read throw, which fails the test.
        std::array<std::uint8_t, 4> word{};
        asio::read(socket, asio::buffer(word));
        Bytes body((LoadBigEndian<std::uint32_t>(word.data()) ^ kCode) - 4);
        asio::read(socket, asio::buffer(body));
        return {LoadBigEndian<std::uint16_t>(body.data()), LoadBigEndian<std::uint32_t>(body.data() + 2),
                Bytes(body.begin() + 6, body.end())};
    }

    // For tests that send a damaged frame or look at the end of the connection.
    tcp::socket& Socket() { return socket; }

private:
    // Declared before the socket, which is built on it and must be destroyed first.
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
    // The single byte is the use_lua flag, unset here; the answers meant for the scripts start
    // with 1 instead.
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
    // Enters with the id from the list, as a client does that lets its user choose.
    enter.uid = list.usr_list[0].id;
    player.Send(enter);
    std::vector<std::uint16_t> ids;
    for (int i = 0; i < 3; ++i) {
        const sample::Received next = player.Next();
        ids.push_back(next.id);
        EXPECT_EQ(next.payload.at(0), 1) << "the scripts see " << std::hex << next.id;
    }
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{0xb102, 0xf182, 0xb104}));

    // The log holds only what the server received: ping, login and enter. All three have been
    // answered, so it can be read without waiting.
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
    // Cut before framing, so the length word still fits the shorter body. The stream stays in
    // step, and only the message inside is incomplete.
    body.resize(body.size() - 2);
    asio::write(player.Socket(), asio::buffer(GameServer::Frame(body, kCode)));

    pt_req_chat_d209 say;
    say.channel = 2;
    say.content = "hi<t=2 n=smile>";
    player.Send(say);
    // The first frame to arrive belongs to the second message, which shows that the garbled one
    // got no answer and did not cost the player his connection.
    const sample::Received answer = player.Next();
    ASSERT_EQ(answer.id, 0xd208);
    pt_chat_d208 line;
    line.fromBinary(answer.payload);
    EXPECT_EQ(line.use_lua, 1);
    EXPECT_EQ(line.channel, 2u);
    // The tag in the text comes back unchanged, as one entry of the list.
    EXPECT_EQ(line.content, std::vector<std::string>{"hi<t=2 n=smile>"});
}

TEST(GameServer, ASilentServerRecordsButAnswersNothing) {
    // Atomic, because the observer counts while the test goes on by itself.
    std::atomic<int> observed = 0;
    GameServer server(0, kCode);
    sample::AddSampleGame(server);
    Player player(server.Port());
    server.OnReceive([&](const sample::Received& message) { observed += message.id == 0xa10a; });
    server.SetSilent(true);
    player.Send(pt_ping_a10a());
    player.Send(pt_ping_a10a());
    // There is no answer to wait for, so the log is polled, for at most 1 s.
    for (int i = 0; i < 100 && server.Log().size() < 2; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(server.Log().size(), 2u);
    EXPECT_EQ(observed, 2) << "the record sees what a silent server ignores";

    server.SetSilent(false);
    player.Send(pt_ping_a10a());
    EXPECT_EQ(player.Next().id, 0xa10a);
}

// Takes exactly one frame and fails if it is of another kind; the message then comes back with its
// defaults, undecoded. The sequence number is not carried over, as it lies outside the payload.
template <class Message>
Message Read(Player& player) {
    const sample::Received next = player.Next();
    Message message;
    EXPECT_EQ(next.id, Message::kId);
    if (next.id == Message::kId) message.fromBinary(next.payload);
    return message;
}

/// A player that has signed in, loaded the city and reported it: from here on it sees the city.
void EnterCity(Player& player) {
    player.Send(pt_usr_enter_b001());
    EXPECT_EQ(Read<pt_usr_info_b102>(player).is_first, 0u) << "a first login would keep the camera off";
    // This is the 0xf182 that the first test finds between the info and the order.
    player.Next();
    const auto order = Read<pt_req_load_scene_b104>(player);
    EXPECT_EQ(order.scene, sample::SampleWorld::kCityScene);
    EXPECT_EQ(order.is_planes, 0.0f);
    pt_load_scene_finish_b005 loaded;
    // Reports the very scene that was ordered; the scene info answers this message.
    loaded.scene = order.scene;
    player.Send(loaded);
    EXPECT_EQ(Read<pt_scene_info_b106>(player).scene, order.scene);
    pt_action_d002 entered;
    entered.action = 11047;
    player.Send(entered);
}

TEST(SampleWorld, ShowsTheSceneOnlyOnceEnteredAndThenEachChangeAsItHappens) {
    GameServer server(0, kCode);
    const auto world = sample::AddSampleGame(server);
    // All of this is placed before the client connects, so it arrives as one view and not as
    // separate changes. Player 8 stands in the dungeon and must not appear.
    world->AddPlayer(sample::SampleWorld::kCityScene, sample::SampleWorld::Player(7, 190, 195));
    world->AddMonster(sample::SampleWorld::kCityScene, sample::SampleWorld::Monster(30, 210, 205));
    world->AddPlayer(sample::SampleWorld::kDungeonScene, sample::SampleWorld::Player(8, 200, 200));
    world->AddTrap(sample::SampleWorld::kCityScene, {0, 4, 50, 1, 0, 205, 0, 195});
    Player player(server.Port());
    EnterCity(player);

    // What stands in the city, and nothing of the dungeon.
    const auto view = Read<pt_scene_add_c002>(player);
    ASSERT_EQ(view.ply_list.size(), 1u);
    EXPECT_EQ(view.ply_list[0].pid, 7u);
    ASSERT_EQ(view.monster_list.size(), 1u);
    EXPECT_EQ(view.monster_list[0].mid, 30u);
    EXPECT_GT(view.monster_list[0].scale, 0.0f);
    ASSERT_EQ(view.monster_list[0].property_list.size(), 1u);
    EXPECT_EQ(view.monster_list[0].property_list[0].attr, 10002) << "born at full health";
    // Full health is sent as a property whose value equals the beast's hp.
    EXPECT_EQ(view.monster_list[0].property_list[0].val, view.monster_list[0].hp);
    EXPECT_EQ(Read<pt_scene_add_trap_c015>(player).list.at(0).did, 50u);
    EXPECT_TRUE(world->Entered());
    EXPECT_EQ(world->Scene(), sample::SampleWorld::kCityScene);

    // The player's own move is never echoed; the next frame is the answer to the ping behind it.
    pt_scene_move_c001 own;
    own.oid = sample::SampleWorld::kPlayerID;
    own.point_list = {{200, 0, 200}, {201, 0, 200}};
    player.Send(own);
    // An absent echo cannot be waited for. The server answers in order, so if the ping's echo is
    // the next frame, the move before it was not sent back.
    player.Send(pt_ping_a10a());
    EXPECT_EQ(player.Next().id, 0xa10a);

    // The last point of the path becomes the player's position: after Hide and Show he is added
    // again at x 192.5.
    world->Move(7, {{190, 0, 195}, {192.5f, 0, 195}});
    const auto move = Read<pt_scene_move_c001>(player);
    EXPECT_EQ(move.oid, 7u);
    EXPECT_EQ(move.obj_sort, 1u);
    EXPECT_EQ(move.point_list.size(), 2u);
    world->Hide(7);
    const auto hide = Read<pt_scene_hide_c020>(player);
    ASSERT_EQ(hide.hide_list.size(), 1u);
    EXPECT_EQ(hide.hide_list[0].sort, 1u);
    EXPECT_EQ(hide.hide_list[0].id, 7u);
    world->Show(7);
    // Show brings back the one player as an addition of his own, not the whole view again.
    const auto back = Read<pt_scene_add_c002>(player);
    ASSERT_EQ(back.ply_list.size(), 1u);
    EXPECT_EQ(back.ply_list[0].x, 192.5f) << "shown where it walked to";
    EXPECT_TRUE(back.monster_list.empty());
    world->Remove(30);
    EXPECT_EQ(Read<pt_scene_dec_c003>(player).oid, 30u);
    world->AddPlayer(sample::SampleWorld::kCityScene, sample::SampleWorld::Player(9, 200, 190));
    EXPECT_EQ(Read<pt_scene_add_c002>(player).ply_list.at(0).pid, 9u);

    // An order for another scene ends the view until the client has entered that one.
    world->OrderScene(sample::SampleWorld::kDungeonScene);
    EXPECT_EQ(Read<pt_req_load_scene_b104>(player).scene, sample::SampleWorld::kDungeonScene);
    // Both changes concern the city, which the client has been told to leave. If either were sent,
    // it would arrive ahead of the ping's echo.
    world->Move(9, {{200, 0, 190}, {201, 0, 190}});
    world->AddPlayer(sample::SampleWorld::kCityScene, sample::SampleWorld::Player(10, 200, 190));
    player.Send(pt_ping_a10a());
    EXPECT_EQ(player.Next().id, 0xa10a) << "the city is out of sight";
}

TEST(SampleWorld, PutsAReconnectedPlayerBackInTheCityByConfirmingAndInADungeonByOrderingItAgain) {
    GameServer server(0, kCode);
    const auto world = sample::AddSampleGame(server);
    {
        // The inner block closes the first connection, while the world lives on and still knows
        // where the player was.
        Player player(server.Port());
        EnterCity(player);
    }
    Player again(server.Port());
    pt_req_net_a003 reconnect;
    reconnect.uid = sample::SampleWorld::kPlayerID;
    again.Send(reconnect);
    // In the city the confirmation is enough. In the dungeon, further down, the same message
    // brings the player's info and a new order for the scene.
    EXPECT_EQ(again.Next().id, 0xa110) << "a new record would reset the scene, an order would replace the stage";

    world->OrderScene(sample::SampleWorld::kDungeonScene);
    EXPECT_EQ(again.Next().id, 0xb104);
    pt_load_scene_finish_b005 loaded;
    loaded.scene = sample::SampleWorld::kDungeonScene;
    // The dungeon has to be reported as loaded before the second reconnect, so that the world
    // takes it as the player's scene.
    again.Send(loaded);
    EXPECT_EQ(again.Next().id, 0xb106);
    again.Send(reconnect);
    EXPECT_EQ(again.Next().id, 0xb102);
    const auto order = Read<pt_req_load_scene_b104>(again);
    EXPECT_EQ(order.scene, sample::SampleWorld::kDungeonScene);
    EXPECT_EQ(order.is_planes, 0.0f);
}

TEST(SampleWorld, ThePopulatedCityHasWalkersWhoStayNearTheMiddle) {
    GameServer server(0, kCode);
    const auto world = sample::AddSampleGame(server);
    world->Populate();
    Player player(server.Port());
    EnterCity(player);
    const auto view = Read<pt_scene_add_c002>(player);
    EXPECT_EQ(view.ply_list.size(), 6u);
    EXPECT_TRUE(view.monster_list.empty()) << "the beasts live in the dungeon";
    // Each round sends one move per walker, 6 in all, and exactly as many are read. The targets
    // have to lie within x 193 to 207 and z 196 to 209; the extra 0.01 leaves room for rounding.
    for (std::uint32_t round = 1; round <= 20; ++round) {
        world->Wander(round);
        for (std::size_t i = 0; i < view.ply_list.size(); ++i) {
            const auto move = Read<pt_scene_move_c001>(player);
            ASSERT_EQ(move.point_list.size(), 2u);
            EXPECT_NEAR(move.point_list[1].x, 200, 7.01);
            EXPECT_NEAR(move.point_list[1].z, 202.5, 6.51);
        }
    }
}

TEST(GameServer, ARefusingServerClosesNewConnectionsAtOnce) {
    GameServer server(0, kCode);
    sample::AddSampleGame(server);
    server.SetRefusing(true);
    // The connection itself still succeeds, so the constructor does not throw; the refusal shows
    // as an end of stream on the first read.
    Player player(server.Port());
    std::array<std::uint8_t, 1> byte{};
    asio::error_code error;
    asio::read(player.Socket(), asio::buffer(byte), error);
    EXPECT_EQ(error, asio::error::eof);
}

TEST(UpdateServer, ServesTheFolderAndChecksTheAccountsSignature) {
    // The process id in the name keeps test runs at the same time out of each other's folder.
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
    // Bob's signature with another account: the server has to compute it anew from the pairs it
    // received, and refuses.
    EXPECT_EQ(client.Get("/account/login?account=eve&server=3&V=2018&Sign=0eacdf27a9c84d2de50ece6de3f34d2a")->status,
              403);
    EXPECT_EQ(server.Requests().front(), "/update/versionAssetMD5.txt");
    std::filesystem::remove_all(folder);
}

TEST(UpdateServer, StopsAlsoRightAfterItHasStarted) {
    const test::TempDir dir;
    // A server that fails after this one has started ends it at once, before it has begun to listen.
    for (int i = 0; i < 50; ++i) sample::UpdateServer(0, dir.Path().string(), kKey);
}

/// The next frame of kind `Message`, skipping others; their ids go to `skipped`.
template <class Message>
Message ReadOn(Player& player, std::vector<std::uint16_t>* skipped = nullptr) {
    // There is no limit: if the frame never comes, this waits on. The sequence number is copied
    // from the frame, since decoding the payload does not set it.
    for (;;) {
        const sample::Received next = player.Next();
        if (next.id == Message::kId) {
            Message message;
            message.fromBinary(next.payload);
            message.seq = next.seq;
            return message;
        }
        if (skipped) skipped->push_back(next.id);
    }
}

// A fight in the city with the player already inside. Beasts 40 and 41 stand 3 and about 4.5 units
// from (200, 200), where the casts are made; 42 is about 85 units away, out of reach.
class SampleFightTest : public testing::Test {
protected:
    SampleFightTest() {
        world->AddMonster(sample::SampleWorld::kCityScene, sample::SampleWorld::Monster(40, 200, 203));
        world->AddMonster(sample::SampleWorld::kCityScene, sample::SampleWorld::Monster(41, 202, 204));
        world->AddMonster(sample::SampleWorld::kCityScene, sample::SampleWorld::Monster(42, 260, 260));
        // Deaths can be reported from the server's side, after a cast, as well as from a call in
        // the test, so the list is guarded by the mutex.
        fight->OnDeath([this](std::uint64_t id) {
            const std::scoped_lock lock(mutex);
            dead.push_back(id);
        });
        EnterCity(player);
        // Takes the view off the stream, so what a test reads next comes from the fight.
        Read<pt_scene_add_c002>(player);
    }

    // Casts as a mercenary from (200, 200) and returns the next skill effect. Frames ahead of it
    // are dropped; those behind it, such as arrows and buffs, stay for the test to read.
    pt_scene_skill_effect_c006 Cast(std::uint32_t skill, std::uint64_t target, std::uint32_t seq = 1'000'001) {
        pt_scene_skill_c005 cast;
        cast.seq = seq;
        cast.skill = skill;
        cast.lev = 1;
        cast.oid = kMercenary;
        cast.x = 200;
        cast.z = 200;
        cast.target_id = target;
        player.Send(cast);
        return ReadOn<pt_scene_skill_effect_c006>(player);
    }

    // Returns a copy made under the lock, so the test can compare it while further deaths come in.
    std::vector<std::uint64_t> Dead() {
        const std::scoped_lock lock(mutex);
        return dead;
    }

    static constexpr std::uint64_t kMercenary = sample::SampleFight::kEntourageBase + 5;
    // The order matters: the world is added to the server, the fight needs both, and the player
    // connects only once they are in place.
    GameServer server{0, kCode};
    std::shared_ptr<sample::SampleWorld> world = sample::AddSampleGame(server);
    std::shared_ptr<sample::SampleFight> fight = sample::AddSampleFight(server, world);
    Player player{server.Port()};
    std::mutex mutex;
    std::vector<std::uint64_t> dead;
};

TEST_F(SampleFightTest, AnswersACastWithItsSequenceNumberAndTheDamageOnEachTarget) {
    const auto cut = Cast(1001, 40);
    EXPECT_EQ(cut.seq, 1'000'001u);
    EXPECT_EQ(cut.error_code, 0u);
    EXPECT_EQ(cut.oid, kMercenary);
    // Objects are told apart by sort as well as by id: 7 for mercenaries, 4 for beasts, 1 for
    // players.
    EXPECT_EQ(cut.obj_sort, 7u);
    ASSERT_EQ(cut.effect_list.size(), 1u);
    EXPECT_EQ(cut.effect_list[0].target_id, 40u);
    EXPECT_EQ(cut.effect_list[0].target_sort, 4u);
    // The beast starts with 60 health. The health in the answer and the one kept by the fight have
    // to agree.
    EXPECT_EQ(cut.effect_list[0].cur_hp, 60u - cut.effect_list[0].demage);
    EXPECT_EQ(fight->Health(40), cut.effect_list[0].cur_hp);

    // A chain reaches the nearest others too, but not the one far away; a knock-back pushes each victim its own way.
    const auto chain = Cast(1007, 40, 1'000'002);
    EXPECT_EQ(chain.effect_list.size(), 2u);
    // Target 0 names nobody; the skill finds its victims by where they stand.
    const auto wave = Cast(1004, 0, 1'000'003);
    ASSERT_EQ(wave.effect_list.size(), 2u);
    for (const auto& effect : wave.effect_list) {
        const auto standing = world->Find(effect.target_id);
        ASSERT_TRUE(standing);
        EXPECT_EQ(effect.def_sort, 4u);
        // Find still gives the place the beast was pushed from. Beast 40 at (200, 203), pushed
        // straight away from the caster, would land at (200, 207): 4 units from its place, and 7
        // from the caster instead of 3.
        EXPECT_NEAR(std::hypot(effect.effect_x - standing->x, effect.effect_z - standing->z), 4, 1e-3);
        EXPECT_GT(std::hypot(effect.effect_x - 200, effect.effect_z - 200),
                  std::hypot(standing->x - 200, standing->z - 200));
    }

    // What the server cannot do, it refuses with the same sequence number.
    for (const auto& [skill, target] : {std::pair{9999u, 40u}, std::pair{1001u, 42u}}) {
        const auto refused = Cast(skill, target, 1'000'010);
        EXPECT_EQ(refused.seq, 1'000'010u);
        EXPECT_NE(refused.error_code, 0u) << skill;
        EXPECT_TRUE(refused.effect_list.empty());
    }
}

TEST_F(SampleFightTest, FliesProjectilesAddsAndRemovesBuffsAndLetsTheBeastsStrikeBack) {
    const auto ember = Cast(1002, 40);
    ASSERT_EQ(ember.effect_list.size(), 1u);
    const auto arrows = ReadOn<pt_scene_add_arrow_c014>(player);
    ASSERT_EQ(arrows.list.size(), 1u);
    EXPECT_EQ(arrows.list[0].type, 1u);
    EXPECT_EQ(arrows.list[0].owner_id, kMercenary);
    // Caster and target share x 200 and differ only in z, so direction 0 points along positive z.
    EXPECT_NEAR(arrows.list[0].dir, 0, 1e-3) << "the target stands straight ahead";
    // The test moves the fight's time on by hand. After 0.3 s the projectile has arrived and is
    // removed under the id it was added with.
    fight->Advance(0.3f);
    EXPECT_EQ(ReadOn<pt_scene_delete_arrow_c016>(player).aid, arrows.list[0].aid);

    // The scatter: three projectiles at once, for a passive cast.
    const auto rain = Cast(1003, 40, 1'000'002);
    EXPECT_EQ(rain.cast_type, 1u);
    // One projectile for each entry in the effect list.
    EXPECT_EQ(ReadOn<pt_scene_add_arrow_c014>(player).list.size(), rain.effect_list.size());

    // The stunning blow stuns the target and hastens the caster, each for its time.
    Cast(1008, 41, 1'000'003);
    const auto stun = ReadOn<pt_scene_chg_buff_c008>(player);
    EXPECT_EQ(stun.oid, 41u);
    EXPECT_EQ(stun.buff_type, 101u);
    EXPECT_EQ(stun.buff_len, 2000u);
    const auto haste = ReadOn<pt_scene_chg_buff_c008>(player);
    EXPECT_EQ(haste.oid, kMercenary);
    EXPECT_EQ(haste.obj_sort, 7u);
    EXPECT_EQ(haste.buff_power, 5000u);

    // 1.5 s after its first hit the beast strikes at whoever hit it; the stunned one waits for its stun to end.
    std::vector<std::uint16_t> skipped;
    // Beast 40 was hit at 0 s and the stun of 2 s began at 0.3 s. This step leads to 1.8 s: 40 may
    // strike, while 41 is stunned until 2.3 s.
    fight->Advance(1.5f);
    const auto strike = ReadOn<pt_scene_skill_effect_c006>(player, &skipped);
    EXPECT_EQ(strike.seq, 0u) << "announced";
    EXPECT_EQ(strike.oid, 40u);
    EXPECT_EQ(strike.obj_sort, 4u);
    EXPECT_EQ(strike.skill, sample::SampleFight::kBeastSkill);
    ASSERT_EQ(strike.effect_list.size(), 1u);
    EXPECT_EQ(strike.effect_list[0].target_id, kMercenary);
    // At 2.4 s the stun is over. Its removal is sent first, then the strike that it had held back.
    fight->Advance(0.6f);
    const auto removed = ReadOn<pt_scene_remove_buff_c009>(player, &skipped);
    EXPECT_EQ(removed.oid, 41u);
    EXPECT_EQ(removed.buff_type, 101u);
    EXPECT_EQ(ReadOn<pt_scene_skill_effect_c006>(player, &skipped).oid, 41u) << "its stun over, it strikes";
    // Long enough for the haste, type 102, to run out as well.
    fight->Advance(3);
    EXPECT_EQ(ReadOn<pt_scene_remove_buff_c009>(player, &skipped).buff_type, 102u);
    // None of the frames passed over since the first strike adds a projectile, so the beasts
    // strike without one.
    EXPECT_EQ(std::count(skipped.begin(), skipped.end(), 0xc014), 0);
}

TEST_F(SampleFightTest, AKilledBeastIsReportedAndLeavesOnceItsCorpseHasLain) {
    // Kill goes the way of a hit: the client gets a skill effect that leaves 0 health, and the
    // death is reported at once, not when the corpse leaves.
    fight->Kill(41);
    const auto killing = ReadOn<pt_scene_skill_effect_c006>(player);
    ASSERT_EQ(killing.effect_list.size(), 1u);
    EXPECT_EQ(killing.effect_list[0].target_id, 41u);
    EXPECT_EQ(killing.effect_list[0].cur_hp, 0u);
    EXPECT_EQ(Dead(), std::vector<std::uint64_t>{41});
    fight->Damage(41, 5);
    fight->Advance(sample::SampleFight::kCorpseSeconds);
    EXPECT_EQ(ReadOn<pt_scene_dec_c003>(player).oid, 41u) << "the second hit on the dead beast sends nothing";
    EXPECT_FALSE(world->Find(41));
    // Still a single entry: neither the hit on the corpse nor its removal counts as another death.
    EXPECT_EQ(Dead(), std::vector<std::uint64_t>{41});

    // The scripts' cast of the player's own skill is announced; his dash carries him on.
    pt_cast_shenqi_skill_f11a own;
    own.skill = 1001;
    player.Send(own);
    const auto cut = ReadOn<pt_scene_skill_effect_c006>(player);
    EXPECT_EQ(cut.seq, 0u);
    EXPECT_EQ(cut.oid, sample::SampleWorld::kPlayerID);
    EXPECT_EQ(cut.obj_sort, 1u);
    ASSERT_EQ(cut.effect_list.size(), 1u);
    EXPECT_EQ(cut.effect_list[0].target_id, 40u) << "the nearest";
    own.skill = 1005;
    player.Send(own);
    const auto dash = ReadOn<pt_scene_skill_effect_c006>(player);
    // The player stands at z 200 and faces beast 40 at z 203, so 6 units forward end at 206. The
    // fight keeps the new position too.
    EXPECT_NEAR(dash.shift_z, 206, 1e-3) << "6 units toward the beast he faces";
    EXPECT_NEAR(fight->PlayerPosition().second, 206, 1e-3);

    // The last beast of the scene falls: the mercenaries' cooldowns are reset for the next fight.
    fight->Kill(40);
    // What the kill sends goes out ahead of the ping's echo, so the ids collected up to the echo
    // would include a reset.
    player.Send(pt_ping_a10a());
    std::vector<std::uint16_t> before;
    ReadOn<pt_ping_a10a>(player, &before);
    EXPECT_THAT(before, testing::Not(testing::Contains(0xc00a))) << "one beast still stands";
    // No time has passed since 40 fell, so its corpse still lies there. The reset comes all the
    // same: it depends on beasts alive, not on bodies removed.
    fight->Kill(42);
    EXPECT_EQ(ReadOn<pt_clear_skill_cd_c00a>(player).sort, 7u);
    // In the order of the kills, each reported once.
    EXPECT_EQ(Dead(), (std::vector<std::uint64_t>{41, 40, 42}));
}

}  // namespace
