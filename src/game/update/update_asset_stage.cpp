/*
 * Runs the start-up update as a state machine: packaged archives are extracted into the local
 * platform folder, then the packaged and the server's lists are compared to find what to load.
 * Enter handlers start work, action handlers poll for its result, and both move on through Send.
 * During extraction FetchArchive copies one numbered archive and starts UnpackZip, while
 * UpdateDecompressionState waits for both, counts the archive off and starts the next fetch; they
 * share archiveInHand, isUnPacking, pack and zipName. Extraction records its mark and the version
 * code only when no archive failed, and the next start decides by them whether to extract again.
 */
#include "game/update/update_asset_stage.h"

#include <fmt/format.h>

#include <charconv>
#include <chrono>
#include <filesystem>

#include "assets/platform_path_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/phone.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "engine/io/web_request.h"
#include "foundation/dispatch/coroutine_const.h"
#include "game/game_center.h"
#include "game/update/unpack_zip.h"
#include "platform/sdk/sdk.h"
#include "platform/system_setting_mng.h"

MIREL_REGISTER(UpdateAssetStage);

namespace Log = engine::Log;
using fsm::State;

namespace {

constexpr std::string_view kDecompressedKey = "HasDecompressionAsset";
constexpr std::string_view kUpdateScene = "UpdateAssets";
/// From this archive on, one that is absent ends the sequence as complete.
constexpr int kLastRequiredArchive = 9;
// The part of the load rate that one archive takes up.
constexpr float kArchiveShare = 0.125f;

bool IsDevelopment() {
    return Game::instance && Game::instance->isDevelopmentPattern;
}
bool IsPlatform() {
    return Game::instance && Game::instance->isPlatform;
}
bool IsNotNeedToMd5() {
    return Game::instance && Game::instance->isNotNeedToMd5;
}

/// None when the SDK's text is no int.
std::optional<int> SdkVersionCode() {
    const std::string text = SDK::Instance().GetVersionCode();
    int code = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), code);
    // from_chars stops at the first character that does not fit and still reports success, so the
    // end is checked too: "612a" would otherwise pass as 612. Empty text already fails with an
    // error.
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Error("The SDK's version code \"{}\" is no number", text);
        return std::nullopt;
    }
    return code;
}

/// The scheme and host of an address, without a path.
std::string HostOf(const std::string& address) {
    const std::size_t scheme = address.find("://");
    // The search for the path starts behind "://", whose own slashes would otherwise end the
    // result. An address without a path comes back whole, because find then gives npos.
    const std::size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    return address.substr(0, address.find('/', start));
}

}  // namespace

// Properties

void UpdateAssetStage::CurLoadRate(float value) {
    if (curLoadRate != value) curLoadRate = value;
}

void UpdateAssetStage::CurLoadFileRate(float value) {
    if (curLoadFileRate != value) curLoadFileRate = value;
}

void UpdateAssetStage::CurFileName(std::string value) {
    if (curFileName != value) curFileName = std::move(value);
}

void UpdateAssetStage::CurLoadedSize(std::int64_t value) {
    // The new size is stored even when nobody listens. The text also reads curHaveLoad and
    // curLoadName, so those have to be up to date before the size is set.
    if (std::exchange(curLoadedSize, value) == value || !OnLoadCountUpdate) return;
    constexpr float kMiB = 1.f / (1 << 20);
    OnLoadCountUpdate(fmt::format("{:.2f}M/{:.2f}M 文件个数 {} /{} 文件名 ：{}",
                                  static_cast<float>(curLoadedSize) * kMiB, static_cast<float>(totalLoadSize) * kMiB,
                                  curHaveLoad, needLoadList.Count(), curLoadName));
}

