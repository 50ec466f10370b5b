#include "platform/sdk/android.h"

#include <fmt/core.h>

#include "engine/core/frame.h"
#include "engine/io/json.h"

using namespace engine;

namespace {

std::string CommandText(int cmd, const Value& data) {
    return Json::Write(Value::Record({{"cmd", cmd}, {"data", data}}));
}

}  // namespace

AndroidCallBack::AndroidCallBack(SdkCallback callback)
    : BridgeProxy("com.vorn.mirel.pub.EngineCallBack"), result(std::move(callback)) {}

AndroidCallBack::~AndroidCallBack() {
    // The callback holds script functions and Refs, which only the main thread may release.
    if (!Frame::IsMainThread()) Frame::Post([released = std::move(result)] {});
}

void AndroidCallBack::Invoke(const std::string& method, const std::string& argument) {
    if (method == "onResult") onResult(argument);
}

void AndroidCallBack::onResult(const std::string& param) {
    if (result) Frame::Post([callback = result, param] { callback(param); });
}

Android::Android() : vornSdk(Phone::Current().OpenClass(JAVA_CLASS)) {}

std::string Android::Ask(const std::string& method) {
    return vornSdk->CallStatic(method, defaultParam);
}

std::string Android::Init(const Ref<Component>&) {
    return Ask("Init");
}
std::string Android::GetChannelID() {
    return Ask("GetChannelID");
}
std::string Android::GetGameID() {
    return Ask("GetGameID");
}
std::string Android::GetVersionName() {
    return Ask("GetVersionName");
}
std::string Android::GetVersionCode() {
    return Ask("GetVersionCode");
}
std::string Android::GetResourceDir() {
    return Ask("GetResourceDir");
}
std::string Android::GetURL() {
    return Ask("GetURL");
}

void Android::Login(const SdkCallback& callback, const std::string& defaultParam) {
    vornSdk->CallStatic("Login", {std::make_shared<AndroidCallBack>(callback), defaultParam});
}

std::string Android::Logout() {
    return Ask("Logout");
}
std::string Android::ExitApp() {
    return Ask("ExitApp");
}
std::string Android::Sign(const std::string& json) {
    return vornSdk->CallStatic("Sign", {json});
}

void Android::ReportExcepton(const std::string& message, const std::string& stackTrace) {
    vornSdk->CallStatic("ReportExcepton", {fmt::format("{0}-->{1}", message, stackTrace)});
}

std::string Android::EngToSdk(int cmd, const Value& data) {
    return vornSdk->CallStatic("EngToSdk", {CommandText(cmd, data)});
}

void Android::EngToSdk(int cmd, const Value& data, const SdkCallback& callback, const std::string&) {
    if (callback) {
        vornSdk->CallStatic("asynEngToSdk", {CommandText(cmd, data), std::make_shared<AndroidCallBack>(callback)});
    } else {
        EngToSdk(cmd, data);
    }
}
