/*
 * Turns single numbers and strings into big-endian bytes and back, and cuts or joins runs of
 * bytes. The numeric converters all pass through Encode or Decode, which leave the byte order to
 * big_endian.h. GetBytes relies on PickBytes for the checks and the copy, then on WriteBytes to
 * join what remains.
 */
#include "net/codec/byte_ar_b.h"

#include <algorithm>

#include "engine/io/utf.h"
#include "net/codec/big_endian.h"
#include "net/codec/byte_writer.h"

namespace ByteAr_b {
namespace {

namespace wire = qz::net::NetBase;

template <class T>
Bytes Encode(T value) {
    Bytes bytes(sizeof(T));
    wire::StoreBigEndian(bytes.data(), value);
    return bytes;
}

// Bytes beyond sizeof(T) are ignored: from 00 01 FF a 16-bit read gives 1.
template <class T>
T Decode(ByteView bytes) {
    return bytes.size() < sizeof(T) ? 0 : wire::LoadBigEndian<T>(bytes.data());
}

}  // namespace

Bytes b2b(std::uint8_t value) {
    return Encode(value);
}
Bytes s2b(std::uint16_t value) {
    return Encode(value);
}
Bytes s2b(std::int16_t value) {
    return Encode(value);
}
Bytes i2b(std::uint32_t value) {
    return Encode(value);
}
Bytes i2b(std::int32_t value) {
    return Encode(value);
}
Bytes l2b(std::uint64_t value) {
    return Encode(value);
}
Bytes l2b(std::int64_t value) {
    return Encode(value);
}
Bytes f2b(float value) {
    return Encode(value);
}

Bytes str2b(std::string_view str) {
    wire::ByteWriter writer;
    writer.write_str(str);
    // A member is not moved on return by itself; without std::move the buffer would be copied.
    return std::move(writer.data);
}

std::uint8_t b2b(ByteView bytes) {
    return Decode<std::uint8_t>(bytes);
}
std::uint16_t b2us(ByteView bytes) {
    return Decode<std::uint16_t>(bytes);
}
std::int16_t b2s(ByteView bytes) {
    return Decode<std::int16_t>(bytes);
}
std::uint32_t b2ui(ByteView bytes) {
    return Decode<std::uint32_t>(bytes);
}
std::int32_t b2i(ByteView bytes) {
    return Decode<std::int32_t>(bytes);
}
std::uint64_t b2ul(ByteView bytes) {
    return Decode<std::uint64_t>(bytes);
}
std::int64_t b2l(ByteView bytes) {
    return Decode<std::int64_t>(bytes);
}

float b2f(ByteView bytes) {
    // The min keeps last() within the span: six bytes are read from index 2, while three go on
    // whole and Decode gives 0.
    return Decode<float>(bytes.last(std::min(bytes.size(), sizeof(float))));
}

std::string b2str(ByteView bytes) {
    return engine::ToValidUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::optional<ByteView> PickBytes(ByteView data, int len, std::span<std::uint8_t> get_bytes, int off) {
    if (len < 0 || off < 0) throw std::out_of_range("a piece of bytes has a negative length or offset");
    const auto length = static_cast<std::size_t>(len);
    const auto offset = static_cast<std::size_t>(off);
    // Added as size_t, since two large ints could overflow. Short data gives none even when the
    // target is too small as well.
    if (data.size() < offset + length) return std::nullopt;
    if (get_bytes.size() < length) throw std::out_of_range("a piece of bytes is longer than its target");

    std::copy_n(data.begin() + off, length, get_bytes.begin());
    return data;
}

std::optional<Bytes> GetBytes(ByteView data, int len, std::span<std::uint8_t> get_bytes, int off) {
    if (!PickBytes(data, len, get_bytes, off)) return std::nullopt;
    // PickBytes has proved that the piece lies inside data, so these cuts stay in range: five
    // bytes with off 1 and len 2 leave bytes 0, 3 and 4.
    return WriteBytes(data.first(off), data.subspan(off).subspan(len));
}

Bytes WriteBytes(ByteView data, ByteView write_bytes) {
    Bytes joined(data.size() + write_bytes.size());
    std::copy(write_bytes.begin(), write_bytes.end(), std::copy(data.begin(), data.end(), joined.begin()));
    return joined;
}

}  // namespace ByteAr_b
