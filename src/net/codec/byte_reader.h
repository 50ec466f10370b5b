#pragma once

#include <optional>
#include <string>

#include "net/codec/big_endian.h"
#include "net/codec/byte_ar_b.h"
#include "net/codec/bytes.h"

namespace qz::net::NetBase {

/// A cursor over one payload, which must outlive it. A typed read that does not fit throws DecodeError and leaves
/// the cursor where it was.
class ByteReader {
public:
    explicit ByteReader(ByteView data) : data(data) {}

    /// None when fewer than `len` bytes remain. A negative `len` throws.
    std::optional<Bytes> Read_bytes(int len);

    std::uint8_t Read_byte() { return Read<std::uint8_t>(); }
    std::uint16_t Read_ushort() { return Read<std::uint16_t>(); }
    std::int16_t Read_short() { return Read<std::int16_t>(); }
    std::uint32_t Read_uint() { return Read<std::uint32_t>(); }
    std::int32_t Read_int() { return Read<std::int32_t>(); }
    float Read_float() { return Read<float>(); }
    std::uint64_t Read_ulong() { return Read<std::uint64_t>(); }
    std::int64_t Read_long() { return Read<std::int64_t>(); }

    /// When the text does not fit, its count has been consumed.
    std::string Read_str() {
        const std::size_t size = Read_ushort();
        return ByteAr_b::b2str({Take(size), size});
    }

    template <WireNumber T>
    T Read() {
        return LoadBigEndian<T>(Take(sizeof(T)));
    }

    /// Throws DecodeError unless `size` more bytes remain.
    void Require(std::size_t size) const {
        if (size > Remaining()) ThrowTooShort(size, Remaining());
    }

    /// The offset of the next unread byte.
    std::size_t ReadIndex() const { return read_indx; }
    std::size_t Remaining() const { return data.size() - read_indx; }

private:
    const std::uint8_t* Take(std::size_t size) {
        Require(size);
        const std::uint8_t* start = data.data() + read_indx;
        read_indx += size;
        return start;
    }

    // Static, so that the reader's address never escapes and its cursor can stay in a register.
    [[noreturn]] static void ThrowTooShort(std::size_t needed, std::size_t remaining);

    ByteView data;
    std::size_t read_indx = 0;
};

}  // namespace qz::net::NetBase
