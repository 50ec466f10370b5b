/*
 * Values are turned into big-endian bytes and back, first with the free converters, then with a
 * writer and a reader that keeps a cursor. Texts carry a two-byte count in front. Input that is
 * too short gives zero in the converters but an error in the reader, whose cursor then stays
 * before the value that did not fit.
 */
#include <gtest/gtest.h>

#include "net/codec/byte_ar_b.h"
#include "net/codec/byte_reader.h"
#include "net/codec/byte_writer.h"
#include "support/net/hex.h"

namespace {

using namespace qz::net::NetBase;
using namespace ByteAr_b;
using test::Hex;

TEST(Codec, ConvertersAreBigEndianAndGiveZeroForTooFewBytes) {
    EXPECT_EQ(s2b(std::uint16_t{0x1234}), Hex("1234"));
    EXPECT_EQ(i2b(-2), Hex("FFFFFFFE"));
    EXPECT_EQ(l2b(std::uint64_t{1} << 31), Hex("0000000080000000"));
    EXPECT_EQ(f2b(-2.5F), Hex("C0200000"));

    EXPECT_EQ(b2s(Hex("FFFE 77")), -2);
    EXPECT_EQ(b2ui(Hex("00000102 77")), 258U);
    EXPECT_EQ(b2ul(Hex("0000000080000000")), 2'147'483'648U);
    EXPECT_EQ(b2b(Hex("")), 0);
    EXPECT_EQ(b2ui(Hex("010203")), 0U);
    EXPECT_EQ(b2f(Hex("3F8000")), 0);

    // b2f takes the last four bytes, unlike b2s and b2ui above, which take the leading ones. Its
    // argument stays as it was.
    Bytes five = Hex("00 3F800000");
    EXPECT_EQ(b2f(five), 1);
    EXPECT_EQ(five, Hex("00 3F800000"));
}

TEST(Codec, TextIsCountedAndBadSequencesAreReplaced) {
    EXPECT_EQ(str2b(""), Hex("0000"));
    EXPECT_EQ(str2b("é"), Hex("0002 C3A9"));
    // 65,535 is the most that the two-byte count can hold.
    EXPECT_EQ(str2b(std::string(65'535, 'x')).size(), 65'537U);
    EXPECT_THROW(str2b(std::string(65'536, 'x')), EncodeError);

    EXPECT_EQ(b2str(Hex("61 FF 62")), "a\uFFFDb");
    // A character cut off after two of its three bytes becomes one replacement character, not two.
    EXPECT_EQ(b2str(Hex("61 E4B8")), "a\uFFFD");
}

TEST(Codec, PiecesAreCutOnlyFromWithinTheSource) {
    const Bytes data = Hex("0102030405");
    Bytes piece(2);
    EXPECT_FALSE(PickBytes(data, 2, piece, 4));
    // Count and index add up to more than an int holds, so the bounds check must not overflow.
    EXPECT_FALSE(GetBytes(data, INT_MAX, piece, INT_MAX));
    EXPECT_EQ(piece, Hex("0000"));

    // The two bytes from index 1 go into the piece, and what is returned is the source without
    // them.
    EXPECT_EQ(GetBytes(data, 2, piece, 1), Hex("010405"));
    EXPECT_EQ(piece, Hex("0203"));

    EXPECT_THROW(PickBytes(data, -1, piece, 0), std::out_of_range);
    EXPECT_THROW(GetBytes(data, 1, piece, -1), std::out_of_range);
    EXPECT_THROW(PickBytes(data, 3, piece, 0), std::out_of_range);
}

TEST(Codec, AReadThatDoesNotFitLeavesTheCursor) {
    ByteWriter writer;
    writer.write_long(std::int64_t{-3});
    writer.write_short(std::uint16_t{9});
    writer.write_byte(7);
    ASSERT_EQ(writer.data, Hex("FFFFFFFFFFFFFFFD 0009 07"));

    ByteReader reader(writer.data);
    EXPECT_EQ(reader.Read_long(), -3);
    // Three bytes are left after the long, one too few.
    EXPECT_THROW(reader.Read_uint(), DecodeError);
    EXPECT_FALSE(reader.Read_bytes(4));
    EXPECT_THROW(reader.Read_bytes(-1), std::out_of_range);
    EXPECT_EQ(reader.ReadIndex(), 8U);

    EXPECT_THROW(reader.Read_str(), DecodeError);
    EXPECT_EQ(reader.Read_bytes(1), Hex("07")) << "the string's count has been consumed";
}

}  // namespace
