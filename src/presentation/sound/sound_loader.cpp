/*
 * Moves a sound request from the queue of waiting tasks to the list of running ones, and from
 * there to the map of loaded assets, which is keyed by address. OnUpdate starts the loads and
 * DoLoad answers the receivers. An AudioLoader among them hands its clip through
 * GameCenter::soundMng back to the clip cache, which is keyed by sound name. A cached clip is
 * normally held by both maps, so eviction has to clear both.
 */
#include "presentation/sound/sound_loader.h"

#include <algorithm>
#include <filesystem>

#include "assets/platform_path_mng.h"
#include "engine/core/log.h"
#include "engine/device/application.h"
#include "engine/packages/package.h"
#include "engine/packages/sound_names.h"
#include "foundation/utils/utils.h"

using engine::Ref;

namespace {

constexpr std::string_view kFileScheme = "file://";

/// Whether the address holds "xx". Only what lies below the data folder counts, since the player's own folder may hold
/// it anywhere.
bool NamesRefusedFile(std::string_view address) {
    const std::string& dataFolder = engine::Application::DataFolder();
    if (address.starts_with(kFileScheme)) address.remove_prefix(kFileScheme.size());
    if (!dataFolder.empty() && address.starts_with(dataFolder)) address.remove_prefix(dataFolder.size());
    return address.find("xx") != std::string_view::npos;
}

}  // namespace

// Addresses and names

std::string SoundLoader::GetAudioAssetPath(const std::string& kName) {
    return GetAssetPath(kName, kAudioPath, true);
}

std::string SoundLoader::GetAssetPath(const std::string& kName, std::string_view kPath, bool bConvert) {
    // "0" stands for no sound and gets neither scheme nor folder; AddCache skips the same name.
    if (kName == "0") return kName;
    const std::string folder = PlatformPathMng::GetFilePath(PlatformPathMng::SubPathByPlatform(kPath));
    return std::string(kFileScheme) + folder + (bConvert ? ConvertChsToAscii(kName) : kName);
}

std::string SoundLoader::GetAssetPathByPlatform(std::string_view kAssetPath) {
    return PlatformPathMng::GetFilePath(PlatformPathMng::SubPathByPlatform(kAssetPath));
}

std::string SoundLoader::ConvertChsToAscii(std::string_view kName) {
    // "/" is below 128, so converting the whole name converts each segment and keeps the empty ones.
    return UnicodeToHex(kName);
}

std::string SoundLoader::UnicodeToHex(std::string_view chars) {
    return engine::ConvertChsToAscii(chars);
}

bool SoundLoader::important(std::string_view kName) {
    return kName.find("Skill") != std::string_view::npos || kName.find("Ability") != std::string_view::npos;
}

// Depth-first search: the exact name in this folder wins, then each sub-folder is tried for a
// ".png", a ".tga" and, by recursion, its own content.
void SoundLoader::ProcessDirectory(const std::string& targetDirectory, const std::string& kName,
                                   std::string& kFullPath) {
    namespace fs = std::filesystem;
    // The overloads that take an error code report a missing or unreadable folder as an empty
    // listing instead of throwing when it is opened.
    std::error_code error;
    const std::string direct = targetDirectory + "/" + kName;
    if (fs::is_regular_file(direct, error)) {
        kFullPath = direct;
        return;
    }
    std::vector<std::string> folders;
    for (const fs::directory_entry& entry : fs::directory_iterator(targetDirectory, error)) {
        if (entry.is_directory(error)) folders.push_back(entry.path().string());
    }
    // The system lists a folder in no particular order; by name, the search gives the same answer on every machine.
    std::ranges::sort(folders);
    for (const std::string& folder : folders) {
        for (const char* extension : {".png", ".tga"}) {
            const std::string picture = folder + "/" + kName + extension;
            if (fs::is_regular_file(picture, error)) {
                kFullPath = picture;
                return;
            }
        }
        ProcessDirectory(folder, kName, kFullPath);
    }
}

// Requests and loads

void SoundLoader::RequestAsyncLoad(const std::string& assetPath, const std::string& kName,
                                   std::shared_ptr<LoaderCallback> kEventReceiver) {
    // The order of the checks below follows a task's life: waiting, loaded, running. Only an
    // address found in none of them gets a new task, which is what keeps one file from loading
    // twice at a time.
    if (assetPath.empty() || NamesRefusedFile(assetPath)) return;

    if (const int waiting = IsLoading(assetPath); waiting >= 0) {
        m_kLoadingQueue[waiting]->kEventReceivers.push_back(std::move(kEventReceiver));
        return;
    }
    if (const Ref<engine::Object>* loaded = m_kLoadedAsset.Find(assetPath)) {
        if (*loaded) {
            // An asset that is already there answers before this call returns, so callers must
            // have filled in their receiver beforehand.
            if (kEventReceiver) kEventReceiver->OnLoaded(*loaded, true);
            return;
        }
        // Destroyed by someone else; it loads anew.
        m_kLoadedAsset.Remove(assetPath);
    }
    const auto executing = std::ranges::find(m_kExecQueue, assetPath, &LoadingTask::kAssetPath);
    if (executing != m_kExecQueue.end()) {
        // A failed task still matches here, and the request ends without an answer or a second
        // try.
        if (!(*executing)->failed) (*executing)->kEventReceivers.push_back(std::move(kEventReceiver));
        return;
    }

    auto task = std::make_shared<LoadingTask>(LoadingTask{assetPath, kName, {std::move(kEventReceiver)}});
    if (important(kName)) {
        // Each important sound goes to the very front, so of two that wait together the later one
        // loads first.
        m_kLoadingQueue.push_front(std::move(task));
    } else {
        m_kLoadingQueue.push_back(std::move(task));
    }
}

