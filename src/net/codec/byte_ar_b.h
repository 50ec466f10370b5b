#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "net/codec/bytes.h"

/// Converters between single values and their big-endian bytes. They hold no state, so any thread may call them.
namespace ByteAr_b {

using qz::net::NetBase::Bytes;
using qz::net::NetBase::ByteView;

Bytes b2b(std::uint8_t value);
Bytes s2b(std::uint16_t value);
Bytes s2b(std::int16_t value);
Bytes i2b(std::uint32_t value);
Bytes i2b(std::int32_t value);
Bytes l2b(std::uint64_t value);
Bytes l2b(std::int64_t value);
Bytes f2b(float value);

/// A 16-bit count and the text. Throws EncodeError above 65,535 bytes.
Bytes str2b(std::string_view str);

// These read the first bytes, and give 0 when there are too few.
std::uint8_t b2b(ByteView bytes);
std::uint16_t b2us(ByteView bytes);
std::int16_t b2s(ByteView bytes);
std::uint32_t b2ui(ByteView bytes);
std::int32_t b2i(ByteView bytes);
std::uint64_t b2ul(ByteView bytes);
std::int64_t b2l(ByteView bytes);

/// Unlike the others it reads the last four bytes, which scripts may rely on.
float b2f(ByteView bytes);

/// All the bytes as text, with U+FFFD for each sequence that is not UTF-8.
std::string b2str(ByteView bytes);

/// Copies `len` bytes from `off` to the start of `get_bytes` and returns `data`; none when `data` is too short.
/// A negative `len` or `off`, or a `get_bytes` without room, throws.
std::optional<ByteView> PickBytes(ByteView data, int len, std::span<std::uint8_t> get_bytes, int off);

/// Like PickBytes, but returns what is left of `data` without the piece.
std::optional<Bytes> GetBytes(ByteView data, int len, std::span<std::uint8_t> get_bytes, int off);

/// `data` followed by `write_bytes`.
Bytes WriteBytes(ByteView data, ByteView write_bytes);

}  // namespace ByteAr_b
