/*
 * Plays effects on one audio source and music on another, and steps queued skill sounds forward by
 * the frame clock. A named effect that is cached is played at once; any other is handed to the
 * loader, which plays it later. Music goes through a loading request whose receiver holds the
 * music source, so that a newer request or a stop can cut an older one off. Init has to run first,
 * because the other methods use the loader and the sources it sets. The volumes are kept in the
 * settings manager, not here.
 */
#include "presentation/sound/sound_player.h"

#include <cmath>
#include <optional>

#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/login/login_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/sound/sound_loader.h"
#include "presentation/sound/sound_mng.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

using engine::AudioClip;
using engine::AudioSource;
using engine::Ref;
using engine::SceneObject;

namespace {

/// What the frame clock may be off by after many frames.
constexpr double kRounding = 1e-5;

const std::string kDefaultPiece = "music/beijing04.mp3";
constexpr float kDefaultPieceVolume = 0.3f;

double Now() {
    return engine::Time::PreciseNow();
}

// Looked up at each call, so no pointer is kept. Init reaches this through its volume setters, so
// the settings manager must exist before the player is started.
SystemSettingMng& Settings() {
    if (!GameCenter::systemSettingMng) throw std::logic_error("Sound needs the settings manager");
    return *GameCenter::systemSettingMng;
}

/// A script may pass anything; NaN is silence.
float Volume01(float value) {
    // NaN is tested first because comparisons with it are false, which a clamp may let through.
    // Otherwise 1.7 gives 1 and -0.2 gives 0.
    return std::isnan(value) ? 0.f : engine::Clamp01(value);
}
/// No volume below silence; NaN is silence too.
float Audible(float value) {
    return value > 0 ? value : 0.f;
}

/// The music of the main player's scene, when the scene has a row.
std::optional<std::string> SceneMusic() {
    const std::shared_ptr<MainPlayerMng> manager = GameCenter::mainPlayerMng;
    if (!manager || !manager->MainPlayerInfo()) return std::nullopt;
    // A row with an empty music name still gives a value, which PlayBGM then ignores; the default
    // piece is chosen only when the manager, the player or the row is missing.
    if (const auto row = ConfigMng::Instance().GetSceneRef(manager->MainPlayerInfo()->SceneID())) return row->music;
    return std::nullopt;
}

}  // namespace

void SoundPlayer::Init(const Ref<SoundLoader>& loader) {
    mySoundLoader = loader;
    SceneObject& self = Owner();
    // A source that is already there is kept, so a second Init does not add another pair.
    if (!mySoundSource) mySoundSource = self.AddComponent<AudioSource>();
    if (!myBgmSource) myBgmSource = self.AddComponent<AudioSource>();
    const std::vector<Ref<engine::AudioListener>> listeners = engine::FindComponents<engine::AudioListener>();
    myListener = listeners.empty() ? self.AddComponent<engine::AudioListener>() : listeners.front();

    // The sources must exist by now, since both setters use them. A switch becomes full volume or
    // none, and that replaces the stored volume: 0.4 becomes 1 when the switch is on.
    SetCurBgmValue(Settings().OpenMusic() ? 1 : 0);
    SetCurSoundValue(Settings().OpenSoundEffect() ? 1 : 0);
}

// Effects

Ref<AudioClip> SoundPlayer::PlaySound(const std::string& kClipName, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                                      bool bIgnoreVolumeSetting) {
    if (kClipName.empty() || kClipName == "0") return nullptr;
    mySoundLoader->CheackAbove();
    const Ref<AudioClip>* cached = mySoundLoader->mySoundClipCache.Find(kClipName);
    if (!cached) {
        mySoundLoader->LoadSoundAsyncAutoPlay(kClipName, volumn_mostTimeNoUse, bIgnoreDuplicate, bIgnoreVolumeSetting);
        return nullptr;
    }
    const Ref<AudioClip> clip = *cached;
    PlayLoadedSound(clip, volumn_mostTimeNoUse, bIgnoreDuplicate, bIgnoreVolumeSetting, 1);
    return clip;
}

