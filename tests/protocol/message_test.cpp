/*
 * Pins the wire format to bytes written by hand: big-endian numbers, and a two-byte count before
 * each list and string. Messages are encoded, decoded through their base type and encoded again;
 * further tests cover the lifetime of decoded data, decoding that fails midway, and sizes too
 * large for the count.
 */
#include <gtest/gtest.h>

#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_client_error_report_f130.h"
#include "protocol/messages/pt_ggb_scene_report_e204.h"
#include "protocol/messages/pt_guide_info_f140.h"
#include "protocol/messages/pt_ping_a10a.h"
#include "protocol/messages/pt_ret_total_achieve_e11b.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_update_camp_d21d.h"
#include "support/net/hex.h"

namespace {

using namespace qz::net::NetBase;
using test::Hex;

// `fill` is a plain function pointer, so the lambdas passed in cannot capture, and T must be named
// because a generic lambda does not reveal it.
template <class T>
std::shared_ptr<Pt> Make(void (*fill)(T&)) {
    auto message = std::make_shared<T>();
    fill(*message);
    return message;
}

TEST(Message, EachWireTypeMatchesLiteralBytes) {
    const std::pair<std::shared_ptr<Pt>, const char*> examples[] = {
        {std::make_shared<pt_ping_a10a>(), "00"},
        {Make<pt_action_int_d003>([](auto& m) {
             m.action = 20091;
             // 2^32 + 2 sets a bit in each half, so a codec that drops or swaps the upper four
             // bytes fails.
             m.data = 4'294'967'298;
         }),
         "00 00004E7B 0000000100000002"},
        {Make<pt_update_camp_d21d>([](auto& m) {
             m.use_lua = 1;
             m.uid = 1001;
             m.camp = -1;
         }),
         "01 00000000000003E9 FFFFFFFF"},
        {Make<pt_ret_total_achieve_e11b>([](auto& m) {
             m.point = 5;
             m.lev = 3;
             m.count = 2;
         }),
         "00 00 00 05 00 00 00 00 00 03 00 02"},
        {Make<pt_client_error_report_f130>([](auto& m) { m.msg = "aé"; }), "00 00000000 0003 61C3A9"},
        {Make<pt_guide_info_f140>([](auto& m) {
             m.list = {7, 0x80000000};
         }),
         "00 0002 00000007 80000000"},
        {Make<pt_ggb_scene_report_e204>([](auto& m) {
             m.datas = {"a", "bc"};
         }),
         "00 0002 000161 00026263"},
        {Make<pt_scene_move_c001>([](auto& m) {
             m.dir = 90.5F;
             // The point's three floats follow the count 0001 directly; a nested record has no
             // prefix of its own.
             m.point_list = {{1.5F, 0, -2}};
         }),
         "00 0000000000000000 00000000 42B50000 00 0001 3FC00000 00000000 C0000000"},
    };

    for (const auto& [message, digits] : examples) {
        EXPECT_EQ(message->toBinary(), Hex(digits)) << digits;

        const auto decoded = message->createNew();
        decoded->fromBinary(Hex(std::string(digits) + "FFFF"));
        EXPECT_EQ(decoded->toBinary(), Hex(digits)) << "bytes behind the last field are ignored";
    }
}

TEST(Message, NestedRecordsOutliveTheBytesTheyCameFrom) {
    pt_scene_add_c002 sent;
    sent.ply_list.emplace_back();
    sent.monster_list.emplace_back().property_list = {{10001, 500}};
    sent.entourage_list.emplace_back();
    EXPECT_EQ(sent.toBinary().size(), 273U);
    // Two characters of three UTF-8 bytes each take the size from 273 to 279; the empty name's
    // length prefix was already counted.
    sent.ply_list[0].guildName = "青龙";

    Bytes payload = sent.toBinary();
    EXPECT_EQ(payload.size(), 279U);
    pt_scene_add_c002 received;
    received.fromBinary(payload);
    // Replaces the source bytes, so a decoded string that merely pointed into them would no longer
    // match.
    payload = Bytes(279, 0xEE);

    EXPECT_EQ(received.ply_list.at(0).guildName, "青龙");
    EXPECT_EQ(received.monster_list.at(0).property_list.at(0).val, 500U);
}

TEST(Message, AFailedDecodingStopsAtTheFieldAndAllocatesNothingForAFalseCount) {
    pt_scene_move_c001 move;
    move.dir = 3;
    // The payload ends after two of the four bytes of `dir`. Fields before it are already stored,
    // so a failed decoding leaves the message partly changed.
    EXPECT_THROW(move.fromBinary(Hex("01 0000000000000009 00000004 42B5")), DecodeError);
    EXPECT_EQ(move.oid, 9U);
    EXPECT_EQ(move.dir, 3);

    pt_scene_add_c002 add;
    // The count claims 65,535 entries with only 12 bytes behind it; the capacity of 0 shows that
    // it is refused before any room is reserved.
    EXPECT_THROW(add.fromBinary(Hex("00 FFFF 000000000000000000000000")), DecodeError);
    EXPECT_EQ(add.ply_list.capacity(), 0U);
}

TEST(Message, WhatACountCannotSayIsNotEncoded) {
    pt_guide_info_f140 guide;
    guide.list.resize(65'535);
    // One leading byte and two for the count, then four for each number.
    EXPECT_EQ(guide.toBinary().size(), 3 + 4 * 65'535U);
    guide.list.push_back(0);
    // 65,536 does not fit into two bytes and would wrap to a count of 0, so encoding must throw
    // instead.
    EXPECT_THROW(guide.toBinary(), EncodeError);

    scene_ply player;
    player.guildName.assign(65'536, 'x');
    ByteWriter writer;
    EXPECT_THROW(player.toBinary(writer), EncodeError);
    EXPECT_TRUE(writer.data.empty());
}

}  // namespace
