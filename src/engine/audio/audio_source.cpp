/*
 * Plays one main voice and a list of one-shot voices, each a `Voice` that sounds for as long as it
 * exists or until its sound ends. Stopping is therefore just destroying voices, and volume changes
 * are passed on to those that are still held.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/voice.h"
#include "engine/core/class_info.h"

namespace engine {
namespace {

/// NaN is silence.
float Gain(float volume) {
    return volume > 0 ? std::min(volume, 1.f) : 0;
}

/// A one-shot's scale may take it above the source's volume, and above its recording.
float ShotGain(float volume, float volumeScale) {
    // A volume of 0.5 with a scale of 4 gives a gain of 2, which `Gain` would have cut to 1.
    const float gain = volume * volumeScale;
    return gain > 0 ? std::min(gain, Voice::kLoudest) : 0;
}

}  // namespace

MIREL_REGISTER(AudioSource);
MIREL_REGISTER(AudioListener);

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(Fields<AudioSource>& fields) {
    fields.Add("clip", &AudioSource::clip).Add("loop", &AudioSource::loop).Add("volume", &AudioSource::volume);
}

void AudioSource::SetClip(Ref<AudioClip> value) {
    // Setting the same clip again leaves it playing.
    if (value != clip) voice.reset();
    clip = std::move(value);
}

void AudioSource::SetLoop(bool value) {
    loop = value;
    if (voice) voice->SetLoop(loop);
}

void AudioSource::SetVolume(float value) {
    volume = Gain(value);
    if (voice) voice->SetVolume(volume);
    for (const OneShot& shot : oneShots) shot.voice->SetVolume(ShotGain(volume, shot.volumeScale));
}

void AudioSource::Play() {
    voice.reset();
    // The volume is clamped once more because `Describe` exposes the field itself, past
    // `SetVolume`.
    if (clip && IsActiveAndEnabled()) voice = std::make_unique<Voice>(clip->sound, Gain(volume), loop);
}

void AudioSource::PlayOneShot(const Ref<AudioClip>& shot, float volumeScale) {
    if (!shot || !IsActiveAndEnabled()) return;
    // Voices that have ended are dropped here, so the list does not grow with every shot.
    std::erase_if(oneShots, [](const OneShot& earlier) { return !earlier.voice->IsPlaying(); });
    oneShots.push_back({std::make_unique<Voice>(shot->sound, ShotGain(volume, volumeScale), false), volumeScale});
}

void AudioSource::Stop() {
    voice.reset();
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return (voice && voice->IsPlaying()) ||
           std::any_of(oneShots.begin(), oneShots.end(), [](const OneShot& shot) { return shot.voice->IsPlaying(); });
}

}  // namespace engine
