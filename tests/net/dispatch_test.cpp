/*
 * Message bodies are fed straight into the dispatcher, without a socket, and the order of calls is
 * read from a string that the handlers append to. PutCmd queues a body for the next Update, while
 * ProcMsg handles it at once. A body starts with a two-byte id and a four-byte sequence number,
 * followed by a byte that sends it on to the scripts when it is 1. Handlers run before the
 * scripts. The last test covers ptMng, a separate registry with one handler for an id.
 */
#include <gmock/gmock.h>

#include <typeinfo>

#include "net/msg_hander.h"
#include "net/pt_mng.h"
#include "protocol/messages/pt_entourage_die_f023.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "support/engine/harness.h"
#include "support/net/hex.h"

namespace {

using namespace qz::net::NetBase;
using test::Hex;
using testing::ElementsAre;

class Dispatch : public testing::Test {
protected:
    Dispatch() {
        MsgHander::Init();
        MsgHander::toScripts = [this](ByteView body) { scripts.emplace_back(body.begin(), body.end()); };
    }
    // The callback captures this fixture and must not outlive it.
    ~Dispatch() override { MsgHander::toScripts = nullptr; }

    // The names in calls show both which handlers ran and in what order.
    MsgHander::Handler Noting(std::string name) {
        return [this, name](const std::shared_ptr<Pt>&) { calls += name; };
    }

