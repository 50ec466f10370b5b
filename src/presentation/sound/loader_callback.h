#pragma once

#include <string>

#include "engine/audio/audio_source.h"

/// Takes what the SoundLoader has loaded.
class LoaderCallback {
public:
    virtual ~LoaderCallback() = default;

    /// `bError` is true for every delivery, whatever its name says; a failed load delivers nothing.
    virtual void OnLoaded(const engine::Ref<engine::Object>& /*kObj*/, bool /*bError*/) {}

    bool bResult = false;
};

/// Names a clip after its sound and caches it.
class AudioLoader : public LoaderCallback {
public:
    void OnLoaded(const engine::Ref<engine::Object>& kObj, bool bError) override;

    std::string kName;
    engine::Ref<engine::AudioClip> kClip;
};

/// Caches a clip and plays it as an effect.
class AudioAutoPlayLoader : public AudioLoader {
public:
    void OnLoaded(const engine::Ref<engine::Object>& kObj, bool bError) override;

    bool bIgnoreDuplicate = false;
    bool bIgnoreVolumeSetting = false;
    float fVol = 0;
    int playCount = 1;
};

/// Puts a piece on the music source, unless that is disabled or gone.
class BGMLoader : public LoaderCallback {
public:
    void OnLoaded(const engine::Ref<engine::Object>& kObj, bool bError) override;

    engine::Ref<engine::AudioClip> kClip;
    /// The music source; cleared once a later piece or a stop has overtaken this one.
    engine::Ref<engine::AudioSource> kBGM;
    float fVol = 0;
    std::string kName;
    /// 0 for no end.
    int playCount = 0;
    /// Told how many seconds those plays take.
    engine::Callback<void(float)> OnPlayTime;
};
