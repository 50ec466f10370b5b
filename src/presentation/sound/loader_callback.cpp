/*
 * Receives finished loads: effect clips go into the clip cache through GameCenter::soundMng and
 * may play at once, while music goes straight to its audio source.
 */
#include "presentation/sound/loader_callback.h"

#include "game/game_center.h"
#include "presentation/sound/sound_mng.h"

using engine::AudioClip;
using engine::Ref;

namespace {

/// The clip that a delivery holds, named after its sound; none for anything else.
Ref<AudioClip> NamedClip(const Ref<engine::Object>& kObj, const std::string& name) {
    const Ref<AudioClip> clip = kObj.As<AudioClip>();
    if (clip) clip->SetName(name);
    return clip;
}

}  // namespace

void AudioLoader::OnLoaded(const Ref<engine::Object>& kObj, bool bError) {
    bResult = bError;
    kClip = NamedClip(kObj, kName);
    if (kClip && GameCenter::soundMng) GameCenter::soundMng->AddCache(kName, kClip);
}

void AudioAutoPlayLoader::OnLoaded(const Ref<engine::Object>& kObj, bool bError) {
    // The base call comes first because it sets kClip, which stays null when the delivery is no
    // audio clip.
    AudioLoader::OnLoaded(kObj, bError);
    if (kClip && GameCenter::soundMng) {
        GameCenter::soundMng->PlayLoadedSound(kClip, fVol, bIgnoreDuplicate, bIgnoreVolumeSetting, playCount);
    }
}

void BGMLoader::OnLoaded(const Ref<engine::Object>& kObj, bool bError) {
    bResult = bError;
    // Checked before anything changes, so an overtaken piece leaves the source as it is.
    if (!kObj.As<AudioClip>() || !kBGM || !kBGM->Enabled()) return;
    kClip = NamedClip(kObj, kName);
    kBGM->SetClip(kClip);
    kBGM->SetVolume(fVol);
    kBGM->Play();
    // A clip of 90 seconds with a playCount of 2 reports 180.
    if (playCount != 0 && OnPlayTime) OnPlayTime(kClip->Length() * static_cast<float>(playCount));
}
