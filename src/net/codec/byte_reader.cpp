/*
 * Holds the reader's raw read and the throw behind Require.
 */
#include "net/codec/byte_reader.h"

#include <fmt/core.h>

namespace qz::net::NetBase {

std::optional<Bytes> ByteReader::Read_bytes(int len) {
    if (len < 0) throw std::out_of_range("cannot read a negative number of bytes");
    const auto size = static_cast<std::size_t>(len);
    // Tested before Take, which would throw DecodeError instead; the cursor stays put. A len of 0
    // gives an empty vector, not none.
    if (size > Remaining()) return std::nullopt;
    const std::uint8_t* start = Take(size);
    return Bytes(start, start + size);
}

void ByteReader::ThrowTooShort(std::size_t needed, std::size_t remaining) {
    throw DecodeError(fmt::format("a field needs {} bytes, but the payload has only {} left", needed, remaining));
}

}  // namespace qz::net::NetBase
