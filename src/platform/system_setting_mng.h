#pragma once

#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/core/frame.h"

enum class SystemSettingType { Music, SoundEffect, FastMode, Vibrate };
enum class RendererQuality { NONE, LOW, MID, HIGHT };

/// The player's device settings. A change is stored in the preferences at once, and writing the present value does
/// nothing. Reading them back at the next start is left to the scripts.
class SystemSettingMng {
public:
    // The preference keys; the scripts can change them.
    static inline std::string SETTING_NAME_SOUND_EFFECT_VOLUME = "SE_VOLUME";
    static inline std::string SETTING_NAME_BGM_VOLUME = "BGM_VOLUME";
    static inline std::string OPEN_MUSIC = "OPENMUSIC";
    static inline std::string OPEN_SOUND_EFFECT = "OPENSOUNDEFFECT";
    static inline std::string OPEN_VIBRATE = "OPENVIBRATE";
    static inline std::string EFFECT_LIMIT = "EFFECTLIMIT";
    static inline std::string MAX_PLAYER = "MAX_PLAYER";
    static inline std::string RENDERER_QUALITY = "RENDERERQUALITY";
    static inline std::string LAST_VERSION_CODE = "LASTVERSIONCODE";
    static constexpr bool ISREPLACEPIC = false;

    /// The root component's manager.
    static inline std::shared_ptr<SystemSettingMng> current;
    /// The current manager, or else a new one for the caller to store.
    static std::shared_ptr<SystemSettingMng> CreateNew();

    void Init() {}
    void UnRegist() {}

    /// Sets the effect limit, the engine's quality level and the vibration switch for a tier.
    void SetQualitySettings(RendererQuality quality);

    int EffectLimit() const { return effectLimit; }
    void SetEffectLimit(int value);
    /// The version whose packaged assets were last unpacked.
    int LastVersionCode() const { return lastVersionCode; }
    void SetLastVersionCode(int value);
    float BGMVolume() const { return bgmVolume; }
    void SetBGMVolume(float value);
    float SoundEffectVolume() const { return soundEffectVolume; }
    void SetSoundEffectVolume(float value);
    bool OpenMusic() const { return openMusic; }
    void SetOpenMusic(bool value);
    bool OpenSoundEffect() const { return openSoundEffect; }
    void SetOpenSoundEffect(bool value);
    /// Whether the camera may shake.
    bool OpenVibrate() const { return openVibrate; }
    void SetOpenVibrate(bool value);

    RendererQuality CurRendererQuality() const { return rendererQuality; }
    /// Applies a tier and stores it.
    void SetCurLuaRendererQuality(int value);
    RendererQuality RendererQualityNoRecord() const { return noRecordQuality; }
    /// Applies a tier without storing it.
    void SetRendererQualityNoRecord(RendererQuality value);

    /// A switch has changed.
    engine::Event<SystemSettingType, bool> OnUpdate;
    engine::Event<RendererQuality> OnUpdateRenderQuality;
    // These two are the scripts' own; nothing here raises them.
    engine::Event<> OnUpdateMaxPlayer;
    engine::Event<> OnPowerSavingEvent;

private:
    void SetSwitch(bool& field, bool value, const std::string& key, SystemSettingType type);
    /// The statics as the next run finds them, at the engine's restart.
    static void Forget();
    static const engine::Frame::System forget;

    static inline float bgmVolume = 1;
    static inline float soundEffectVolume = 1;
    static inline bool openMusic = true;
    static inline bool openSoundEffect = true;
    static inline bool openVibrate = true;
    static inline int effectLimit = 10;

    int lastVersionCode = 0;
    RendererQuality rendererQuality = RendererQuality::NONE;
    RendererQuality noRecordQuality = RendererQuality::NONE;
};
