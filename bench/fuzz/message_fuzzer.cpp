// Decodes arbitrary bytes as any message. The first two bytes choose the class; the rest is the payload.

#include <cstdlib>

#include "net/codec/byte_ar_b.h"
#include "protocol/catalogue.h"

namespace {

using namespace qz::net::NetBase;

#define PROTOTYPE(Message) Message().createNew(),
const std::shared_ptr<Pt> prototypes[] = {MIREL_FOR_EACH_MESSAGE(PROTOTYPE)};
#undef PROTOTYPE

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const ByteView input(data, size);
    const std::shared_ptr<Pt> message = prototypes[ByteAr_b::b2us(input) % std::size(prototypes)]->createNew();

    Bytes encoded;
    try {
        message->fromBinary(input.subspan(2));
        encoded = message->toBinary();
    } catch (const DecodeError&) {
        return 0;
    } catch (const EncodeError&) {
        // Replacing bad UTF-8 can make a text longer than a count can say.
        return 0;
    }

    // What the encoder wrote must decode, and to the same thing.
    message->fromBinary(encoded);
    if (message->toBinary() != encoded) std::abort();
    return 0;
}
