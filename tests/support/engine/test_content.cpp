/*
 * Writes sources into a temporary folder and runs the packer on them, and builds WAV data byte by
 * byte. The constructor settles the folders in `options` before it packs, and later calls of Pack
 * and Open rely on them. Sources stay on disk between calls, so a later Pack needs just the new or
 * changed ones.
 */
#include "support/engine/test_content.h"

#include <cstdint>

#include "engine/io/files.h"

namespace test {
namespace {

template <class Int>
std::string LittleEndian(std::int64_t value) {
    std::string bytes;
    // Shifting puts the lowest byte first on any machine, and `Int` sets only the width: 1000 as
    // 16 bits becomes E8 03.
    for (std::size_t i = 0; i < sizeof(Int); ++i) bytes += static_cast<char>(value >> (8 * i));
    return bytes;
}

std::string Chunk(const std::string& name, const std::string& body) {
    // The length counts the body alone, without the name or itself. No padding is added for an odd
    // length; the bodies made below are all even.
    return name + LittleEndian<std::uint32_t>(std::ssize(body)) + body;
}

}  // namespace

TestContent::TestContent(const Sources& sources) {
    options.source = folder.Path() / "source";
    options.content = folder.Path() / "data" / options.platformFolder;
    options.application = folder.Path() / "app";
    engine::Files::MakeFolder(options.source);
    Pack(sources);
}

void TestContent::Pack(const Sources& sources) const {
    for (const auto& [path, bytes] : sources) engine::Files::Write(options.source / path, bytes);
    pack::Pack(options);
}

engine::Ref<engine::Package> TestContent::Open(const std::string& name) const {
    std::string error;
    engine::Ref<engine::Package> package = engine::Package::Open(Path(name), &error);
    if (!package) throw std::runtime_error(error);
    return package;
}

std::string SteadyWav(double seconds, double level) {
    constexpr int kRate = 44100;
    constexpr int kIntegerSamples = 1;
    constexpr int kChannels = 1;
    constexpr int kFrameBytes = 2;
    const std::string format = LittleEndian<std::uint16_t>(kIntegerSamples) + LittleEndian<std::uint16_t>(kChannels) +
                               LittleEndian<std::uint32_t>(kRate) + LittleEndian<std::uint32_t>(kRate * kFrameBytes) +
                               LittleEndian<std::uint16_t>(kFrameBytes) + LittleEndian<std::uint16_t>(8 * kFrameBytes);

    // The cast cuts off the fraction: 0.25 * 32767 is 8191.75 and gives 8191.
    const std::string frame = LittleEndian<std::int16_t>(static_cast<std::int64_t>(level * INT16_MAX));
    std::string data;
    // The bound is a fraction when `seconds` does not fit whole samples, and then one more frame
    // is written. Half a second gives 22050.
    for (int i = 0; i < seconds * kRate; ++i) data += frame;
    return Chunk("RIFF", "WAVE" + Chunk("fmt ", format) + Chunk("data", data));
}

}  // namespace test
