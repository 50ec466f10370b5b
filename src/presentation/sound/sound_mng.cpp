/*
 * Gives the game one front for sound and passes the calls on to a SoundPlayer, which plays, and a
 * SoundLoader, which loads and caches. Init creates both as components on objects of their own and
 * must run before anything that needs them. Finished loads come back through GameCenter::soundMng:
 * AddCache stores the clip and PlayLoadedSound plays it.
 */
#include "presentation/sound/sound_mng.h"

#include <stdexcept>

#include "config/config_mng.h"
#include "engine/audio/audio.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "platform/system_setting_mng.h"
#include "presentation/sound/sound_loader.h"
#include "presentation/sound/sound_player.h"

using engine::Ref;
using engine::SceneObject;

namespace {

/// A fresh object at the origin of the root component's object; at the scene's root when there is none.
Ref<SceneObject> CreateUnderRoot(std::string name) {
    const Ref<SceneObject> created = SceneObject::Create(std::move(name));
    if (const Ref<GameCenter> root = GameCenter::instance) {
        created->GetTransform().SetParent(&root->Owner().GetTransform(), engine::Keep::Local);
    } else {
        // Without a root to hang on, the object has to be kept from going away with its scene.
        created->KeepAcrossScenes();
    }
    engine::Transform& transform = created->GetTransform();
    // Set after the parent, so that these values count relative to the root.
    transform.SetLocalPosition({});
    transform.SetLocalRotation({});
    transform.SetLocalScale({1, 1, 1});
    return created;
}

}  // namespace

// Reuses the current manager, so pointers to it stay valid while its loader and player are
// replaced. A new one is returned but not stored in GameCenter::soundMng here.
std::shared_ptr<SoundMng> SoundMng::CreateNew() {
    if (const std::shared_ptr<SoundMng> current = GameCenter::soundMng) {
        // The clips must be cleared first, because Init destroys the loader that knows them.
        current->UnRegist();
        current->Init();
        return current;
    }
    auto created = std::make_shared<SoundMng>();
    created->Init();
    return created;
}

void SoundMng::Init() {
    // The device opens again with the speakers that its driver reports now.
    engine::Audio::Reset();

    // The member is emptied before the old loader is destroyed, so it does not point to a
    // component that is being torn down.
    if (const Ref<SoundLoader> old = std::exchange(mySoundLoader, nullptr)) engine::DestroyNow(old);
    mySoundLoader = CreateUnderRoot("SoundLoader")->AddComponent<SoundLoader>();

    if (const Ref<SoundPlayer> old = std::exchange(mySoundPlayer, nullptr)) engine::DestroyNow(old);
    mySoundPlayer = CreateUnderRoot("SoundPlayer")->AddComponent<SoundPlayer>();
    // The player works with the loader, which is why the loader is made first.
    mySoundPlayer->Init(mySoundLoader);
}

void SoundMng::UnRegist() {
    if (mySoundLoader) mySoundLoader->ClearCache();
}

// Turns a call that comes before Init into an exception instead of a null access; TheLoader does
// the same.
SoundPlayer& SoundMng::ThePlayer() const {
    if (!mySoundPlayer) throw std::logic_error("This SoundMng has no player: one made by New has not been started");
    return *mySoundPlayer;
}

SoundLoader& SoundMng::TheLoader() const {
    if (!mySoundLoader) throw std::logic_error("This SoundMng has no loader: one made by New has not been started");
    return *mySoundLoader;
}

// Effects

void SoundMng::PlaySound(const std::string& soundName, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                         bool bIgnoreVolumeSetting) {
    ThePlayer().PlaySound(soundName, volumn_mostTimeNoUse, bIgnoreDuplicate, bIgnoreVolumeSetting);
}

void SoundMng::PlaySoundEffect(int confId) {
    const std::string name = ConfigMng::Instance().GetSoundEffectRef(confId);
    // An id without a sound name is passed over silently.
    if (!name.empty()) PlaySound(name, 0.5f, false, false);
}

void SoundMng::PlayLoadedSound(const Ref<engine::AudioClip>& kClip, float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                               bool bIgnoreVolumeSetting, int playCount) {
    ThePlayer().PlayLoadedSound(kClip, volumn_mostTimeNoUse, bIgnoreDuplicate, bIgnoreVolumeSetting, playCount);
}

void SoundMng::PlaySkillSoundList(const std::vector<SkillSoundPair>& list) {
    ThePlayer().PlaySkillSoundList(list);
}

void SoundMng::StopPlaySoundEffect() {
    ThePlayer().StopPlaySoundEffect();
}

bool SoundMng::PlayingSoundEffect() const {
    return ThePlayer().PlayingSoundEffect();
}

float SoundMng::GetSceneSoundValue(const Ref<engine::Transform>& point, const Ref<engine::Transform>& center, float) {
    // Distance plays no part: the result is 1 when both points exist and 0 otherwise, and the
    // third argument is ignored.
    return point && center ? 1.f : 0.f;
}

void SoundMng::AddCache(const std::string& soundName) {
    TheLoader().AddCache(soundName);
}

void SoundMng::AddCache(const std::string& kName, const Ref<engine::AudioClip>& kClip) {
    TheLoader().AddCache(kName, kClip);
    // The time is stamped even if the cache already had the name and kept its old clip.
    // AudioAutoPlayLoader gets here before it plays, so the stamp precedes the first play.
    ThePlayer().SoundPlayTime[kName] = engine::Time::PreciseNow();
}

// Volumes

void SoundMng::SetCurSoundValue(float value, bool record) {
    ThePlayer().SetCurSoundValue(value, record);
}

void SoundMng::SetCurBgmValue(float value, bool record) {
    ThePlayer().SetCurBgmValue(value, record);
}

void SoundMng::SetCurAllVoiceValue(float value, bool record) {
    ThePlayer().SetCurSoundValue(value, record);
    ThePlayer().SetCurBgmValue(value, record);
}

void SoundMng::SetCurAllVoiceValueAlongSystemSetting(float value, bool record) {
    ThePlayer().SetCurAllVoiceValueAlongSystemSetting(value, record);
}

// Switches map to full volume or silence. Turning music off only sets its volume to 0, while
// turning it on also starts the stage music, after the volume is set. Other settings are ignored.
void SoundMng::OnUpdateSystemSettings(SystemSettingType type, bool open) {
    switch (type) {
        case SystemSettingType::SoundEffect:
            ThePlayer().SetCurSoundValue(open ? 1 : 0);
            break;
        case SystemSettingType::Music:
            ThePlayer().SetCurBgmValue(open ? 1 : 0);
            if (open) AutoPlayBGM();
            break;
        default:
            break;
    }
}

// Music

void SoundMng::AutoPlayBGM() {
    ThePlayer().PlayStageMusic("music/beijing04.mp3", 0.5f);
}

void SoundMng::StopPlayBGM() {
    ThePlayer().StopPlayBGM();
}

void SoundMng::InsertPlayBGM(const std::string& name, int count) {
    // The current piece is stopped before the inserted one is requested. The count goes on to the
    // player, and the volume is left to the settings.
    ThePlayer().StopPlayBGM();
    ThePlayer().PlayBGM(name, count, SoundPlayer::kSettingsVolume);
}

void SoundMng::CancelInserBGN() {
    ThePlayer().CancelInserBGN();
}

void SoundMng::CancelInserBGNDelay(float delayTime) {
    ThePlayer().CancelInserBGNDelay(delayTime);
}
