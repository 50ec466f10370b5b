#include "platform/sdk/other.h"

#include "engine/core/log.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "platform/sdk/request_text.h"

using namespace engine;

namespace {

// The stretch of the key that goes into a signature.
constexpr std::size_t kSecretStart = 1;
constexpr std::size_t kSecretLength = 10;

Value ParseOrNull(const std::string& json) {
    try {
        return Json::Parse(json);
    } catch (const JsonError&) {
        return {};
    }
}

void LogCommand(int cmd, const std::string& data) {
    Log::Warning("EngToSdk cmd={0},data={1}", cmd, data);
}

}  // namespace

std::string Other::Init(const Ref<Component>&) {
    return "true";
}
std::string Other::GetChannelID() {
    return debugConfig.ChannelID;
}
std::string Other::GetGameID() {
    return debugConfig.GameID;
}
std::string Other::GetVersionName() {
    return debugConfig.VersionName;
}
std::string Other::GetVersionCode() {
    return debugConfig.VersionCode;
}
std::string Other::GetResourceDir() {
    return debugConfig.ResourceDir;
}
std::string Other::GetURL() {
    return debugConfig.URL;
}
void Other::Login(const SdkCallback& callback, const std::string& defaultParam) {
    callback(defaultParam);
}
std::string Other::Logout() {
    return "0";
}
std::string Other::ExitApp() {
    return "0";
}

std::string Other::Sign(const std::string& json) {
    if (debugConfig.Key.size() < kSecretStart + kSecretLength) {
        Log::Error("Cannot sign: the key is too short");
        return {};
    }
    const Value parameters = ParseOrNull(json);
    if (!parameters.IsRecord()) {
        Log::Error("Cannot sign: the parameters are not a JSON object");
        return {};
    }
    return Md5Hex(RequestText::Join(parameters, RequestText::Form::ToSign) + ':' +
                  debugConfig.Key.substr(kSecretStart, kSecretLength));
}

void Other::ReportExcepton(const std::string& message, const std::string& stackTrace) {
    Log::Warning("ReportExcepton message={0},stackTrace={1}", message, stackTrace);
}

std::string Other::EngToSdk(int cmd, const Value& data) {
    LogCommand(cmd, Json::Write(data));
    for (const auto& [number, answer] : debugConfig.ExtParam) {
        if (number == cmd) return answer;
    }
    return "0";
}

void Other::EngToSdk(int cmd, const Value& data, const SdkCallback& callback, const std::string& defaultParam) {
    LogCommand(cmd, RequestText::Of(data));
    callback(defaultParam);
}
