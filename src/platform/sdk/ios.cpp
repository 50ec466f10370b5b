#include "platform/sdk/ios.h"

#include <map>
#include <mutex>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/application.h"

using namespace engine;

namespace {

std::mutex dictMutex;
std::map<std::string, SdkCallback> dict;

}  // namespace

std::string IOS::Init(const Ref<Component>&) {
    Log::Message("The runtime platform is {}", Application::PlatformName());
    Log::Message("The iOS SDK was started in a build without its native side");
    return {};
}

std::string IOS::AddCallBack(int key, SdkCallback action) {
    const std::string fullKey = fmt::format("key_{0}", key);
    const std::scoped_lock lock(dictMutex);
    dict[fullKey] = std::move(action);
    return fullKey;
}

void IOS::OnResult(const std::string& key, const std::string& param) {
    const std::scoped_lock lock(dictMutex);
    if (auto entry = dict.extract(key)) Frame::Post([callback = std::move(entry.mapped()), param] { callback(param); });
}
