#pragma once

#include "net/codec/field_codec.h"
#include "net/pt.h"

namespace qz::net::NetBase {

/// The base of each generated message. Being a template, its code is compiled only where the message is constructed.
template <class Self, std::uint16_t MessageId>
class Message : public Pt {
public:
    static constexpr std::uint16_t kId = MessageId;

    Message() { Id = kId; }

    std::shared_ptr<Pt> createNew() const final {
        // Adopted as a Pt, so that all messages share the code of one control block.
        return std::shared_ptr<Pt>(static_cast<Pt*>(new Self));
    }

    [[gnu::flatten]] void fromBinary(ByteView binary) final {
        ByteReader reader(binary);
        ReadFields(reader, static_cast<Self&>(*this));
    }

    Bytes toBinary() const final {
        ByteWriter writer;
        WriteFields(writer, static_cast<const Self&>(*this));
        return std::move(writer.data);
    }
};

}  // namespace qz::net::NetBase
