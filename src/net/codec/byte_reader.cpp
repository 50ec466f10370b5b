#include "net/codec/byte_reader.h"

#include <fmt/core.h>

#include "net/codec/byte_ar_b.h"

namespace qz::net::NetBase {

std::optional<Bytes> ByteReader::Read_bytes(int len) {
    if (len < 0) throw std::out_of_range("cannot read a negative number of bytes");
    const auto size = static_cast<std::size_t>(len);
    if (size > Remaining()) return std::nullopt;
    const std::uint8_t* start = Take(size);
    return Bytes(start, start + size);
}

std::string ByteReader::Read_str() {
    const std::size_t size = Read_ushort();
    return ByteAr_b::b2str({Take(size), size});
}

void ByteReader::ThrowTooShort(std::size_t size) const {
    throw DecodeError(
        fmt::format("a payload of {} bytes lacks the {} needed at offset {}", data.size(), size, read_indx));
}

}  // namespace qz::net::NetBase