void SoundPlayer::PlayLoadedSound(const Ref<AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                                  bool bIgnoreVolumeSetting, int playCount) {
    if (!kClip) return;
    if (bIgnoreDuplicate) {
        const auto played = SoundPlayTime.find(kClip->Name());
        // A clip accepted at 10.0 is dropped at 11.9 and accepted from 12.0 on; the rounding also
        // lets 11.999995 pass. A dropped request does not move the time, so asking every half
        // second gives one play every two seconds.
        if (played != SoundPlayTime.end() && Now() + kRounding < played->second + kDuplicateSeconds) return;
        // Noted before the volume is looked at, so a play that turns out silent also holds back
        // repeats.
        SoundPlayTime[kClip->Name()] = Now();
    }
    PlaySound(kClip, volumn_mostTimeNoUse, bIgnoreVolumeSetting, playCount);
}

void SoundPlayer::PlaySound(const Ref<AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreVolumeSetting,
                            int playCount) {
    if (!kClip) return;
    // The settings' volume is a share; a volume given in its place stands as it is, also above 1.
    const float volume =
        bIgnoreVolumeSetting ? Audible(volumn_mostTimeNoUse) : Volume01(Settings().SoundEffectVolume());
    if (volume == 0) return;
    if (playCount > 1) {
        mySoundSource->SetClip(kClip);
        mySoundSource->SetLoop(true);
        mySoundSource->Play();
        // The source loops until the timer stops it: three plays of a 1.5 second clip end after
        // 4.5 seconds.
        CallLater("CancelRePlay", static_cast<float>(playCount) * kClip->Length(), [this] { CancelRePlay(); });
    } else if (mySoundSource->Enabled()) {
        // The source is disabled while the effect volume is 0, so even a play that brings its own
        // volume is dropped then.
        mySoundSource->PlayOneShot(kClip, volume);
    }
}

// Skill sound sequences

void SoundPlayer::PlaySkillSoundList(const std::vector<SkillSoundPair>& list) {
    if (list.empty()) return;
    auto sequence = std::make_shared<Sequence>();
    for (const SkillSoundPair& pair : list) sequence->push_back({false, pair.res, pair.time, Now()});
    // Each list is a sequence of its own, so the sounds of two skills run side by side and do not
    // wait for each other.
    soundTaskList.push_back(std::move(sequence));
}

void SoundPlayer::OnUpdate() {
    if (soundTaskList.empty()) return;
    completeList.clear();
    // Starting a sound runs other code, so the walk uses a copy of the list. A sequence queued
    // meanwhile gets its first step at the next update.
    const std::vector<std::shared_ptr<Sequence>> walked = soundTaskList;
    for (const std::shared_ptr<Sequence>& sequence : walked) {
        if (Advance(*sequence)) completeList.push_back(sequence);
    }
    for (const std::shared_ptr<Sequence>& finished : completeList) std::erase(soundTaskList, finished);
}

// Takes at most one step per update. With holds of 0.5 and 0.3, the second sound starts at the
// first update 0.5 seconds or more after the first, and the sequence is over 0.3 seconds after
// that. Even a hold of 0 therefore costs an update.
bool SoundPlayer::Advance(Sequence& sequence) {
    if (sequence.empty()) return true;
    SoundPlayTask& first = sequence.front();
    if (!first.start) {
        Start(first);
    } else if (Now() - first.startTime + kRounding >= first.holdTime) {
        sequence.pop_front();
        if (sequence.empty()) return true;
        Start(sequence.front());
    }
    return false;
}

void SoundPlayer::Start(SoundPlayTask& task) {
    // The step counts as started even if the name is refused or the play throws.
    task.startTime = Now();
    task.start = true;
    PlaySound(task.res, 0.5f, false, false);
}

// Volumes

void SoundPlayer::SetCurBgmValue(float value, bool) {
    value = Volume01(value);
    // Stored before the music is started, because PlayBGM reads the volume back from the settings.
    Settings().SetBGMVolume(value);
    if (value > 0) {
        myBgmSource->SetEnabled(true);
        myBgmSource->Play();
        // While the game starts up there may be no manager or stage yet; then no piece is chosen
        // here.
        if (GameCenter::soundMng && GameCenter::curGameStage) GameCenter::soundMng->AutoPlayBGM();
    } else {
        myBgmSource->Stop();
        myBgmSource->SetEnabled(false);
    }
}

