#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace qz::net::NetBase {

/// An integer or a float, which travels as its bits with the most significant byte first.
template <class T>
concept WireNumber = std::is_arithmetic_v<T>;

/// Copies one number between the machine's byte order and the wire's; the conversion is its own inverse.
template <std::size_t Size>
void CopyBigEndian(void* to, const void* from) {
    static_assert(std::endian::native == std::endian::little);
    std::uint64_t bits = 0;
    std::memcpy(&bits, from, Size);
    if constexpr (Size == 2) bits = __builtin_bswap16(static_cast<std::uint16_t>(bits));
    if constexpr (Size == 4) bits = __builtin_bswap32(static_cast<std::uint32_t>(bits));
    if constexpr (Size == 8) bits = __builtin_bswap64(bits);
    std::memcpy(to, &bits, Size);
}

/// `from` must hold `sizeof(T)` bytes.
template <WireNumber T>
T LoadBigEndian(const std::uint8_t* from) {
    T value;
    CopyBigEndian<sizeof(T)>(&value, from);
    return value;
}

/// `to` must have room for `sizeof(T)` bytes. Returns the place behind them.
template <WireNumber T>
std::uint8_t* StoreBigEndian(std::uint8_t* to, T value) {
    CopyBigEndian<sizeof(T)>(to, &value);
    return to + sizeof(T);
}

}  // namespace qz::net::NetBase