std::shared_ptr<AudioAutoPlayLoader> SoundLoader::LoadSoundAsyncAutoPlay(const std::string& kClipName,
                                                                         float volumn_mostTimeNoUse,
                                                                         bool bIgnoreDuplicate,
                                                                         bool bIgnoreVolumeSetting) {
    // The receiver is filled in completely before the request, since the clip may be delivered and
    // played inside it.
    auto receiver = std::make_shared<AudioAutoPlayLoader>();
    receiver->kName = kClipName;
    receiver->fVol = volumn_mostTimeNoUse;
    receiver->bIgnoreDuplicate = bIgnoreDuplicate;
    receiver->bIgnoreVolumeSetting = bIgnoreVolumeSetting;
    RequestAsyncLoad(GetAudioAssetPath(kClipName), kClipName, receiver);
    return receiver;
}

int SoundLoader::IsLoading(const std::string& assetName) const {
    const auto found = std::ranges::find(m_kLoadingQueue, assetName, &LoadingTask::kAssetPath);
    return found == m_kLoadingQueue.end() ? -1 : static_cast<int>(found - m_kLoadingQueue.begin());
}

void SoundLoader::OnUpdate() {
    // Remembers where the new task will stand. With two tasks in the list and one waiting, the
    // slice below starts at index 2 and holds just that one; with none waiting it is empty.
    const std::size_t started = m_kExecQueue.size();
    if (!m_kLoadingQueue.empty()) {
        m_kExecQueue.push_back(std::move(m_kLoadingQueue.front()));
        m_kLoadingQueue.pop_front();
    }
    // A load may end inside its start and leave the list.
    std::vector<std::shared_ptr<LoadingTask>> starting(m_kExecQueue.begin() + static_cast<std::ptrdiff_t>(started),
                                                       m_kExecQueue.end());
    // Runs over the copy, because DoLoad erases its task from m_kExecQueue and may do so before
    // StartRoutine returns.
    for (std::shared_ptr<LoadingTask>& task : starting) StartRoutine(DoLoad(std::move(task)), "DoLoad");
}

engine::Routine SoundLoader::DoLoad(std::shared_ptr<LoadingTask> kCurrentTask) {
    const std::shared_ptr<engine::AudioClipRequest> request = engine::AudioClip::Load(kCurrentTask->kAssetPath);
    co_await std::shared_ptr<const engine::Operation>(request);

    if (request->IsDone() && request->Failed()) {
        Utils::DebugLog(request->Error());
        // Leaving here skips the erase at the end, so the task stays in m_kExecQueue and marks its
        // address as failed. The other outcomes reach the erase, and their address can be
        // requested again.
        kCurrentTask->failed = true;
        kCurrentTask->kEventReceivers.clear();
        co_return;
    }
    if (!request->IsDone()) {
        engine::Log::Error("声音加载错误");
    } else if (const Ref<engine::AudioClip> clip = request->Clip()) {
        // By index: a receiver may file another request for this address, which then joins this list.
        std::vector<std::shared_ptr<LoaderCallback>>& receivers = kCurrentTask->kEventReceivers;
        for (std::size_t i = 0; i < receivers.size(); ++i) {
            // The receiver is held by a copy of its pointer, as the list may grow and move its
            // elements during the call. Null entries are legal and skipped.
            if (const std::shared_ptr<LoaderCallback> receiver = receivers[i]) receiver->OnLoaded(clip, true);
        }
        // Entered after the receivers have run: until then a repeated request finds the running
        // task and joins the loop above.
        m_kLoadedAsset.Set(kCurrentTask->kAssetPath, clip);
    }
    std::erase(m_kExecQueue, kCurrentTask);
}

// The clip cache

void SoundLoader::AddCache(const std::string& soundName) {
    if (soundName.empty() || soundName == "0") return;
    // An entry whose clip has been destroyed tests as false; it is dropped and the sound is loaded
    // again.
    if (const Ref<engine::AudioClip>* cached = mySoundClipCache.Find(soundName)) {
        if (*cached) return;
        mySoundClipCache.Remove(soundName);
    }
    auto receiver = std::make_shared<AudioLoader>();
    receiver->kName = soundName;
    RequestAsyncLoad(GetAudioAssetPath(soundName), soundName, std::move(receiver));
}