void UpdateAssetStage::TotalLoadSize(std::int64_t value) {
    if (std::exchange(totalLoadSize, value) == value || !OnLoadCountUpdate) return;
    constexpr float kMiB = 1.f / (1 << 20);
    OnLoadCountUpdate(fmt::format("{:.2f}/{:.2f}", static_cast<float>(curLoadedSize) * kMiB,
                                  static_cast<float>(totalLoadSize) * kMiB));
}

bool UpdateAssetStage::HasDecompressionAsset() {
    // A device that has never stored the key counts as not extracted.
    return engine::Preferences::HasKey(kDecompressedKey) && engine::Preferences::GetInt(kDecompressedKey) == 1;
}

void UpdateAssetStage::HasDecompressionAsset(bool value) {
    engine::Preferences::SetInt(kDecompressedKey, value ? 1 : 0);
}

bool UpdateAssetStage::NeedTick() const {
    // The start time is the largest float until the first restart, which makes the difference
    // negative, so this is false before the timer has ever been started.
    return engine::Time::Now() - startWaitTime >= waitTime;
}

void UpdateAssetStage::NeedTick(bool) {
    startWaitTime = engine::Time::Now();
}

// Both values have to go. On platform builds EnterGetUIAndCheckAssetState recomputes the mark from
// the stored version code, so clearing the mark alone would be undone there.
void UpdateAssetStage::ForceReset() {
    HasDecompressionAsset(false);
    if (GameCenter::systemSettingMng) GameCenter::systemSettingMng->SetLastVersionCode(0);
}

std::string UpdateAssetStage::GetStreamingAssetsPath(const std::string& suffix) {
    std::string path =
        fmt::format("{}/{}{}", engine::Application::AppFolder(), PlatformPathMng::GetPlatformString(), suffix);
    if (engine::Application::Platform() == engine::RuntimePlatform::Android) return path;
    // An absolute path that begins with a slash supplies the third slash itself; one that begins
    // with a drive letter needs it added.
    return (path.starts_with('/') ? "file://" : "file:///") + path;
}

std::string UpdateAssetStage::ToHex(std::string_view bytes, bool upperCase) {
    std::string hex;
    hex.reserve(2 * bytes.size());
    for (const char byte : bytes) {
        // The cast keeps bytes above 127 from counting as negative where char is signed. The width
        // of two keeps leading zeros, so byte 10 becomes "0A" and the result always has two digits
        // per byte.
        hex += upperCase ? fmt::format("{:02X}", static_cast<unsigned char>(byte))
                         : fmt::format("{:02x}", static_cast<unsigned char>(byte));
    }
    return hex;
}

