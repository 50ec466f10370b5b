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
    /// Seconds from its start until the next one may start.
    float holdTime = 0;
    /// Game time of its creation, and then of its start.
    double startTime = 0;
};

/// Plays effects on one source and music on another. The game speaks to it through SoundMng.
///
/// Times are the game clock's, kept as doubles: a float loses the hundredths that the two-second window and the hold
/// times of a sequence are measured in.
class SoundPlayer : public engine::Behaviour {
public:
    /// As a music volume: the one of the settings.
    static constexpr float kSettingsVolume = -1;
    /// Within this time a clip that asks not to be repeated is dropped.
    static constexpr double kDuplicateSeconds = 2.0;

    /// Adds the two sources, finds or adds the listener, and applies the settings' two switches.
    void Init(const engine::Ref<SoundLoader>& loader);

    /// Gives the cached clip, or none when the name is refused or the sound plays only once it has loaded.
    engine::Ref<engine::AudioClip> PlaySound(const std::string& kClipName, float volumn_mostTimeNoUse,
                                             bool bIgnoreDuplicate, bool bIgnoreVolumeSetting);
    /// With `bIgnoreDuplicate`, a clip that played less than two seconds ago is dropped.
    void PlayLoadedSound(const engine::Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                         bool bIgnoreVolumeSetting, int playCount);
    /// The volume counts only with `bIgnoreVolumeSetting`, and only for a single play; more plays loop the clip.
    void PlaySound(const engine::Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreVolumeSetting,
                   int playCount);
    /// Ends a looped effect.
    void CancelRePlay() { StopPlaySoundEffect(); }
    void StopPlaySoundEffect() { mySoundSource->Stop(); }
    bool PlayingSoundEffect() const { return mySoundSource->IsPlaying(); }
    /// The first sound starts at the next update, and each holds the next back for its time.
    void PlaySkillSoundList(const std::vector<SkillSoundPair>& list);

    // Each stores the volume in the settings; 0 switches the source off. `record` is not used.
    void SetCurBgmValue(float value, bool record = false);
    void SetCurSoundValue(float value, bool record = false);
    void SetCurAllVoiceValue(float value, bool record = false);
    /// Applies the settings' two switches; the arguments do not count.
    void SetCurAllVoiceValueAlongSystemSetting(float value = 0, bool record = false);

    /// After `playCount` plays the automatic music resumes; with 0 the piece never ends. Only the latest piece asked
    /// for since the last stop takes the music source when it has loaded.
    void PlayBGM(const std::string& kBGM, int playCount, float vol);
    /// Stops the music and takes its clip off the source.
    void StopPlayBGM();
    void InsertPlayBGM(const std::string& name, int count = 1);
    void CancelInserBGNDelay(float delayTime);
    /// Resumes the automatic music, and cancels every resumption still pending.
    void CancelInserBGN();
    /// The music that resumes after an inserted piece.
    void AutoPlayBGM();
    /// Starts the login piece in the login stage, else the music of the main player's scene, at `volume`; without a
    /// scene row, the default piece at 0.3.
    void PlayStageMusic(const std::string& loginPiece, float volume);

    /// By clip name: the game time of its last accepted play, or of its entry into the cache.
    std::unordered_map<std::string, double> SoundPlayTime;

private:
    using Sequence = std::deque<SoundPlayTask>;

    void OnUpdate() override;
    /// Tells whether the sequence is over.
    bool Advance(Sequence& sequence);
    void Start(SoundPlayTask& task);
    /// Keeps a piece that is still loading from taking the music source.
    void AbandonPendingMusic();

    engine::Ref<SoundLoader> mySoundLoader;
    engine::Ref<engine::AudioListener> myListener;
    engine::Ref<engine::AudioSource> mySoundSource;
    engine::Ref<engine::AudioSource> myBgmSource;
    /// In the order they were queued. Shared, so that a sequence queued while they are walked does not move them.
    std::vector<std::shared_ptr<Sequence>> soundTaskList;
    /// Those found over in this frame.
    std::vector<std::shared_ptr<Sequence>> completeList;
    std::weak_ptr<BGMLoader> pendingMusic;
};