void SoundLoader::AddCache(const std::string& kName, const Ref<engine::AudioClip>& kClip) {
    if (kClip && !mySoundClipCache.Contains(kName)) mySoundClipCache.Set(kName, kClip);
}

void SoundLoader::CheackAbove() {
    // 40 clips are still allowed, the 41st starts the culling. The flag keeps a second routine
    // from running beside the first.
    if (cullingActive || mySoundClipCache.Count() <= cullAbove) return;
    cullingActive = true;
    StartRoutine(CullSoundCache(), "CullSoundCache");
}

engine::Routine SoundLoader::CullSoundCache() {
    co_await engine::Seconds(cullDelay);
    // The count is read anew after each wait, since clips may be added meanwhile. A pass does not
    // stop at the limit: 45 clips become 42, then 39, and the routine ends.
    while (mySoundClipCache.Count() > cullAbove) {
        for (int removed = 0; removed < cullMaxPerPass && !mySoundClipCache.Empty(); ++removed) {
            Evict(mySoundClipCache.begin()->first);
        }
        co_await engine::Seconds(cullDelay);
    }
    cullingActive = false;
}

void SoundLoader::ClearCache() {
    // The routine is stopped before the cache is emptied. It then cannot reach its own last line,
    // so cullingActive is reset here; otherwise CheackAbove would start no culling again.
    StopRoutine("CullSoundCache");
    for (const std::string& name : mySoundClipCache.Keys()) Evict(name);
    cullingActive = false;
    mySoundClipCache.Clear();
}

void SoundLoader::Evict(const std::string& soundName) {
    // Destroys the asset listed under the sound's address. The next step covers a clip that is
    // cached without such an entry. The name is removed last, as CullSoundCache passes a key taken
    // from the cache itself.
    UnloadAsset(GetAudioAssetPath(soundName));
    if (const Ref<engine::AudioClip> clip = mySoundClipCache.Get(soundName)) engine::Destroy(clip);
    mySoundClipCache.Remove(soundName);
}

// Loaded assets

Ref<engine::Object> SoundLoader::GetLoadedAsset(const std::string& kAssetName) const {
    return m_kLoadedAsset.Get(kAssetName);
}

void SoundLoader::UnloadAsset(const std::string& kAssetName) {
    if (const Ref<engine::Object>* loaded = m_kLoadedAsset.Find(kAssetName)) {
        engine::Destroy(*loaded);
        m_kLoadedAsset.Remove(kAssetName);
    }
}

void SoundLoader::UnloadAsset(const Ref<engine::Object>& asset) {
    if (!asset) return;
    for (const auto& [address, loaded] : m_kLoadedAsset) {
        if (loaded == asset) {
            engine::Destroy(asset);
            // The key is copied because it lives in the entry being removed. The loop must end
            // here, as the map has changed under it. An asset that is not listed is not destroyed.
            m_kLoadedAsset.Remove(std::string(address));
            return;
        }
    }
}

void SoundLoader::OnDestroy() {
    // Loads under way are stopped too, so their receivers get no answer.
    StopAllRoutines();
    CancelAllCalls();
}

// Packages

void SoundLoader::AddLoadedBaseBundle(const Ref<engine::Package>& kBundle) {
    if (kBundle) m_kLoadedBundle.push_back(kBundle);
}

Ref<engine::Package> SoundLoader::IsBaseBundleLoaded(const std::string& kAssetPath) {
    // Going backwards lets a dead entry be erased without shifting those still to be visited, and
    // returns the package added last if two share a name.
    for (auto i = std::ssize(m_kLoadedBundle) - 1; i >= 0; --i) {
        const Ref<engine::Package>& bundle = m_kLoadedBundle[static_cast<std::size_t>(i)];
        if (!bundle) {
            m_kLoadedBundle.erase(m_kLoadedBundle.begin() + i);
        } else if (bundle->Name() == kAssetPath) {
            return bundle;
        }
    }
    return nullptr;
}

void SoundLoader::ClearLoadedAsset() {
    Ref<engine::Package> uiBase;
    for (const Ref<engine::Package>& bundle : m_kLoadedBundle) {
        if (!bundle) continue;
        if (bundle->Name().find("UIBaseBundle") != std::string::npos) {
            uiBase = bundle;
        } else {
            bundle->Unload(true);
        }
    }
    // With no such package the list holds one null entry, which IsBaseBundleLoaded removes when it
    // meets it.
    m_kLoadedBundle = {uiBase};
    // Forgets the addresses without destroying the assets here; the next request for one of them
    // loads it again.
    m_kLoadedAsset.Clear();
}