double UpdateAssetStage::RealNow() const {
    if (realClock) return realClock();
    using Seconds = std::chrono::duration<double>;
    // The steady clock does not jump when the device's time is changed. Its epoch is arbitrary, so
    // only differences between two readings mean anything.
    return std::chrono::duration_cast<Seconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The machine

void UpdateAssetStage::OnCreate() {
    // The address of the folder that holds the update server's list; "Fail" or empty means there is none.
    assetsServerURL = engine::Settings::GetString("updateUrl");
    while (assetsServerURL.ends_with('/')) assetsServerURL.pop_back();
    GameStage::OnCreate();
}

void UpdateAssetStage::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    State* awake = machine.AddChild("awake");
    State* canDecompression = machine.AddChild("canDecompression");
    State* getUIAndCheckAsset = machine.AddChild("getUIAndCheckAsset");
    State* wrong = machine.AddChild("wrong");
    State* decompression = machine.AddChild("decompression");
    State* sdkCanUse = machine.AddChild("sdkCanUse");
    State* compareMD5 = machine.AddChild("csompareMD5");
    State* loadAsset = machine.AddChild("loadAsset");
    State* stop = machine.AddChild("stop");
    machine.SetInitState(awake);

    awake->onEnter.Add(this, &UpdateAssetStage::EnterAwakeState);
    awake->onAction.Add(this, &UpdateAssetStage::UpdateAwakeState);
    canDecompression->onAction.Add(this, &UpdateAssetStage::UpdateCanDecopressionState);
    getUIAndCheckAsset->onEnter.Add(this, &UpdateAssetStage::EnterGetUIAndCheckAssetState);
    wrong->onEnter.Add(this, &UpdateAssetStage::EnterWrong);
    decompression->onEnter.Add(this, &UpdateAssetStage::EnterDecompressionState);
    decompression->onAction.Add(this, &UpdateAssetStage::UpdateDecompressionState);
    sdkCanUse->onEnter.Add(this, &UpdateAssetStage::EnterInitSDKState);
    sdkCanUse->onAction.Add(this, &UpdateAssetStage::UpdateInitSDKState);
    compareMD5->onEnter.Add(this, &UpdateAssetStage::EnterCompareMD5State);
    compareMD5->onAction.Add(this, &UpdateAssetStage::UpdateCompareMD5State);
    loadAsset->onEnter.Add(this, &UpdateAssetStage::EnterLoadAssetState);
    loadAsset->onAction.Add(this, &UpdateAssetStage::UpdateLoadAssetState);
    stop->onEnter.Add(this, &UpdateAssetStage::EnterStopState);

    using enum EventType;
    struct Edge {
        State* from;
        EventType event;
        State* to;
    };
    // The whole flow in one table: an event leads on only from the states listed with it, so a
    // handler that sends a new event needs an edge here. DECOMPRESSION is accepted both from the
    // asset check and from "wrong", and "stop" has no way out.
    const Edge edges[] = {
        {awake, CANDECOMPRESSION, canDecompression},
        {canDecompression, GET_UI_AND_CHECK_ASSET, getUIAndCheckAsset},
        {getUIAndCheckAsset, DECOMPRESSION, decompression},
        {getUIAndCheckAsset, SDKCANUSE, sdkCanUse},
        {getUIAndCheckAsset, STOP, stop},
        {wrong, DECOMPRESSION, decompression},
        {decompression, SDKCANUSE, sdkCanUse},
        {decompression, WRONG, wrong},
        {decompression, STOP, stop},
        {sdkCanUse, COMPAREMD5, compareMD5},
        {sdkCanUse, STOP, stop},
        {compareMD5, LOADASSET, loadAsset},
        {compareMD5, STOP, stop},
        {loadAsset, STOP, stop},
    };
    for (const Edge& edge : edges) edge.from->Add(edge.to, edge.event);
}

void UpdateAssetStage::Send(EventType event) {
    stateMachine->Send(event);
}

void UpdateAssetStage::SendAfterExtraction() {
    // Used by the asset check as well as by the extraction, so both of those states need edges for
    // STOP and for SDKCANUSE.
    Send(IsDevelopment() || IsNotNeedToMd5() ? EventType::STOP : EventType::SDKCANUSE);
}

void UpdateAssetStage::EnterAwakeState(State*, State*, const fsm::Event&) {
    // Development builds use the content as it is and never extract.
    if (IsDevelopment()) HasDecompressionAsset(true);
    engine::Phone::Current().SetSleepTimeout(engine::Phone::neverSleep);
    engine::Scenes::Load(std::string(kUpdateScene));
}

void UpdateAssetStage::UpdateAwakeState(State*) {
    // The scene is polled because loading was only requested on entry; the later states begin once
    // it is the active one.
    if (engine::Scenes::ActiveName() == kUpdateScene) Send(EventType::CANDECOMPRESSION);
}

void UpdateAssetStage::UpdateCanDecopressionState(State*) {
    Send(EventType::GET_UI_AND_CHECK_ASSET);
}

