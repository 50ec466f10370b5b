// The sound manager.

#include "config/rows/skill_rows.h"
#include "engine/audio/audio_source.h"
#include "engine/core/transform.h"
#include "presentation/sound/sound_mng.h"
#include "script/wrap.h"

MIREL_WRAP(SoundMng) {
    using engine::AudioClip;
    using engine::Ref;
    // Defaults fill the trailing parameters in the order listed, so PlaySound called without its
    // last three arguments gets 0.5, false and false, and PlayLoadedSound gets true, false and 1.
    // A parameter added to the end of one of these methods therefore shifts which parameters the
    // defaults fill. AddCache has two forms, told apart by the number of arguments: a string
    // alone, or a string with an audio clip.
    vm.Class<SoundMng>("SoundMng")
        .Function<&SoundMng::CreateNew>("CreateNew")
        .Function<&SoundMng::PlayLoadedSound>("PlayLoadedSound", {.defaults = {true, false, 1}})
        .Function<Pick<void(const std::string&)>(&SoundMng::AddCache)>("AddCache")
        .Function<Pick<void(const std::string&, const Ref<AudioClip>&)>(&SoundMng::AddCache)>("AddCache")
        .Function<&SoundMng::StopPlaySoundEffect>("StopPlaySoundEffect")
        .Function<&SoundMng::PlayingSoundEffect>("PlayingSoundEffect")
        .Function<&SoundMng::PlaySound>("PlaySound", {.defaults = {0.5, false, false}})
        .Function<&SoundMng::PlaySoundEffect>("PlaySoundEffect")
        .Function<&SoundMng::GetSceneSoundValue>("GetSceneSoundValue", {.defaults = {20}})
        .Function<&SoundMng::PlaySkillSoundList>("PlaySkillSoundList")
        .Function<&SoundMng::SetCurAllVoiceValue>("SetCurAllVoiceValue", {.defaults = {false}})
        .Function<&SoundMng::SetCurAllVoiceValueAlongSystemSetting>("SetCurAllVoiceValueAlongSystemSetting",
                                                                    {.defaults = {false}})
        .Function<&SoundMng::SetCurSoundValue>("SetCurSoundValue", {.defaults = {false}})
        .Function<&SoundMng::SetCurBgmValue>("SetCurBgmValue", {.defaults = {false}})
        .Function<&SoundMng::InsertPlayBGM>("InsertPlayBGM", {.defaults = {1}})
        .Function<&SoundMng::CancelInserBGN>("CancelInserBGN")
        .Function<&SoundMng::StopPlayBGM>("StopPlayBGM")
        .Function<&SoundMng::AutoPlayBGM>("AutoPlayBGM")
        .New();
}
