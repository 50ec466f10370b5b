#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

/// A decoded sound, mono or stereo.
struct Samples {
    /// Takes WAV, Ogg and MP3, telling the format from the bytes. Throws the reason for anything else. On any thread.
    static Samples Decode(std::string_view bytes);

    double Seconds() const { return static_cast<double>(values.size()) / channels / rate; }

    /// The channels take turns.
    std::vector<std::int16_t> values;
    int channels = 1;
    /// Frames a second.
    int rate = 44100;
};

}  // namespace engine
