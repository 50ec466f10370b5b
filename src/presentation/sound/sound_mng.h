#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class AudioClip;
class Transform;
}  // namespace engine

class SoundLoader;
class SoundPlayer;
struct SkillSoundPair;
enum class SystemSettingType;

/// The game's one entry point for sound. It owns the loader and the player, whose headers have the details; before Init
/// it has neither, and its operations throw.
class SoundMng {
public:
    virtual ~SoundMng() = default;

    /// The root component's manager, started afresh, or else a new one for the caller to store.
    static std::shared_ptr<SoundMng> CreateNew();
    virtual void Init();
    virtual void UnRegist();

    /// The volume counts only with `bIgnoreVolumeSetting`. The names "" and "0" play nothing.
    void PlaySound(const std::string& soundName, float volumn_mostTimeNoUse = 0.5f, bool bIgnoreDuplicate = false,
                   bool bIgnoreVolumeSetting = false);
    /// By its row in the table of sound effects.
    void PlaySoundEffect(int confId);
    void PlayLoadedSound(const engine::Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse,
                         bool bIgnoreDuplicate = true, bool bIgnoreVolumeSetting = false, int playCount = 1);
    void PlaySkillSoundList(const std::vector<SkillSoundPair>& list);
    void StopPlaySoundEffect();
    bool PlayingSoundEffect() const;

    /// How loud a sound at `point` is at `center`: 1 at any distance, and 0 when either is gone.
    static float GetSceneSoundValue(const engine::Ref<engine::Transform>& point,
                                    const engine::Ref<engine::Transform>& center, float limit = 20);

    /// Preloads a sound.
    void AddCache(const std::string& soundName);
    /// Counts as a play for the dropping of duplicates.
    void AddCache(const std::string& kName, const engine::Ref<engine::AudioClip>& kClip);

    void SetCurSoundValue(float value, bool record = false);
    void SetCurBgmValue(float value, bool record = false);
    void SetCurAllVoiceValue(float value, bool record = false);
    void SetCurAllVoiceValueAlongSystemSetting(float value, bool record = false);
    void OnUpdateSystemSettings(SystemSettingType type, bool open);

    /// Starts the current stage's music: in the login stage its own piece, else the music of the main player's scene.
    void AutoPlayBGM();
    void StopPlayBGM();
    /// Plays a piece `count` times, and then the stage's music again.
    void InsertPlayBGM(const std::string& name, int count = 1);
    void CancelInserBGN();
    void CancelInserBGNDelay(float delayTime);

    const engine::Ref<SoundPlayer>& Player() const { return mySoundPlayer; }
    const engine::Ref<SoundLoader>& Loader() const { return mySoundLoader; }

private:
    /// Throw with the reason when the manager was never started.
    SoundPlayer& ThePlayer() const;
    SoundLoader& TheLoader() const;

    engine::Ref<SoundPlayer> mySoundPlayer;
    engine::Ref<SoundLoader> mySoundLoader;
};
