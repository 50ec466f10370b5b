#pragma once

#include <memory>

#include "engine/core/asset.h"
#include "engine/core/operation.h"

namespace engine {

class AudioClipRequest;
class Sound;
struct Samples;

/// A sound that sources can play. What is playing when its clip is destroyed plays on.
class AudioClip final : public Asset {
public:
    explicit AudioClip(Samples samples);

    /// Fetches the address as a web request does, and decodes it on a worker thread.
    static std::shared_ptr<AudioClipRequest> Load(std::string address);

    /// In seconds.
    float Length() const;

private:
    friend class AudioSource;

    std::shared_ptr<Sound> sound;
};

/// A clip that is being loaded. It fails for a file that is missing or holds no sound.
class AudioClipRequest final : public Operation {
public:
    /// None until the request is done, and after a failure.
    const Ref<AudioClip>& Clip() const { return clip; }

private:
    friend class AudioClip;

    void Decode(std::string bytes);

    Ref<AudioClip> clip;
};

}  // namespace engine
