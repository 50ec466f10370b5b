// The device settings and the platform SDK.

#include "engine/core/component.h"
#include "engine/core/value.h"
#include "engine/lua/lua_ref.h"
#include "platform/sdk/sdk.h"
#include "platform/sdk/vorn_sdk_helper.h"
#include "platform/system_setting_mng.h"
#include "script/wrap.h"

namespace {

/// The facade adds the request version to the map it signs, and so to the script's own table.
std::string ProduceUri(SDK& self, const engine::LuaTableRef& table, const std::string& interfaceSuffix) {
    engine::Value dict = table ? table.As<engine::Value>() : engine::Value::Record();
    const bool versioned = dict.IsRecord() && dict.Find("V");
    std::string uri = self.ProduceUri(dict, interfaceSuffix);
    if (table && !versioned && dict.IsRecord()) {
        if (const engine::Value* version = dict.Find("V")) table.Set("V", *version);
    }
    return uri;
}

}  // namespace

MIREL_WRAP(SystemSettingMng) {
    using Mng = SystemSettingMng;
    vm.Class<Mng>("SystemSettingMng")
        .Function<&Mng::CreateNew>("CreateNew")
        .Function<&Mng::SetQualitySettings>("SetQualitySettings")
        .New()
        .Constant("ISREPLACEPIC", Mng::ISREPLACEPIC)
        .ReadOnly<&Mng::SETTING_NAME_SOUND_EFFECT_VOLUME>("SETTING_NAME_SOUND_EFFECT_VOLUME")
        .ReadOnly<&Mng::SETTING_NAME_BGM_VOLUME>("SETTING_NAME_BGM_VOLUME")
        .ReadOnly<&Mng::OPEN_MUSIC>("OPEN_MUSIC")
        .ReadOnly<&Mng::OPEN_SOUND_EFFECT>("OPEN_SOUND_EFFECT")
        .ReadOnly<&Mng::OPEN_VIBRATE>("OPEN_VIBRATE")
        .ReadOnly<&Mng::EFFECT_LIMIT>("EFFECT_LIMIT")
        .ReadOnly<&Mng::MAX_PLAYER>("MAX_PLAYER")
        .ReadOnly<&Mng::RENDERER_QUALITY>("RENDERER_QUALITY")
        .ReadOnly<&Mng::LAST_VERSION_CODE>("LAST_VERSION_CODE")
        .Variable<&Mng::OnUpdate>("OnUpdate")
        .Variable<&Mng::OnUpdateMaxPlayer>("OnUpdateMaxPlayer")
        .Variable<&Mng::OnUpdateRenderQuality>("OnUpdateRenderQuality")
        .Variable<&Mng::OnPowerSavingEvent>("OnPowerSavingEvent")
        .Variable<&Mng::EffectLimit, &Mng::SetEffectLimit>("EffectLimit")
        .Variable<&Mng::LastVersionCode, &Mng::SetLastVersionCode>("LastVersionCode")
        .Variable<&Mng::BGMVolume, &Mng::SetBGMVolume>("BGMVolume")
        .Variable<&Mng::SoundEffectVolume, &Mng::SetSoundEffectVolume>("SoundEffectVolume")
        .Variable<&Mng::OpenMusic, &Mng::SetOpenMusic>("OpenMusic")
        .Variable<&Mng::OpenSoundEffect, &Mng::SetOpenSoundEffect>("OpenSoundEffect")
        .Variable<&Mng::OpenVibrate, &Mng::SetOpenVibrate>("OpenVibrate")
        .ReadOnly<&Mng::CurRendererQuality>("CurRendererQuality")
        .WriteOnly<&Mng::SetCurLuaRendererQuality>("CurLuaRendererQuality")
        .Variable<&Mng::RendererQualityNoRecord, &Mng::SetRendererQualityNoRecord>("RendererQualityNoRecord");
}

MIREL_WRAP(SDK) {
    using Answered = void(int, const engine::Value&, const SdkCallback&, const std::string&);
    vm.Class<SDK>("SDK")
        .Function<&SDK::DebugModle>("DebugModle")
        .Function<&SDK::GetChannelID>("GetChannelID")
        .Function<&SDK::GetVersionName>("GetVersionName")
        .Function<&SDK::GetVersionCode>("GetVersionCode")
        .Function<Pick<std::string(int, const engine::Value&)>(&SDK::EngToSdk)>("EngToSdk")
        .Function<Pick<Answered>(&SDK::EngToSdk)>("EngToSdk")
        .Function<&SDK::GetURL>("GetURL")
        .Function<&SDK::Logout>("Logout")
        .Function<&SDK::ExitApp>("ExitApp")
        .Function<&SDK::Login>("Login")
        .Function<&SDK::GetGameID>("GetGameID")
        .Function<&ProduceUri>("ProduceUri")
        .Function<&SDK::Sign>("Sign")
        .Function<&SDK::Init>("Init")
        .Function<&SDK::ReportExcepton>("ReportExcepton")
        .Function<&SDK::GetResourceDir>("GetResourceDir")
        .Function<&SDK::Md5Crypto>("Md5Crypto")
        .Getter("Instance", [] { return Immortal(SDK::Instance()); });
}

/// A table and any other value are one form here: both arrive as a record.
MIREL_WRAP(VornSdkHelper) {
    vm.Library("VornSdkHelper")
        .Function<&VornSdkHelper::GetPlatformType>("GetPlatformType")
        .Function<&VornSdkHelper::ProduceUri>("ProduceUri")
        .Function<&VornSdkHelper::EngToSdk>("EngToSdk");
}
