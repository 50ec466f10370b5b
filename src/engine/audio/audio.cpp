// All that talks to the sound library: the device, its buffers and its sources.

#include "engine/audio/audio.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/voice.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/application.h"

namespace engine {
namespace {

struct Output {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool isLoopback = false;
    /// Whether opening has been tried since the last reset.
    bool tried = false;
    /// Counts up at each reset. Buffers and sources of an earlier opening went with their device.
    int opening = 1;
};

Output output;

const Frame::System closeAtShutdown{Frame::Phase::Shutdown, &Audio::Reset};

/// Takes over the device, which may be null.
bool Use(ALCdevice* device, const ALCint* attributes) {
    output.tried = true;
    output.context = device ? alcCreateContext(device, attributes) : nullptr;
    if (!output.context) {
        if (device) alcCloseDevice(device);
        return false;
    }
    output.device = device;
    alcMakeContextCurrent(output.context);
    return true;
}

bool HasDevice() {
    if (!output.tried && !Application::IsHeadless() && !Use(alcOpenDevice(nullptr), nullptr)) {
        Log::Warning("There is no sound device");
    }
    return output.device != nullptr;
}

}  // namespace

void Audio::Reset() {
    if (output.device) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(output.context);
        alcCloseDevice(output.device);
    }
    output = {.opening = output.opening + 1};
}

bool Audio::OpenLoopback() {
    Reset();
    // Pairs of a key and its value. Without the limiter, what comes out is the plain sum of the sounds.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT,           ALC_FREQUENCY,   kLoopbackRate,
                                 ALC_OUTPUT_LIMITER_SOFT,  ALC_FALSE,       0};
    output.isLoopback = Use(alcLoopbackOpenDeviceSOFT(nullptr), attributes);
    return output.isLoopback;
}

std::vector<std::int16_t> Audio::Mix(int frames) {
    std::vector<std::int16_t> mixed(2 * static_cast<std::size_t>(std::max(frames, 0)));
    if (output.isLoopback && frames > 0) alcRenderSamplesSOFT(output.device, mixed.data(), frames);
    return mixed;
}

Sound::~Sound() {
    if (opening == output.opening) alDeleteBuffers(1, &buffer);
}

unsigned Sound::Buffer() {
    if (opening != output.opening) {
        opening = output.opening;
        alGenBuffers(1, &buffer);
        alBufferData(buffer, samples.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.values.data(),
                     static_cast<ALsizei>(samples.values.size() * sizeof(std::int16_t)), samples.rate);
    }
    return buffer;
}

Voice::Voice(std::shared_ptr<Sound> played, float volume, bool loop)
    : sound(std::move(played)), opening(output.opening), startTime(Time::Real()), loop(loop) {
    if (HasDevice()) alGenSources(1, &source);
    if (!IsOnDevice()) return;

    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->Buffer()));
    alSourcei(source, AL_LOOPING, loop);
    // The library caps a source's gain at 1 unless told otherwise; a one-shot may be louder than its recording.
    alSourcef(source, AL_MAX_GAIN, kLoudest);
    SetVolume(volume);
    alSourcePlay(source);
}

Voice::~Voice() {
    if (IsOnDevice()) alDeleteSources(1, &source);
}

bool Voice::IsOnDevice() const {
    return source != 0 && opening == output.opening;
}

bool Voice::IsPlaying() const {
    if (opening != output.opening) return false;
    if (source == 0) return loop || Time::Real() < startTime + sound->Seconds();

    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
}

void Voice::SetVolume(float volume) {
    if (IsOnDevice()) alSourcef(source, AL_GAIN, volume);
}

void Voice::SetLoop(bool value) {
    if (value == loop || !IsPlaying()) return;
    if (loop && sound->Seconds() > 0) {
        const double now = Time::Real();
        startTime = now - std::fmod(now - startTime, sound->Seconds());
    }
    loop = value;
    if (IsOnDevice()) alSourcei(source, AL_LOOPING, loop);
}

}  // namespace engine