void SoundPlayer::SetCurSoundValue(float value, bool) {
    value = Volume01(value);
    Settings().SetSoundEffectVolume(value);
    if (value > 0) {
        mySoundSource->SetEnabled(true);
    } else {
        mySoundSource->Stop();
        mySoundSource->SetEnabled(false);
    }
}

void SoundPlayer::SetCurAllVoiceValue(float value, bool record) {
    SetCurSoundValue(value, record);
    SetCurBgmValue(value, record);
}

void SoundPlayer::SetCurAllVoiceValueAlongSystemSetting(float, bool) {
    SetCurBgmValue(Settings().OpenMusic() ? 1 : 0);
    SetCurSoundValue(Settings().OpenSoundEffect() ? 1 : 0);
}

// Music

void SoundPlayer::PlayBGM(const std::string& kBGM, int playCount, float vol) {
    if (kBGM.empty()) return;
    myBgmSource->SetLoop(true);

    auto receiver = std::make_shared<BGMLoader>();
    receiver->kBGM = myBgmSource;
    receiver->kName = kBGM;
    // Settled when the piece is asked for, not when it has loaded.
    receiver->fVol = vol == kSettingsVolume ? Volume01(Settings().BGMVolume()) : vol;
    receiver->playCount = playCount;
    // Without this callback nothing schedules a return to the automatic music, which is why a
    // count of 0 plays on.
    if (playCount != 0) receiver->OnPlayTime = engine::Callback<void(float)>(this, &SoundPlayer::CancelInserBGNDelay);

    // The older receiver must be cut off before the pointer to it is overwritten, and the new
    // pointer taken before the receiver is moved away. The pointer is weak, so it does not keep a
    // finished request alive.
    AbandonPendingMusic();
    pendingMusic = receiver;
    mySoundLoader->RequestAsyncLoad(SoundLoader::GetAudioAssetPath(kBGM), kBGM, std::move(receiver));
}

void SoundPlayer::AbandonPendingMusic() {
    // The loader still keeps the clip as loaded; only the source is out of the piece's reach.
    if (const std::shared_ptr<BGMLoader> pending = pendingMusic.lock()) {
        pending->kBGM = nullptr;
        // Otherwise an abandoned piece could still schedule a resumption that interrupts its
        // successor.
        pending->OnPlayTime = nullptr;
    }
    pendingMusic.reset();
}

void SoundPlayer::StopPlayBGM() {
    // Without this, a piece still loading could begin to play after the stop.
    AbandonPendingMusic();
    myBgmSource->Stop();
    myBgmSource->SetClip(nullptr);
}

void SoundPlayer::InsertPlayBGM(const std::string& name, int count) {
    // PlayBGM alone would let the old music run on until the new piece has loaded.
    StopPlayBGM();
    PlayBGM(name, count, kSettingsVolume);
}

void SoundPlayer::CancelInserBGNDelay(float delayTime) {
    CallLater("CancelInserBGN", delayTime, [this] { CancelInserBGN(); });
}

void SoundPlayer::CancelInserBGN() {
    AutoPlayBGM();
    // When the music is resumed before the delay is over, the waiting call would otherwise start
    // it a second time.
    CancelCall("CancelInserBGN");
}

void SoundPlayer::AutoPlayBGM() {
    PlayStageMusic("music/denglu.mp3", kSettingsVolume);
}

void SoundPlayer::PlayStageMusic(const std::string& loginPiece, float volume) {
    if (GameCenter::curGameStage.As<LoginStage>()) {
        PlayBGM(loginPiece, 0, volume);
    } else if (const std::optional<std::string> music = SceneMusic()) {
        PlayBGM(*music, 0, volume);
    } else {
        PlayBGM(kDefaultPiece, 0, kDefaultPieceVolume);
    }
}