void UpdateAssetStage::EnterGetUIAndCheckAssetState(State*, State*, const fsm::Event&) {
    // A new version of the application extracts its archives again.
    if (IsPlatform() && !IsDevelopment()) {
        const int last = GameCenter::systemSettingMng ? GameCenter::systemSettingMng->LastVersionCode() : 0;
        // An unreadable version code is an empty optional, which equals no int, so it leads to a
        // new extraction. With 612 stored and 613 reported the mark is cleared as well; with 612
        // reported it is set, and extraction is skipped.
        HasDecompressionAsset(SdkVersionCode() == last);
    }
    const std::string localList =
        PlatformPathMng::GetFilePath(PlatformPathMng::GetPlatformString()) + "/versionAssetMD5.txt";
    // Archives are judged by the stored mark and not by files, since a half-finished extraction
    // can already have left files in the folder.
    const bool present =
        decompressionWay == DecompressionWay::ZIP ? HasDecompressionAsset() : engine::Files::Exists(localList);
    if (present) {
        SendAfterExtraction();
    } else {
        Send(EventType::DECOMPRESSION);
    }
}

void UpdateAssetStage::EnterWrong(State*, State*, const fsm::Event&) {
    // Goes back to the step that was recorded last. EnterDecompressionState records DECOMPRESSION,
    // the one event that has an edge out of this state.
    Send(curFSMState);
}

void UpdateAssetStage::EnterInitSDKState(State*, State*, const fsm::Event&) {
    Log::Message("进入等待SDK可以调用状态！！！");
}

void UpdateAssetStage::UpdateInitSDKState(State*) {
    if (!GameCenter::HasSDKMd5UrlInited()) return;
    Log::Message("跳转到MD5状态！！！");
    // The signal is used up here, so another wait would need a new one.
    GameCenter::HasSDKMd5UrlInited(false);
    Send(EventType::COMPAREMD5);
}

void UpdateAssetStage::EnterCompareMD5State(State*, State*, const fsm::Event&) {
    // Set here as well as in FetchArchive, which does not run when the content was already
    // extracted.
    toPath = PlatformPathMng::GetFilePath(PlatformPathMng::GetPlatformString()) + "/";
    InitClientVersionAssetMd5();
    InitTemp();
    if (IsDevelopment() && !IsPlatform()) {
        assetsServerURL =
            HostOf(engine::Settings::GetString("updateUrl")) + "/patches/10/cn/6.12.4/assetbundles_android";
    }
    // Without a server there is nothing to compare, and the stage ends with the content it has.
    if (assetsServerURL.empty() || assetsServerURL == "Fail") {
        Send(EventType::STOP);
        return;
    }
    // OnCreate strips trailing slashes from the configured address, so joining with one slash does
    // not double it.
    InitServerVersionAssetMd5(assetsServerURL + "/versionAssetMD5.txt");
}

void UpdateAssetStage::UpdateCompareMD5State(State*) {
    // A server list that failed to load keeps the stage here.
    if (pendings != 0 || !serverMD5Config) return;
    // The answer is kept beyond the comparison, because it is stored as the local list once the
    // download is complete.
    fromMD5 = serverMD5Config;
    // The order matters: the work is computed first, then the resume list takes off what an
    // earlier run already loaded.
    needLoadList = GetNeedLoadAsset();
    CheckTempLoadSize();
    Send(needLoadList.Empty() ? EventType::STOP : EventType::LOADASSET);
}

// Lets go of the list answers and cleans up before GoInitConfig, which comes last because it hands
// control on to the loading of the tables.
void UpdateAssetStage::EnterStopState(State*, State*, const fsm::Event&) {
    NeedTick(true);
    fromMD5 = nullptr;
    clientMD5Config = nullptr;
    serverMD5Config = nullptr;
    // No download is under way here; drafts that a killed run left go, also when this run loaded nothing.
    if (!engine::Application::DataFolder().empty()) {
        std::error_code ignored;
        // The overload with an error code does not throw, so drafts that cannot be removed do not
        // keep the game from starting.
        std::filesystem::remove_all(DraftFolder(), ignored);
    }
    // The engine keeps no cache of downloaded packages, so there is none to clear.
    if (GameCenter::instance) GameCenter::instance->GoInitConfig();
}

