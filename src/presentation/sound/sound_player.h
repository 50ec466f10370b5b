#pragma once

#include <deque>
#include <unordered_map>

#include "engine/audio/audio_source.h"

class BGMLoader;
class SoundLoader;
struct SkillSoundPair;

/// One sound of a skill's sequence.
struct SoundPlayTask {
    bool start = false;
    std::string res;
    /// Seconds until the next one may start.
    float holdTime = 0;
    float startTime = 0;
};

/// Plays effects on one source and music on another. The game speaks to it through SoundMng.
class SoundPlayer : public engine::Behaviour {
public:
    /// As a music volume: the one of the settings.
    static constexpr float kSettingsVolume = -1;

    void Init(const engine::Ref<SoundLoader>& loader);

    /// Gives the cached clip, or none when the name is refused or the sound plays only once it has loaded.
    engine::Ref<engine::AudioClip> PlaySound(const std::string& kClipName, float volumn_mostTimeNoUse,
                                             bool bIgnoreDuplicate, bool bIgnoreVolumeSetting);
    /// With `bIgnoreDuplicate`, a clip that played less than two seconds ago is dropped.
    void PlayLoadedSound(const engine::Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                         bool bIgnoreVolumeSetting, int playCount);
    /// The volume counts only with `bIgnoreVolumeSetting`, and only for a single play.
    void PlaySound(const engine::Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreVolumeSetting,
                   int playCount);
    void CancelRePlay() { StopPlaySoundEffect(); }
    void StopPlaySoundEffect() { mySoundSource->Stop(); }
    bool PlayingSoundEffect() const { return mySoundSource->IsPlaying(); }
    /// The first sound starts at the next update.
    void PlaySkillSoundList(const std::vector<SkillSoundPair>& list);

    // Each stores the volume in the settings; 0 switches the source off.
    void SetCurBgmValue(float value, bool record = false);
    void SetCurSoundValue(float value, bool record = false);
    void SetCurAllVoiceValue(float value, bool record = false);
    /// Applies the settings' two switches; the arguments do not count.
    void SetCurAllVoiceValueAlongSystemSetting(float value = 0, bool record = false);

    /// After `playCount` plays the automatic music resumes; with 0 the piece never ends.
    void PlayBGM(const std::string& kBGM, int playCount, float vol);
    void StopPlayBGM();
    void InsertPlayBGM(const std::string& name, int count = 1);
    void CancelInserBGNDelay(float delayTime);
    void CancelInserBGN();
    /// The music that resumes after an inserted piece.
    void AutoPlayBGM();
    /// Starts the login piece or the music of the main player's scene.
    void PlayStageMusic(const std::string& loginPiece, float volume);

    /// By clip name: the game time of its last accepted play, or of its entry into the cache.
    std::unordered_map<std::string, float> SoundPlayTime;

private:
    using Sequence = std::deque<SoundPlayTask>;

    void OnUpdate() override;
    void Advance(Sequence& sequence);
    /// Keeps a piece that is still loading from taking the music source.
    void AbandonPendingMusic();

    engine::Ref<SoundLoader> mySoundLoader;
    engine::Ref<engine::AudioListener> myListener;
    engine::Ref<engine::AudioSource> mySoundSource;
    engine::Ref<engine::AudioSource> myBgmSource;
    std::vector<Sequence> soundTaskList;
    std::weak_ptr<BGMLoader> pendingMusic;
};
