#include "platform/system_setting_mng.h"

#include "engine/core/frame.h"
#include "engine/device/preferences.h"
#include "engine/device/screen.h"

using namespace engine;

namespace {

struct Tier {
    int effectLimit;
    int qualityLevel;
    bool vibrates;
};

/// By RendererQuality.
constexpr Tier kTiers[] = {{10, 0, false}, {10, 0, false}, {100, 1, false}, {1000, 2, true}};

/// Tells whether the value has changed.
template <class T>
bool Store(T& field, T value, const std::string& key) {
    if (std::exchange(field, value) == value) return false;
    if constexpr (std::is_same_v<T, float>) {
        Preferences::SetFloat(key, value);
    } else {
        Preferences::SetInt(key, value);
    }
    return true;
}

}  // namespace

void SystemSettingMng::Forget() {
    SETTING_NAME_SOUND_EFFECT_VOLUME = "SE_VOLUME";
    SETTING_NAME_BGM_VOLUME = "BGM_VOLUME";
    OPEN_MUSIC = "OPENMUSIC";
    OPEN_SOUND_EFFECT = "OPENSOUNDEFFECT";
    OPEN_VIBRATE = "OPENVIBRATE";
    EFFECT_LIMIT = "EFFECTLIMIT";
    MAX_PLAYER = "MAX_PLAYER";
    RENDERER_QUALITY = "RENDERERQUALITY";
    LAST_VERSION_CODE = "LASTVERSIONCODE";
    current = nullptr;
    bgmVolume = 1;
    soundEffectVolume = 1;
    openMusic = true;
    openSoundEffect = true;
    openVibrate = true;
    effectLimit = 10;
}

const Frame::System SystemSettingMng::forget{Frame::Phase::Restart, &SystemSettingMng::Forget};

std::shared_ptr<SystemSettingMng> SystemSettingMng::CreateNew() {
    return current ? current : std::make_shared<SystemSettingMng>();
}

void SystemSettingMng::SetQualitySettings(RendererQuality quality) {
    rendererQuality = quality;
    const auto index = static_cast<std::size_t>(quality);
    if (index >= std::size(kTiers)) return;
    SetEffectLimit(kTiers[index].effectLimit);
    Quality::SetLevel(kTiers[index].qualityLevel);
    SetOpenVibrate(kTiers[index].vibrates);
}

void SystemSettingMng::SetEffectLimit(int value) {
    Store(effectLimit, value, EFFECT_LIMIT);
}

void SystemSettingMng::SetLastVersionCode(int value) {
    Store(lastVersionCode, value, LAST_VERSION_CODE);
}

void SystemSettingMng::SetBGMVolume(float value) {
    Store(bgmVolume, value, SETTING_NAME_BGM_VOLUME);
}

void SystemSettingMng::SetSoundEffectVolume(float value) {
    Store(soundEffectVolume, value, SETTING_NAME_SOUND_EFFECT_VOLUME);
}

void SystemSettingMng::SetOpenMusic(bool value) {
    SetSwitch(openMusic, value, OPEN_MUSIC, SystemSettingType::Music);
}

void SystemSettingMng::SetOpenSoundEffect(bool value) {
    SetSwitch(openSoundEffect, value, OPEN_SOUND_EFFECT, SystemSettingType::SoundEffect);
}

void SystemSettingMng::SetOpenVibrate(bool value) {
    SetSwitch(openVibrate, value, OPEN_VIBRATE, SystemSettingType::Vibrate);
}

void SystemSettingMng::SetSwitch(bool& field, bool value, const std::string& key, SystemSettingType type) {
    if (Store(field, value, key)) OnUpdate(type, value);
}

void SystemSettingMng::SetCurLuaRendererQuality(int value) {
    const auto quality = static_cast<RendererQuality>(value);
    if (quality == rendererQuality) return;
    SetQualitySettings(quality);
    Preferences::SetInt(RENDERER_QUALITY, static_cast<int>(rendererQuality));
    OnUpdateRenderQuality(rendererQuality);
}

void SystemSettingMng::SetRendererQualityNoRecord(RendererQuality value) {
    if (std::exchange(noRecordQuality, value) == value) return;
    SetQualitySettings(value);
    OnUpdateRenderQuality(noRecordQuality);
}