// Extraction

void UpdateAssetStage::EnterDecompressionState(State*, State*, const fsm::Event&) {
    NeedTick(true);
    fromMD5 = nullptr;
    curFSMState = EventType::DECOMPRESSION;
    // Every entry starts over at the first archive with the flags of the previous attempt cleared,
    // so coming back through "wrong" repeats the whole extraction.
    curDecompressionIndex = 1;
    startLoadSubAsset = false;
    archiveInHand = false;
    extractionFailed = false;
    // Has to run before the first fetch, whose own copy bears the same kind of name and would be
    // deleted with the leftovers.
    RemoveLeftoverArchives();
    StartRoutine(FetchArchive(curDecompressionIndex));
}

// Fetches one archive, copies it to disk and starts its extraction, without waiting for that to
// end. isUnPacking covers the time up to the start; from then on UpdateDecompressionState watches
// the extractor itself.
engine::Routine UpdateAssetStage::FetchArchive(int number) {
    isUnPacking = true;
    co_await CoroutineConst::WaitForFixedUpdate;

    CurLoadRate(0);
    CurLoadFileRate(1);
    const std::string sourceBase = GetStreamingAssetsPath("");
    const std::string localBase = PlatformPathMng::GetFilePath(PlatformPathMng::GetPlatformString());
    fromPath = sourceBase + "/";
    toPath = localBase + "/";
    if (decompressionWay != DecompressionWay::ZIP) {
        isUnPacking = false;
        co_return;
    }

    // The archives lie beside the packaged platform folder, named after it and numbered.
    const std::string archive = fmt::format("{}{}.zip", sourceBase, number);
    const std::shared_ptr<engine::WebRequest> request = engine::WebRequest::Send(archive);
    co_await request;
    if (request->Failed()) {
        Log::Message("w.error = {}", request->Error());
        if (request->NotFound()) {
            // The number of archives is not known beforehand, so the first absent one ends the
            // sequence. If 1 to 10 are packaged, the request for 11 is not found and the
            // extraction is complete; if 5 is absent, it ends unmarked.
            const bool complete = curDecompressionIndex >= kLastRequiredArchive;
            if (!complete) Log::Error("The packaged archive {} is missing, so the content is incomplete", archive);
            EndExtraction(complete);
        } else {
            Log::Error("The packaged archive {} cannot be read: {}", archive, request->Error());
            extractionFailed = true;
            // Counting the unreadable archive as in hand lets UpdateDecompressionState go on to
            // the next number, while extractionFailed keeps the whole run from being marked.
            // zipName is still empty, so no copy is removed for it.
            archiveInHand = true;
        }
    } else {
        // UnpackZip opens a plain path, while the packaged archive is read through a request,
        // hence the copy. The time in its name is what RemoveLeftoverArchives recognises, so the
        // two have to change together.
        zipName = fmt::format("{}{}.zip", localBase, engine::Time::Now());
        archiveInHand = true;
        try {
            engine::Files::Write(zipName, request->Bytes());
            // The same component serves one archive after another, which is why the next fetch
            // waits until it has stopped running.
            pack = UnpackZip::GetInstance(&Owner());
            pack->StartUnpack1(zipName, toPath);
        } catch (const engine::FileError& error) {
            Log::Error("The packaged archive {} cannot be copied: {}", archive, error.what());
            extractionFailed = true;
        }
    }
    isUnPacking = false;
}

