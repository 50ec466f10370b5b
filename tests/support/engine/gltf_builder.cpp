/*
 * Collects lists of numbers into one buffer and wraps it, with the JSON that describes it, as a
 * binary glTF. Each list gets an accessor and a buffer view of its own, so both have the same
 * index. The constructor puts the empty lists in place that Add appends to, and Bytes can be
 * called after any number of additions.
 */
#include "support/engine/gltf_builder.h"

#include "engine/io/json.h"

namespace test {
namespace {

using engine::Value;

template <class T>
std::string BytesOf(const std::vector<T>& numbers) {
    return {reinterpret_cast<const char*>(numbers.data()), numbers.size() * sizeof(T)};
}

std::string Word(std::size_t value) {
    return BytesOf(std::vector{static_cast<std::uint32_t>(value)});
}

void Pad(std::string& bytes) {
    // The outer remainder turns 4 into 0 for a length that is already aligned: 5 bytes gain 3
    // spaces, 8 gain none.
    bytes.append((4 - bytes.size() % 4) % 4, ' ');
}

}  // namespace

GltfBuilder::GltfBuilder(std::string_view json) : document(engine::Json::Parse(json)) {
    document.Set("asset", Value::Record({{"version", "2.0"}}));
    document.Set("accessors", Value::List());
    document.Set("bufferViews", Value::List());
}

GltfBuilder& GltfBuilder::Floats(std::string_view type, const std::vector<float>& numbers) {
    return Add(type, 5126, numbers.size(), BytesOf(numbers));
}

GltfBuilder& GltfBuilder::Shorts(std::string_view type, const std::vector<std::uint16_t>& numbers) {
    return Add(type, 5123, numbers.size(), BytesOf(numbers));
}

GltfBuilder& GltfBuilder::Add(std::string_view type, int componentType, std::size_t count, std::string_view bytes) {
    // MAT4 is named because its last digit would give 4 instead of 16. For VEC3 the digit is
    // right: 12 numbers make a count of 4.
    const std::size_t width = type == "SCALAR" ? 1 : type == "MAT4" ? 16 : type.back() - '0';
    document.Find("accessors")
        ->Append(Value::Record({{"bufferView", document["bufferViews"].Size()},
                                {"componentType", componentType},
                                {"count", count / width},
                                {"type", type}}));
    // The offset is the buffer's size before these bytes go in, so this must precede the append.
    // The length leaves out the padding.
    document.Find("bufferViews")
        ->Append(Value::Record({{"buffer", 0}, {"byteOffset", buffer.size()}, {"byteLength", bytes.size()}}));
    buffer += bytes;
    Pad(buffer);
    document.Set("buffers", Value::List({Value::Record({{"byteLength", buffer.size()}})}));
    return *this;
}

std::string GltfBuilder::Bytes() const {
    std::string json = engine::Json::Write(document);
    Pad(json);
    // The explicit 4 takes in the literal's closing zero, which completes the four-byte chunk
    // type.
    const std::string chunks = Word(json.size()) + "JSON" + json + Word(buffer.size()) + std::string("BIN", 4) + buffer;
    // The total includes the 12 bytes of the header itself: the magic, the version and this
    // length.
    return "glTF" + Word(2) + Word(12 + chunks.size()) + chunks;
}

}  // namespace test
