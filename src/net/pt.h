#pragma once

#include <memory>

#include "net/codec/bytes.h"

namespace qz::net::NetBase {

/// A protocol message. Its id and sequence number travel in the frame's head, its fields in the payload.
class Pt {
public:
    virtual ~Pt() = default;

    /// An empty message of the same class.
    virtual std::shared_ptr<Pt> createNew() const = 0;

    /// Throws DecodeError for a short payload and ignores bytes behind the last field. Keeps no view of `binary`.
    virtual void fromBinary(ByteView binary) = 0;

    /// Throws EncodeError for a string or a list that is too long.
    virtual Bytes toBinary() const = 0;

    std::uint16_t GetID() const { return Id; }

    std::uint16_t Id = 0;

    /// 0 unless the sender numbers the message.
    std::uint32_t seq = 0;

protected:
    Pt() = default;
    Pt(const Pt&) = default;
    Pt& operator=(const Pt&) = default;
};

}  // namespace qz::net::NetBase
