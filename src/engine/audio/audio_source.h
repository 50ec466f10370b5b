#pragma once

#include <memory>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace engine {

class Voice;

/// Plays its clip, and any number of one-shots beside it. Sound has no place in the world. A source that is disabled
/// or inactive stops, and plays nothing.
class AudioSource final : public Behaviour {
public:
    AudioSource();
    ~AudioSource() override;

    static void Describe(Fields<AudioSource>& fields);

    const Ref<AudioClip>& Clip() const { return clip; }
    /// Another clip stops the one that is playing.
    void SetClip(Ref<AudioClip> value);

    /// One-shots never loop.
    bool Loop() const { return loop; }
    void SetLoop(bool value);

    /// From 0 to 1; it also scales the one-shots.
    float Volume() const { return volume; }
    void SetVolume(float value);

    /// Plays the clip from its beginning.
    void Play();
    /// A scale above 1 plays the shot louder than the source's volume.
    void PlayOneShot(const Ref<AudioClip>& shot, float volumeScale = 1);
    /// Ends the one-shots too.
    void Stop();
    /// One-shots included.
    bool IsPlaying() const;

private:
    struct OneShot {
        std::unique_ptr<Voice> voice;
        float volumeScale;
    };

    void OnDisable() override { Stop(); }

    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1;

    std::unique_ptr<Voice> voice;
    std::vector<OneShot> oneShots;
};

/// Marks the object that hears. Since sound has no place in the world, where it stands makes no difference.
class AudioListener final : public Behaviour {};

}  // namespace engine
