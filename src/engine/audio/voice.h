#pragma once

#include <memory>

#include "engine/audio/samples.h"

namespace engine {

/// Samples that are ready to be played. They move to the device when they first sound there.
class Sound {
public:
    explicit Sound(Samples samples) : samples(std::move(samples)) {}
    Sound(const Sound&) = delete;
    ~Sound();

    double Seconds() const { return samples.Seconds(); }

private:
    friend class Voice;

    unsigned Buffer();

    Samples samples;
    unsigned buffer = 0;
    /// Which opening of the device the buffer belongs to.
    int opening = 0;
};

/// One playing of a sound, from its construction to the sound's end or its own.
class Voice {
public:
    Voice(std::shared_ptr<Sound> sound, float volume, bool loop);
    Voice(const Voice&) = delete;
    ~Voice();

    /// The loudest gain the library mixes.
    static constexpr float kLoudest = 1000;

    bool IsPlaying() const;
    /// 1 is the sound as recorded; up to `kLoudest`.
    void SetVolume(float volume);
    /// Switched off, the sound plays to the end of the round that it is in.
    void SetLoop(bool value);

private:
    bool IsOnDevice() const;

    std::shared_ptr<Sound> sound;
    /// 0 when there is no device, or it has no room for one more; the clock then says when the sound is over.
    unsigned source = 0;
    int opening = 0;
    double startTime = 0;
    bool loop = false;
};

}  // namespace engine
