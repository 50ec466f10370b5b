/*
 * Checks the wire codec of all listed messages and records against bytes computed without it. The
 * MIREL lists expand into one Row per class, which holds the encoding of a fresh object, that of a
 * filled one, the bytes Filler predicts for it, and a closure that decodes and encodes again. One
 * test compares sizes, counts and ids with fixed totals; the other cuts each filled payload at
 * every length and then checks that whole payloads come back unchanged.
 */
#include "protocol/catalogue.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <set>

namespace {

using namespace qz::net::NetBase;

/// Gives every field a value of its own, and spells out without the codec which bytes those values make.
class Filler {
public:
    void operator()(auto&... fields) { (Fill(fields), ...); }

    Bytes expected;

private:
    template <WireNumber T>
    void Fill(T& number) {
        // For an integer type the cast keeps the low sizeof(T) bytes, the same ones that Expect
        // writes out of the uncut bits.
        number = static_cast<T>(NextBits(sizeof(T)));
    }

    void Fill(float& number) {
        // The quarter is exact in binary and is lost if a codec goes through an integer: the first
        // value, 1.25, must travel as 3F A0 00 00.
        number = static_cast<float>(++counter) + 0.25F;
        Expect(std::bit_cast<std::uint32_t>(number), 4);
    }

    void Fill(std::string& text) {
        // The character takes three bytes in UTF-8, so the prefix must count bytes, not
        // characters: "名5" has length 4.
        text = "名" + std::to_string(++counter);
        Expect(text.size(), 2);
        expected.insert(expected.end(), text.begin(), text.end());
    }

    template <FieldList T>
    void Fill(T& record) {
        // Passing this same visitor down keeps one counter and one byte list, so nested fields
        // land in wire order.
        T::VisitFields(record, *this);
    }

    template <class T>
    void Fill(std::vector<T>& list) {
        list = std::vector<T>(2);
        Expect(2, 2);
        Fill(list[0]);
        Fill(list[1]);
    }

    std::uint64_t NextBits(std::size_t size) {
        // The multiplier is odd, so different counters give different 64-bit products; a one-byte
        // field sees only the low byte, 0x15 and then 0x2A.
        const std::uint64_t bits = ++counter * 0x9E3779B97F4A7C15;
        Expect(bits, size);
        return bits;
    }

    // Appends the low `size` bytes, highest first: Expect(2, 2) adds 00 02.
    void Expect(std::uint64_t bits, std::size_t size) {
        while (size-- > 0) expected.push_back(static_cast<std::uint8_t>(bits >> (8 * size)));
    }

