// Opens arbitrary bytes as a package and loads whatever it holds.

#include <cstdint>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/io/zip.h"
#include "engine/packages/package.h"

namespace {

void Open(std::string bytes) {
    engine::PackageFile file;
    try {
        file = engine::PackageFile::Decode(std::move(bytes));
    } catch (const std::runtime_error&) {
        return;
    }
    const engine::Ref<engine::Package> package = engine::Package::Open(std::move(file));
    package->LoadAll();
    package->LoadScene("a");
    package->Unload(true);
    engine::Frame::Step(0.02);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    const std::string input(reinterpret_cast<const char*>(data), size);
    Open(input);

    // Checksums stop nearly every change to an archive at the door, so the input also goes inside a sound one: as the
    // index up to its first line break, and as an asset's settings after that.
    const std::size_t lineBreak = input.find('\n');
    if (input.starts_with('{') && lineBreak != std::string::npos) {
        Open(engine::MakeZip({{"index.json", input.substr(0, lineBreak)}, {"0", input.substr(lineBreak)}}));
    }
    return 0;
}
