/*
 * Decodes a whole sound from memory into 16-bit values. `Decode` wraps the bytes in a
 * `MemoryFile`, `Open` hands that to libsndfile through callbacks, and a loop then reads floats
 * piece by piece and converts them. The memory file must outlive the opened sound, because the
 * library calls back into it on each read.
 */
#include "engine/audio/samples.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace engine {
namespace {

constexpr sf_count_t kFramesPerRead = 4096;
/// About 50 minutes of stereo; a small file can claim, or unpack to, far more.
constexpr std::size_t kMaxValues = 256 * 1024 * 1024;

using SoundFile = std::unique_ptr<SNDFILE, decltype(&sf_close)>;

/// Bytes in memory, behind the library's interface to files.
struct MemoryFile {
    static MemoryFile& Of(void* self) { return *static_cast<MemoryFile*>(self); }

    static sf_count_t Length(void* self) { return static_cast<sf_count_t>(Of(self).bytes.size()); }
    static sf_count_t Tell(void* self) { return Of(self).position; }

    static sf_count_t Seek(sf_count_t offset, int whence, void* self) {
        const sf_count_t origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? Tell(self) : Length(self);
        // The clamp keeps the position between 0 and the length. With 100 bytes and a position of
        // 90, a move of 20 from there is cut to 10 and ends at 100. `Read` depends on this, as
        // `copy` throws for a position past the end.
        return Of(self).position = origin + std::clamp(offset, -origin, Length(self) - origin);
    }

    static sf_count_t Read(void* target, sf_count_t count, void* self) {
        MemoryFile& file = Of(self);
        const auto copied = static_cast<sf_count_t>(file.bytes.copy(
            static_cast<char*>(target), static_cast<std::size_t>(count), static_cast<std::size_t>(file.position)));
        file.position += copied;
        return copied;
    }

    std::string_view bytes;
    sf_count_t position = 0;
};

SoundFile Open(MemoryFile& memory, SF_INFO& info) {
    // The library keeps the outcome of the last opening in a global.
    static std::mutex mutex;
    // The lock must also cover `sf_strerror`, or another thread's opening could replace the error
    // text first.
    const std::lock_guard lock(mutex);

    SF_VIRTUAL_IO access{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, nullptr, &MemoryFile::Tell};
    SoundFile file(sf_open_virtual(&access, SFM_READ, &info, &memory), sf_close);
    if (!file) throw std::runtime_error(sf_strerror(nullptr));
    return file;
}

/// Lossy formats overshoot, so values are clipped here and not left to wrap around.
std::int16_t ToInteger(float value) {
    constexpr float kFullScale = std::numeric_limits<std::int16_t>::max();
    // NaN is sorted out first, since `clamp` would let it through. Full scale is 32767 both ways,
    // so -1 becomes -32767.
    return std::isnan(value) ? 0 : static_cast<std::int16_t>(std::lrint(std::clamp(value, -1.f, 1.f) * kFullScale));
}

}  // namespace

Samples Samples::Decode(std::string_view bytes) {
    MemoryFile memory{bytes};
    SF_INFO info{};
    const SoundFile file = Open(memory, info);
    // Checked before use: the channel count sizes the buffer below, and `Seconds` divides by both
    // numbers.
    if (info.channels < 1 || info.channels > 2 || info.samplerate < 1) {
        throw std::runtime_error("the sound is neither mono nor stereo");
    }

    Samples samples{{}, info.channels, info.samplerate};
    std::vector<float> piece(static_cast<std::size_t>(kFramesPerRead * info.channels));
    for (sf_count_t frames; (frames = sf_readf_float(file.get(), piece.data(), kFramesPerRead)) > 0;) {
        // Tested before each append, so the values can pass the limit by one piece, at most 8192
        // of them in stereo.
        if (samples.values.size() > kMaxValues) throw std::runtime_error("the sound is too long");
        // The last read is usually short; what lies beyond `frames` in the buffer is left over
        // from earlier.
        std::transform(piece.begin(), piece.begin() + frames * info.channels, std::back_inserter(samples.values),
                       ToInteger);
    }
    samples.values.shrink_to_fit();
    return samples;
}

}  // namespace engine
