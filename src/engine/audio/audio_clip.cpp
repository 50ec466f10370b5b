/*
 * Turns an address into a playable sound in steps that hand over to one another: a web request
 * fetches the bytes, a worker decodes them, and a closing callback makes the clip and completes
 * the request. A failure in fetching or decoding ends in `Complete` with its text, and the clip
 * stays empty.
 */
#include "engine/audio/audio_clip.h"

#include <optional>

#include "engine/audio/voice.h"
#include "engine/io/web_request.h"
#include "engine/io/workers.h"

namespace engine {

AudioClip::AudioClip(Samples samples) : sound(std::make_shared<Sound>(std::move(samples))) {}

std::shared_ptr<AudioClipRequest> AudioClip::Load(std::string address) {
    auto request = std::make_shared<AudioClipRequest>();
    const std::shared_ptr<WebRequest> fetch = WebRequest::Send(std::move(address));
    // A plain pointer: the callback belongs to the very request that it would hold.
    fetch->Then([request, fetched = fetch.get()] {
        if (fetched->Failed()) {
            request->Complete(fetched->Error());
        } else {
            request->Decode(fetched->Bytes());
        }
    });
    return request;
}

float AudioClip::Length() const {
    return static_cast<float>(sound->Seconds());
}

void AudioClipRequest::Decode(std::string bytes) {
    struct Outcome {
        std::optional<Samples> samples;
        std::string error = "the sound was not decoded";
    };
    // Both callbacks share this, since the first writes what the second reads. The captured `self`
    // likewise keeps the request alive until the second is done.
    const auto outcome = std::make_shared<Outcome>();

    auto decode = [outcome, bytes = std::move(bytes)] {
        try {
            outcome->samples = Samples::Decode(bytes);
        } catch (const std::exception& error) {
            outcome->error = error.what();
        }
    };
    Workers::Run(std::move(decode), [this, self = shared_from_this(), outcome] {
        if (outcome->samples) clip = MakeAsset<AudioClip>(std::move(*outcome->samples));
        Complete(clip ? "" : outcome->error);
    });
}

}  // namespace engine
