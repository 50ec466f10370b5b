#pragma once

#include <deque>

#include "foundation/containers/ordered_map.h"
#include "presentation/sound/loader_callback.h"

namespace engine {
class Package;
}

/// Turns sound names into clips. It starts one load a frame, lets requests for one file share a load, and keeps a cache
/// of effect clips that it culls gradually.
class SoundLoader : public engine::Behaviour {
public:
    static constexpr std::string_view kAudioPath = "Sound/";

    static std::string GetAudioAssetPath(const std::string& kName);
    /// The "file://" address of a name below `kPath` in the content folder; "0" stays "0".
    static std::string GetAssetPath(const std::string& kName, std::string_view kPath, bool bConvert);
    /// The same without "file://" and without converting the name.
    static std::string GetAssetPathByPlatform(std::string_view kAssetPath);
    /// The name that a file bears in the content folder: each UTF-16 unit from 128 up becomes four hexadecimal digits.
    static std::string ConvertChsToAscii(std::string_view kName);
    /// The same for one segment of a name.
    static std::string UnicodeToHex(std::string_view chars);
    /// Whether the sound overtakes the waiting ones.
    static bool important(std::string_view kName);
    /// Looks for the file, or in the sub-folders for a picture of that name; leaves `kFullPath` alone if there is none.
    static void ProcessDirectory(const std::string& targetDirectory, const std::string& kName, std::string& kFullPath);

    /// The receiver is answered when the file has loaded, which may be inside this call, and never if that fails or
    /// the address is refused: an empty one, or one with "xx" below the data folder.
    void RequestAsyncLoad(const std::string& assetPath, const std::string& kName,
                          std::shared_ptr<LoaderCallback> kEventReceiver);
    std::shared_ptr<AudioAutoPlayLoader> LoadSoundAsyncAutoPlay(const std::string& kClipName,
                                                                float volumn_mostTimeNoUse, bool bIgnoreDuplicate,
                                                                bool bIgnoreVolumeSetting);
    /// The place of an address among the loads that have not started, or -1.
    int IsLoading(const std::string& assetName) const;

    /// Preloads a sound.
    void AddCache(const std::string& soundName);
    /// An entry that is there stays, and no clip is refused.
    void AddCache(const std::string& kName, const engine::Ref<engine::AudioClip>& kClip);
    /// Starts culling if the cache has grown too large.
    void CheackAbove();
    /// Destroys the cached clips. Music, which is not cached, stays loaded.
    void ClearCache();

    engine::Ref<engine::Object> GetLoadedAsset(const std::string& kAssetName) const;
    /// Destroys the asset of an address.
    void UnloadAsset(const std::string& kAssetName);
    /// Lets go of an asset.
    void UnloadAsset(const engine::Ref<engine::Object>& asset);

    // Bookkeeping of packages; sounds themselves are loose files.
    void AddLoadedBaseBundle(const engine::Ref<engine::Package>& kBundle);
    engine::Ref<engine::Package> IsBaseBundleLoaded(const std::string& kAssetPath);
    /// Unloads all listed packages but those of the UI's base, and forgets all loaded assets.
    void ClearLoadedAsset();
    void IncConcurrentOpCount() { ++m_nCurrentBundleOp; }
    void DecConcurrentOpCount() { --m_nCurrentBundleOp; }

    /// By sound name.
    OrderedMap<std::string, engine::Ref<engine::AudioClip>> mySoundClipCache;

    static constexpr int cullAbove = 40;
    static constexpr int cullMaxPerPass = 3;
    static constexpr float cullDelay = 0.1f;

private:
    struct LoadingTask {
        std::string kAssetPath;
        std::string kMainName;
        std::vector<std::shared_ptr<LoaderCallback>> kEventReceivers;
        /// Its load ended with an error; it answers nobody, so it keeps no receivers.
        bool failed = false;
    };

    void OnUpdate() override;
    void OnDestroy() override;
    engine::Routine DoLoad(std::shared_ptr<LoadingTask> kCurrentTask);
    engine::Routine CullSoundCache();
    /// Unloads a cached clip and forgets its name.
    void Evict(const std::string& soundName);

    bool cullingActive = false;
    std::deque<std::shared_ptr<LoadingTask>> m_kLoadingQueue;
    /// A task that failed stays here, so that its file is never asked for again.
    std::vector<std::shared_ptr<LoadingTask>> m_kExecQueue;
    std::vector<engine::Ref<engine::Package>> m_kLoadedBundle;
    /// By address.
    OrderedMap<std::string, engine::Ref<engine::Object>> m_kLoadedAsset;
    int m_nCurrentBundleOp = 0;
};