    std::uint64_t counter = 0;
};

// Counts the fields of one level; a list or a nested record counts as one.
struct FieldCounter {
    std::size_t operator()(const auto&... fields) const { return sizeof...(fields); }
};

/// A message or a record, freshly constructed and filled, with a way back from bytes.
struct Row {
    const char* name;
    std::size_t fields;
    std::size_t minWireSize;
    Bytes empty;
    Bytes filled;
    Bytes expected;
    /// Decodes the bytes into one object, which is kept between calls, and encodes that object again.
    std::function<Bytes(ByteView)> roundTrip;
    /// A message's Id as its constructor sets it.
    int id = -1;
};

template <class T>
Row MakeRow(const char* name, auto encode, auto decode) {
    T object;
    // The empty encoding must be taken here, before Filler changes the object.
    Row row{name, T::VisitFields(object, FieldCounter{}), T::kMinWireSize, encode(object)};
    Filler filler;
    T::VisitFields(object, filler);
    row.filled = encode(object);
    row.expected = filler.expected;
    // std::function needs a copyable closure, so the object sits behind a shared_ptr; copies of a
    // Row therefore decode into the same object.
    row.roundTrip = [object = std::make_shared<T>(), encode, decode](ByteView bytes) {
        decode(*object, bytes);
        return encode(*object);
    };
    return row;
}

template <class T>
void AddMessage(std::vector<Row>& rows, const char* name) {
    Row& row = rows.emplace_back(MakeRow<T>(
        name, [](const T& message) { return message.toBinary(); },
        [](T& message, ByteView bytes) { message.fromBinary(bytes); }));

    T filled;
    // A non-zero seq here shows that createNew builds a fresh message and does not copy this one.
    filled.seq = 7;
    const std::shared_ptr<Pt> fresh = filled.createNew();
    EXPECT_TRUE(dynamic_cast<T*>(fresh.get())) << name;
    EXPECT_EQ(fresh->seq, 0U) << name;
    row.id = fresh->GetID();
}

template <class T>
void AddRecord(std::vector<Row>& rows, const char* name) {
    rows.push_back(MakeRow<T>(
        name,
        [](const T& record) {
            ByteWriter writer;
            record.toBinary(writer);
            return writer.data;
        },
        [](T& record, ByteView bytes) {
            ByteReader reader(bytes);
            record.fromBinary(reader);
        }));
}

std::vector<Row> Messages() {
    std::vector<Row> rows;
#define ADD(T) AddMessage<T>(rows, #T);
    MIREL_FOR_EACH_MESSAGE(ADD)
#undef ADD
    return rows;
}

std::vector<Row> Records() {
    std::vector<Row> rows;
#define ADD(T) AddRecord<T>(rows, #T);
    MIREL_FOR_EACH_RECORD(ADD)
#undef ADD
    return rows;
}

void ExpectTotals(const std::vector<Row>& rows, std::size_t classes, std::size_t fields, std::size_t bytes) {
    std::size_t allFields = 0;
    std::size_t allBytes = 0;
    for (const Row& row : rows) {
        // A fresh object must encode as zeros only, exactly kMinWireSize of them.
        EXPECT_EQ(row.empty, Bytes(row.minWireSize)) << row.name;
        allFields += row.fields;
        allBytes += row.empty.size();
    }
    EXPECT_EQ(rows.size(), classes);
    EXPECT_EQ(allFields, fields);
    EXPECT_EQ(allBytes, bytes);
}

TEST(Catalogue, HasTheClassesFieldsAndSizesThatTheServerKnows) {
    const std::vector<Row> messages = Messages();
    ExpectTotals(messages, 658, 2569, 7256);
    ExpectTotals(Records(), 284, 1276, 4731);

    std::set<int> ids;
    for (const Row& row : messages) {
        const std::string name = row.name;
        // The last four characters of a class name are its id in hex: pt_ping_a10a gives 0xA10A,
        // 41226.
        EXPECT_EQ(row.id, std::stoi(name.substr(name.size() - 4), nullptr, 16)) << name;
        ids.insert(row.id);
    }
    // Fewer ids than the 658 classes: an id alone does not always name one class.
    EXPECT_EQ(ids.size(), 656U);
}

TEST(Catalogue, EveryClassSurvivesTheWireAndRefusesEveryShorterPayload) {
    std::vector<Row> rows = Messages();
    std::vector<Row> records = Records();
    rows.insert(rows.end(), records.begin(), records.end());

    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(row.filled, row.expected);

        for (std::size_t size = 0; size < row.filled.size(); ++size) {
            // A copy of its own lets the sanitizer see a read past the end.
            const Bytes cut(row.filled.begin(), row.filled.begin() + size);
            ASSERT_THROW(row.roundTrip(cut), DecodeError) << "cut at " << size;
        }

        // The failed decodings above may have left part of their values in the shared object, so
        // this also shows that a full decoding overwrites them. The empty payload must come last,
        // to find filled lists and strings to clear.
        EXPECT_EQ(row.roundTrip(row.filled), row.filled);
        EXPECT_EQ(row.roundTrip(row.empty), row.empty) << "a second decoding leaves nothing of the first";
    }
}

}  // namespace