    const Bytes ping = Hex("A10A 00000000 00");
    std::string calls;
    std::vector<Bytes> scripts;
};

TEST_F(Dispatch, OnlyTheMessagesOfTheTableCanBeRegisteredFor) {
    const std::vector<int> expected = {
        0xa001, 0xa003, 0xa005, 0xa006, 0xa008, 0xa102, 0xa104, 0xa107, 0xa109, 0xa10a, 0xa110, 0xb001, 0xb003, 0xb005,
        0xb102, 0xb104, 0xb106, 0xc001, 0xc002, 0xc003, 0xc006, 0xc008, 0xc009, 0xc00a, 0xc014, 0xc015, 0xc016, 0xc017,
        0xc01b, 0xc020, 0xd002, 0xd003, 0xd004, 0xd012, 0xd01d, 0xd202, 0xd206, 0xd215, 0xd216, 0xd217, 0xd218, 0xd219,
        0xd21d, 0xd222, 0xd223, 0xd224, 0xd230, 0xd240, 0xd301, 0xe127, 0xe129, 0xf023, 0xf024, 0xf03a, 0xf085, 0xf086,
        0xf08e, 0xf090, 0xf134, 0xf138, 0xf141, 0xf143, 0xf153, 0xf165, 0xf182, 0xf203, 0xf204};
    std::vector<int> ids;
    for (const auto& prototype : MsgHander::makePrototypes()) {
        // The changed number shows that createNew makes a fresh message of the same type and does
        // not copy the prototype.
        prototype->seq = 9;
        const std::shared_ptr<Pt> made = prototype->createNew();
        EXPECT_EQ(typeid(*made), typeid(*prototype));
        EXPECT_EQ(made->seq, 0U);
        ids.push_back(made->GetID());
    }
    EXPECT_EQ(ids, expected);

    const test::LogCapture log;
    // 0xf130 is 61744 and not in the table, so registering logs an error and adds nothing. The
    // body that follows then finds no handler.
    MsgHander::Regist(0xf130, Noting("report"));
    MsgHander::ProcMsg(Hex("F130 00000000 00 00000000 0000"));
    EXPECT_THAT(log.Errors(), ElementsAre("编号为: 61744的协议未在MsgHander中声明，无法注册事件！"));
    EXPECT_EQ(calls, "");
}

TEST_F(Dispatch, AFailingBodyIsDroppedAndThoseBehindItWait) {
    const Bytes good = Hex("F023 00000000 01 0000000000000005");
    MsgHander::Regist(0xf023, Noting("x"));
    MsgHander::PutCmd(good);
    // The id field of this message takes eight bytes and only four are there. The failure ends
    // this Update, so the third body stays queued until the next one.
    MsgHander::PutCmd(Hex("F023 00000000 01 00000000"));
    MsgHander::PutCmd(good);

    const test::LogCapture log;
    MsgHander::Update();
    EXPECT_EQ(calls, "x");
    EXPECT_EQ(log.Errors().size(), 1U);
    MsgHander::Update();
    EXPECT_EQ(calls, "xx");
    EXPECT_THAT(scripts, ElementsAre(good, good));
}

TEST_F(Dispatch, AFailingHandlerCostsOnlyItsOwnCall) {
    const test::LogCapture log;
    MsgHander::Regist(0xa10a, Noting("a"));
    MsgHander::Regist(0xa10a, [](const std::shared_ptr<Pt>&) { throw std::runtime_error("handler failed"); });
    MsgHander::Regist(0xa10a, Noting("b"));
    MsgHander::toScripts = [this](ByteView) {
        calls += "s";
        throw std::runtime_error("scripts failed");
    };
    // The first body gives "abs", with the throwing handler between a and b. The ping gives "ab",
    // as its last byte is 0 and keeps it from the scripts.
    const Bytes toScripts = Hex("A10A 00000000 01");
    MsgHander::PutCmd(toScripts);
    MsgHander::PutCmd(ping);

    EXPECT_NO_THROW(MsgHander::Update());
    EXPECT_EQ(calls, "absab");
    EXPECT_THAT(log.Errors(), ElementsAre("handler failed", "scripts failed", "handler failed"));
}

TEST_F(Dispatch, HandlersOfAGoneManagerAreNeitherCalledNorKept) {
    struct Manager : std::enable_shared_from_this<Manager> {
        void OnPing(const pt_ping_a10a&) { ++pings; }
        int pings = 0;
    };
    // Counted beforehand, so that the test does not depend on what else is registered.
    const std::size_t before = MsgHander::HandlerCount();
    auto manager = std::make_shared<Manager>();
    // A raw pointer is passed, but the type has enable_shared_from_this, and the registration does
    // not keep the manager alive. Its entry is gone once a message has been processed after the
    // manager's end.
    MsgHander::Regist(manager.get(), &Manager::OnPing);
    MsgHander::ProcMsg(ping);
    EXPECT_EQ(manager->pings, 1);
    EXPECT_EQ(MsgHander::HandlerCount(), before + 1);

    manager = nullptr;
    MsgHander::ProcMsg(ping);
    EXPECT_EQ(MsgHander::HandlerCount(), before);
}

TEST_F(Dispatch, BodiesWithoutAPayloadNeverReachTheScripts) {
    // The bodies have 0, 5 and 6 bytes, each too short to hold the byte that decides about the
    // scripts.
    MsgHander::PutCmd({});
    MsgHander::PutCmd(Hex("A10A 000000"));
    MsgHander::PutCmd(Hex("A10A 00000001"));
    MsgHander::Update();

    MsgHander::Regist(0xa10a, Noting("x"));
    // With a handler registered the message has to be decoded, and the direct call passes the
    // error on to its caller.
    EXPECT_THROW(MsgHander::ProcMsg(Hex("A10A 00000001")), DecodeError);
    EXPECT_TRUE(scripts.empty());
}

TEST_F(Dispatch, HandlersMayChangeTheListAndTheQueueThatTheyAreCalledFrom) {
    const MsgHander::Handler removed = Noting("r");
    const MsgHander::Handler twice = Noting("t");
    // Declared apart from its value, because the lambda has to name it to remove itself.
    MsgHander::Handler first;
    first = [&](const std::shared_ptr<Pt>&) {
        calls += "f";
        MsgHander::UnRegist(0xa10a, first);
        MsgHander::UnRegist(0xa10a, removed);
        MsgHander::Regist(0xa10a, Noting("n"));
        MsgHander::PutCmd(ping);
    };
    // The first round runs f, t and t: r is removed before its turn, and n is added too late for
    // it. The ping queued by the handler waits for the next Update.
    for (const auto& handler : {first, twice, removed, twice}) MsgHander::Regist(0xa10a, handler);

    MsgHander::PutCmd(ping);
    MsgHander::Update();
    EXPECT_EQ(calls, "ftt");

    // One call removes one of the two registrations, so the second round adds "tn".
    MsgHander::UnRegist(0xa10a, twice);
    MsgHander::Update();
    EXPECT_EQ(calls, "ftttn");
}

TEST_F(Dispatch, MethodsAreRegisteredByTheMessageThatTheyTake) {
    struct Manager {
        void OnPing(const pt_ping_a10a&) { ++pings; }
        void OnDie(const std::shared_ptr<pt_entourage_die_f023>& message) { kept = message; }

        int pings = 0;
        std::shared_ptr<pt_entourage_die_f023> kept;
    };
    Manager one;
    Manager other;
    // No id is given: it follows from the message type in the method's signature, which may be a
    // reference or a shared pointer.
    MsgHander::Regist(&one, &Manager::OnPing);
    MsgHander::Regist(&other, &Manager::OnPing);
    MsgHander::Regist(&other, &Manager::OnDie);
    // This takes away only the pair of this object and this method. The other object's OnPing and
    // this object's OnDie stay.
    MsgHander::UnRegist(&other, &Manager::OnPing);

    MsgHander::ProcMsg(ping);
    MsgHander::ProcMsg(Hex("F023 00000000 00 0000000000000005"));
    EXPECT_EQ(one.pings, 1);
    EXPECT_EQ(other.pings, 0);
    ASSERT_TRUE(other.kept);
    EXPECT_EQ(other.kept->id, 5U);
}

TEST_F(Dispatch, TheSimpleRegistryKeepsTheFirstRegistration) {
    ptMng& registry = ptMng::GetInstance();
    const auto make = [] { return std::make_shared<pt_ping_a10a>(); };
    registry.RegistPt(0xa10a, make, Noting("first"));
    // A second registration for the same id is ignored, not put in place of the first.
    registry.RegistPt(0xa10a, make, Noting("second"));

    const auto message = registry.MakePt(0xa10a, 7, Hex("01"));
    EXPECT_EQ(message->seq, 7U);
    registry.PrcPt(message);
    registry.UnregistPt(0xa10a);
    // After the removal a message is passed over in silence, and MakePt gives null.
    registry.PrcPt(message);
    EXPECT_EQ(calls, "first");
    EXPECT_FALSE(registry.MakePt(0xa10a, 7, Hex("01")));
}

}  // namespace