void UpdateAssetStage::UpdateDecompressionState(State*) {
    if (decompressionWay != DecompressionWay::ZIP) return;
    if (pack) {
        CurFileName(FileNameOf(pack->CurFileName()));
        // Archive 1 at half its progress gives 0.125 + 0.5 * 0.125 = 0.1875, and archive 2 starts
        // at 0.25.
        CurLoadRate(static_cast<float>(curDecompressionIndex) * kArchiveShare + pack->Progress() * kArchiveShare);
        // The mark is clear when archives are to be extracted, so finding it set means that the
        // branch for the last archive below has set it in an earlier call.
        if (HasDecompressionAsset()) {
            Log::Message("解压资源完成！！！");
            pack = nullptr;
            SendAfterExtraction();
            return;
        }
    }
    // Waits for the fetch, for its routine to get past starting the extractor, and for the
    // extractor itself.
    if (!archiveInHand || isUnPacking || (pack && pack->IsRunning())) return;

    // The archive in hand is done, or could not be extracted: on to the next one.
    if (pack && pack->Failed()) {
        // Read before the next archive starts, because UnpackZip clears its flag at every start.
        // This one adds up over all archives.
        extractionFailed = true;
        Log::Error("The packaged archive {}{}.zip was not extracted whole", fromPath.substr(0, fromPath.size() - 1),
                   curDecompressionIndex);
    }
    // The copy can go only now that the extractor no longer reads it.
    if (!zipName.empty()) engine::Files::Remove(zipName);
    zipName.clear();
    archiveInHand = false;
    fromMD5 = nullptr;
    startLoadSubAsset = false;
    NeedTick(true);
    // After archive 100 the index becomes 101 and no further one is requested, so the sequence
    // also ends when none is ever reported absent.
    if (++curDecompressionIndex <= maxDecompressionIndex) {
        StartRoutine(FetchArchive(curDecompressionIndex));
    } else if (extractionFailed) {
        // With a failure noted this marks nothing; it logs the incomplete content and moves the
        // machine on.
        EndExtraction(true);
    } else {
        if (IsPlatform() && !IsDevelopment() && GameCenter::systemSettingMng) {
            // An unreadable version code is stored as 0. The next start compares an empty optional
            // with it if the code is still unreadable, finds them unequal and extracts again.
            GameCenter::systemSettingMng->SetLastVersionCode(SdkVersionCode().value_or(0));
        }
        // No event is sent here: the next call sees the mark and leaves the state.
        HasDecompressionAsset(true);
    }
}

// An absent required archive arrives here as false, and then neither mark is written. The machine
// moves on in every case, so incomplete content does not hold up the start.
void UpdateAssetStage::EndExtraction(bool reachedTheEnd) {
    if (extractionFailed) {
        Log::Error("The packaged content was not extracted completely; the next start extracts it again");
    } else if (reachedTheEnd) {
        if (IsPlatform() && !IsDevelopment() && GameCenter::systemSettingMng) {
            GameCenter::systemSettingMng->SetLastVersionCode(SdkVersionCode().value_or(0));
        }
        HasDecompressionAsset(true);
    }
    SendAfterExtraction();
}

void UpdateAssetStage::RemoveLeftoverArchives() const {
    // A run that was cut short leaves its copy of the archive in hand beside the platform folder.
    const std::string& data = engine::Application::DataFolder();
    // When both folders are the same, the packaged archives themselves lie here, and their numbers
    // would pass for time stamps below.
    if (data.empty() || data == engine::Application::AppFolder()) return;
    const std::string platform = PlatformPathMng::GetPlatformString();
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(data, error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(platform) || !name.ends_with(".zip") || !entry.is_regular_file(error)) continue;
        // Cuts out what stands between the platform name and ".zip": for a platform "X", the name
        // "X12.5.zip" has 9 characters, and 9 - 1 - 4 = 4 of them remain, "12.5".
        const std::string_view stamp =
            std::string_view(name).substr(platform.size(), name.size() - platform.size() - 4);
        // These are the characters of a printed floating-point number, exponent included. Other
        // archives that merely begin with the platform name are kept, and so is one without a
        // stamp.
        if (!stamp.empty() && stamp.find_first_not_of("0123456789.e+-") == std::string_view::npos) {
            engine::Files::Remove(entry.path());
        }
    }
}
