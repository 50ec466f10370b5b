#include "engine/device/application.h"

#include <unistd.h>

#include <fstream>
#include <optional>

#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/settings.h"

namespace engine::Application {
namespace {

constexpr int defaultFrameRate = 60;

std::string appFolder;
std::string dataFolder;
bool isHeadless = true;
int targetFrameRate = defaultFrameRate;
std::optional<int> exitStatus;
bool quitRaised = false;
bool playing = true;

/// Once every object is gone the run has ended: what it set goes, and the next one starts playing afresh.
void Forget() {
    appFolder.clear();
    dataFolder.clear();
    isHeadless = true;
    targetFrameRate = defaultFrameRate;
    exitStatus.reset();
    quitRaised = false;
    playing = true;
    onFocus.Clear();
    onPause.Clear();
    onQuit.Clear();
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

std::string WithoutTrailingSlash(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

}  // namespace

const std::string& AppFolder() {
    return appFolder;
}

void SetAppFolder(std::string folder) {
    appFolder = WithoutTrailingSlash(std::move(folder));
}

const std::string& DataFolder() {
    return dataFolder;
}

void SetDataFolder(std::string folder) {
    dataFolder = WithoutTrailingSlash(std::move(folder));
}

RuntimePlatform Platform() {
    const std::string platform = Settings::GetString("platform", "android");
    if (IsEditor()) return platform == "ios" ? RuntimePlatform::MacEditor : RuntimePlatform::WindowsEditor;
    if (platform == "android") return RuntimePlatform::Android;
    if (platform == "ios") return RuntimePlatform::IOS;
    return platform == "windows" ? RuntimePlatform::Windows : RuntimePlatform::Other;
}

std::string_view PlatformName() {
    constexpr std::string_view names[] = {"Android", "IOS", "Windows", "WindowsEditor", "MacEditor", "Other"};
    return names[static_cast<int>(Platform())];
}

bool IsEditor() {
    return Settings::GetBool("editor");
}

bool IsMobilePlatform() {
    const RuntimePlatform platform = Platform();
    return platform == RuntimePlatform::Android || platform == RuntimePlatform::IOS;
}

bool IsHeadless() {
    return isHeadless;
}

void SetHeadless(bool headless) {
    isHeadless = headless;
}

int TargetFrameRate() {
    return targetFrameRate;
}

void SetTargetFrameRate(int rate) {
    targetFrameRate = rate > 0 ? rate : defaultFrameRate;
}

std::size_t ResidentMemory() {
    std::size_t mappedPages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

void Quit(int status) {
    if (!exitStatus) exitStatus = status;
}

bool QuitRequested() {
    return exitStatus.has_value();
}

int ExitStatus() {
    return exitStatus.value_or(0);
}

bool IsPlaying() {
    return playing;
}

void EndRun() {
    if (std::exchange(quitRaised, true)) return;
    Log::Guarded(onQuit);
    playing = false;
}

}  // namespace engine::Application
