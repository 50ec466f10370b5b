#pragma once

#include <limits>
#include <string_view>

#include "net/codec/big_endian.h"
#include "net/codec/bytes.h"

namespace qz::net::NetBase {

/// The growing payload of one message. Every write returns true.
class ByteWriter {
public:
    bool write_bytes(ByteView bytes);

    bool write_byte(std::uint8_t value) { return Write(value); }
    bool write_short(std::uint16_t value) { return Write(value); }
    bool write_short(std::int16_t value) { return Write(value); }
    bool write_int(std::uint32_t value) { return Write(value); }
    bool write_int(std::int32_t value) { return Write(value); }
    bool write_long(std::uint64_t value) { return Write(value); }
    bool write_long(std::int64_t value) { return Write(value); }
    bool write_float(float value) { return Write(value); }

    /// Throws EncodeError, and writes nothing, above 65,535 bytes.
    bool write_str(std::string_view str);

    /// Appends `size` bytes for the caller to fill, and returns their start.
    std::uint8_t* Extend(std::size_t size);

    /// The count that stands before a string or a list. Throws EncodeError when `size` does not fit it.
    static std::uint16_t Count(std::size_t size) {
        if (size > std::numeric_limits<std::uint16_t>::max()) ThrowTooLong(size);
        return static_cast<std::uint16_t>(size);
    }

    /// Everything written so far.
    Bytes data;

private:
    template <WireNumber T>
    bool Write(T value) {
        StoreBigEndian(Extend(sizeof(T)), value);
        return true;
    }

    [[noreturn]] static void ThrowTooLong(std::size_t size);
};

}  // namespace qz::net::NetBase
