/*
 * Appends raw bytes, counted strings and room to be filled at the end of the payload.
 */
#include "net/codec/byte_writer.h"

#include <fmt/core.h>

namespace qz::net::NetBase {

bool ByteWriter::write_bytes(ByteView bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
    return true;
}

bool ByteWriter::write_str(std::string_view str) {
    // Count throws before anything is appended. The text "hi" becomes 00 02 68 69.
    write_short(Count(str.size()));
    return write_bytes({reinterpret_cast<const std::uint8_t*>(str.data()), str.size()});
}

std::uint8_t* ByteWriter::Extend(std::size_t size) {
    const std::size_t start = data.size();
    // Growing may move the buffer, so pointers from earlier Extend calls become invalid.
    data.resize(start + size);
    return data.data() + start;
}

void ByteWriter::ThrowTooLong(std::size_t size) {
    throw EncodeError(fmt::format("a string or list of length {} exceeds the 65535 that a message can carry", size));
}

}  // namespace qz::net::NetBase
