#include "platform/sdk/sdk.h"

#include "engine/core/frame.h"
#include "engine/device/application.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "foundation/strings.h"
#include "platform/sdk/android.h"
#include "platform/sdk/ios.h"
#include "platform/sdk/other.h"
#include "platform/sdk/request_text.h"

using namespace engine;

namespace {

constexpr int kRequestVersion = 2018;

void ForgetTheRun() {
    SDK::Instance().Forget();
}

const Frame::System forget{Frame::Phase::Restart, &ForgetTheRun};

}  // namespace

SDK& SDK::Instance() {
    // Never freed, since the log may report to it until the very end.
    static auto* const instance = new SDK;
    return *instance;
}

void SDK::Forget() {
    const std::scoped_lock lock(_lock);
    if (std::exchange(reportsErrors, false)) Log::OnEntry().Remove(this, &SDK::ReportLogEntry);
    _isdk = nullptr;
    debugConfig.reset();
    resDir.clear();
}

void SDK::DebugModle(const DebugConfig& config) {
    Instance().debugConfig = config;
    std::string text = fmt::format("ChannelID={},GameID={},VersionName={},VersionCode={},URL={}", config.ChannelID,
                                   config.GameID, config.VersionName, config.VersionCode, config.URL);
    if (!config.ExtParam.empty()) text += ',';
    for (const auto& [cmd, answer] : config.ExtParam) text += fmt::format("{}={}", cmd, answer);
    Log::Warning("debug modle is open");
    Log::Warning("DebugConfig:{0}", text);
}

ISDK* SDK::isdk() {
    const std::scoped_lock lock(_lock);
    if (_isdk) return _isdk.get();
    if (debugConfig) {
        _isdk = std::make_unique<Other>(*debugConfig);
    } else if (Application::Platform() == RuntimePlatform::Android) {
        _isdk = std::make_unique<Android>();
    } else if (Application::Platform() == RuntimePlatform::IOS) {
        _isdk = std::make_unique<IOS>();
    } else {
        Log::Warning("not found platform,current platform={0}", Application::PlatformName());
    }
    return _isdk.get();
}

template <class Result, class... Parameters, class... Args>
Result SDK::Forward(Result (ISDK::*operation)(Parameters...), const Args&... args) {
    ISDK* chosen = isdk();
    return chosen ? (chosen->*operation)(args...) : Result();
}

std::string SDK::Init(const Ref<Component>& starter) {
    Log::SetEnabled(true);
    ISDK* chosen = isdk();
    if (!chosen) return {};

    const bool logs = Strings::ToLower(Strings::Trim(chosen->Init(starter))) != "false";
    const std::string result = RequestText::Of(logs);
    Log::SetEnabled(logs);
    Log::Message("Debug Result:{0}", result);
    if (!logs && !std::exchange(reportsErrors, true)) Log::OnEntry().Add(this, &SDK::ReportLogEntry);
    return result;
}

void SDK::ReportLogEntry(const std::string& text, const std::string& trace, LogKind kind) {
    if (kind == LogKind::Error || kind == LogKind::Exception) ReportExcepton(text, trace);
}

std::string SDK::GetChannelID() {
    return Forward(&ISDK::GetChannelID);
}
std::string SDK::GetGameID() {
    return Forward(&ISDK::GetGameID);
}
std::string SDK::GetVersionName() {
    return Forward(&ISDK::GetVersionName);
}
std::string SDK::GetVersionCode() {
    return Forward(&ISDK::GetVersionCode);
}

std::string SDK::GetResourceDir() {
    if (resDir.empty()) resDir = Forward(&ISDK::GetResourceDir);
    return resDir;
}

std::string SDK::GetURL() {
    return Forward(&ISDK::GetURL);
}
void SDK::Login(const SdkCallback& callback, const std::string& defaultParam) {
    Forward(&ISDK::Login, callback, defaultParam);
}
std::string SDK::Logout() {
    return Forward(&ISDK::Logout);
}
std::string SDK::ExitApp() {
    return Forward(&ISDK::ExitApp);
}
std::string SDK::Sign(const std::string& json) {
    return Forward(&ISDK::Sign, json);
}

void SDK::ReportExcepton(const std::string& message, const std::string& stackTrace) {
    Forward(&ISDK::ReportExcepton, message, stackTrace);
}

std::string SDK::EngToSdk(int cmd, const Value& data) {
    ISDK* chosen = isdk();
    return chosen ? chosen->EngToSdk(cmd, data) : std::string();
}

void SDK::EngToSdk(int cmd, const Value& data, const SdkCallback& callback, const std::string& defaultParam) {
    if (ISDK* chosen = isdk()) chosen->EngToSdk(cmd, data, callback, defaultParam);
}

std::string SDK::ProduceUri(Value& dict, const std::string& interfaceSuffix) {
    if (!dict.Find("V")) dict.Set("V", kRequestVersion);
    const std::string signature = Sign(Json::Write(dict));
    const std::string base = GetURL();
    // The query holds the account's data and its signature, so it stays out of the log.
    Log::Message("ProduceUri={0}", base + interfaceSuffix);
    return fmt::format("{0}{1}?{2}&Sign={3}", base, interfaceSuffix, RequestText::Join(dict, RequestText::Form::ForUrl),
                       signature);
}

std::string SDK::Md5Crypto(const std::string& msg) const {
    return Md5Hex(msg);
}
