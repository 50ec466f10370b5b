#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/stage/game_stage.h"
#include "game/update/version_asset.h"

namespace engine {
class FileError;
}  // namespace engine

class UnpackZip;

namespace engine {
class WebRequest;
}

/// The stage of the hot update, which brings the local content folder up to date before the tables load. It shows the
/// scene "UpdateAssets", extracts the archives that ship with the application into the platform folder (once), waits
/// for the address of the update list, compares the server's list with the packaged one, downloads what differs with
/// MD5 checks and a resume list, and then tells the root to load the tables.
///
/// Names from a list or an archive never reach outside the platform folder, and a download replaces its file
/// atomically. An extraction or a download that is not complete leaves the marks that make the next start try again.
class UpdateAssetStage : public GameStage {
public:
    enum class EventType {
        AWAKE = 1001,
        CANDECOMPRESSION,
        GET_UI_AND_CHECK_ASSET,
        WRONG,
        DECOMPRESSION,
        SDKCANUSE,
        COMPAREMD5,
        LOADASSET,
        STOP,
    };

    /// How the packaged content reaches the local folder. `ASSET_BUNDLE` counts it as present when the local list
    /// exists; nothing chooses it.
    enum class DecompressionWay { ZIP, ASSET_BUNDLE };

    /// The seconds that really pass, which the time-outs of the requests count. Tests may replace it.
    static inline std::function<double()> realClock;

    // For the update screen.
    float CurLoadRate() const { return curLoadRate; }
    void CurLoadRate(float value);
    float CurLoadFileRate() const { return curLoadFileRate; }
    void CurLoadFileRate(float value);
    const std::string& CurFileName() const { return curFileName; }
    void CurFileName(std::string value);
    std::int64_t CurLoadedSize() const { return curLoadedSize; }
    /// Raises the progress text with the loaded and the total MiB, and the files done so far.
    void CurLoadedSize(std::int64_t value);
    std::int64_t TotalLoadSize() const { return totalLoadSize; }
    void TotalLoadSize(std::int64_t value);
    /// The device's mark that the packaged archives have been extracted.
    static bool HasDecompressionAsset();
    static void HasDecompressionAsset(bool value);
    /// Whether `waitTime` seconds have passed since the timer was restarted; writing restarts it.
    bool NeedTick() const;
    void NeedTick(bool);
    /// Makes the next start extract the packaged archives again.
    void ForceReset();

    /// The application's packaged data for this platform, and `suffix`; a file address except on Android.
    static std::string GetStreamingAssetsPath(const std::string& suffix);
    static std::string ToHex(std::string_view bytes, bool upperCase);

    // The version lists.
    static VersionAssetMap ReadVersionAssetMd5(std::string_view text);
    /// In file order, without the lines that mention "meta"; their sizes make `loadTotalSize`.
    std::vector<VersionAsset> ReadVersionAssetMd5ForCheck(std::string_view text);
    void InitClientVersionAssetMd5();
    void InitServerVersionAssetMd5(const std::string& address);
    void InitTemp();
    /// The work: what the server has that the packaged list lacks or lists otherwise, or whose local copy is gone or
    /// of another size, and what only the packaged list has. The packaged map loses the common names.
    VersionAssetMap GetNeedLoadAsset();
    /// Takes the files of the resume list off what remains to be loaded.
    void CheckTempLoadSize();
    void LoadAsset(const VersionAsset& entry);

    // The resume list.
    void SaveTemp(const std::string& line);
    void WriteTemp();
    void NoteTempFailure(const engine::FileError& error);
    /// Whether the local resume list is gone.
    bool CleanTemp();
    bool CheckTempHas(const std::string& name, const std::string& md5) const;

    /// Called with the progress text of the download.
    static inline engine::Event<const std::string&> OnLoadCountUpdate;
    /// A storage prompt that the stage never raises.
    engine::Event<int, int> OnShowStorageSizeTip;

    EventType curFSMState = EventType::AWAKE;
    int curDecompressionIndex = 1;
    int maxDecompressionIndex = 100;
    bool isUnPacking = false;
    float waitTime = 40;
    float startWaitTime = std::numeric_limits<float>::max();
    int NeedStorageSize = 200;
    DecompressionWay decompressionWay = DecompressionWay::ZIP;
    bool checkFinished = false;
    /// Requests started and not answered: the lists and the downloads.
    int pendings = 0;
    VersionAssetMap serverVersionZipList;
    VersionAssetMap clientVersionAssetList;
    VersionAssetMap serverVersionAssetList;
    std::shared_ptr<engine::WebRequest> serverMD5Config;
    std::shared_ptr<engine::WebRequest> clientMD5Config;
    std::int64_t loadTotalSize = 0;
    int faildCount = 0;
    /// The packaged folder while extracting, the update server's address and "/" while downloading.
    std::string fromPath;
    /// The local platform folder and "/".
    std::string toPath;
    /// The answer that carried the server's list, stored locally once the download is complete.
    std::shared_ptr<engine::WebRequest> fromMD5;
    bool startLoadSubAsset = false;
    /// The local copy of the archive in hand.
    std::string zipName;
    engine::Ref<UnpackZip> pack;
    int curHaveLoad = 0;
    std::string curLoadName;
    VersionAssetMap needLoadList;
    /// The folder that holds the update server's "versionAssetMD5.txt".
    std::string assetsServerURL;
    std::string tempPath;
    VersionAssetMap tempDic;
    std::vector<std::string> tempStringList;
    bool isCreatingTemp = false;
    /// Failed checks by download address.
    std::map<std::string, int> errorCountDic;
    std::deque<VersionAsset> needAssetList;

protected:
    void OnCreate() override;
    void InitStateMachine() override;

    void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateAwakeState(fsm::State* state);
    void UpdateCanDecopressionState(fsm::State* state);
    void EnterGetUIAndCheckAssetState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterWrong(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void EnterDecompressionState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateDecompressionState(fsm::State* state);
    void EnterInitSDKState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateInitSDKState(fsm::State* state);
    void EnterCompareMD5State(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateCompareMD5State(fsm::State* state);
    void EnterLoadAssetState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateLoadAssetState(fsm::State* state);
    void EnterStopState(fsm::State* from, fsm::State* to, const fsm::Event& event);

private:
    /// When a request gives up: never, after some seconds, or after some seconds without new bytes.
    struct TimeOut {
        double seconds = 0;
        bool sinceLastBytes = false;
        const char* message = "";
    };

    using RequestDone = std::function<void(std::shared_ptr<engine::WebRequest> request, bool failed)>;
    using BytesDone = std::function<void(const std::string& bytes, bool failed)>;

    /// The one request routine: calls back with the finished request, or with none once it has timed out.
    engine::Routine Request(std::string address, TimeOut timeOut, RequestDone done,
                            std::optional<std::uint64_t> mostBytes = std::nullopt);
    engine::Routine LoadWWW(std::string address, RequestDone done);
    /// An answer longer than `mostBytes` fails at once.
    engine::Routine LoadBytes(std::string address, std::uint64_t mostBytes, BytesDone done);
    engine::Routine LoadTxt(std::string address, BytesDone done);

    void Send(EventType event);
    /// What follows a finished extraction: the SDK, or the end in builds that do not compare lists.
    void SendAfterExtraction();
    engine::Routine FetchArchive(int number);
    /// Ends the extraction; only a complete one is marked, so that the next start tries again.
    void EndExtraction(bool reachedTheEnd);
    void RemoveLeftoverArchives() const;

    void OnDownloaded(const VersionAsset& entry, const std::string& bytes, bool failed);
    /// Writes beside the platform folder and renames into place, so that a kill leaves the old file or the new one.
    bool Install(const std::string& name, std::string_view bytes);
    /// Beside the platform folder, on the same disk. A kill can leave drafts there.
    static std::string DraftFolder();
    /// Whether the local file already has the bytes that the entry lists.
    bool IsIntact(const VersionAsset& entry) const;
    /// What a file that the lists agree on needs: `ADD` when its local copy is gone, `UPDATE` when that has another
    /// size than listed, else nothing.
    std::optional<VersionAsset::ActionType> LocalNeed(const VersionAsset& entry) const;
    void FinishDownload();
    /// The address of an asset on the server, each segment of its name percent-encoded.
    std::string AddressOf(const std::string& assetName) const;
    double RealNow() const;

    float curLoadRate = 0;
    float curLoadFileRate = 0;
    std::string curFileName;
    std::int64_t totalLoadSize = 0;
    std::int64_t curLoadedSize = 0;

    /// Whether an archive has been fetched and waits to be counted off.
    bool archiveInHand = false;
    bool extractionFailed = false;
    /// Files of this run that were refused or dropped; they keep the run from counting as complete.
    std::set<std::string> missedAssets;
    /// Whether a draft could not be written, so that no later file of this run can be either.
    bool contentUnwritable = false;
    /// Whether this run has written to the resume list yet.
    bool tempTouched = false;
    /// The last failure to write the resume list, which is logged once rather than at every try.
    std::string tempFailure;
    std::mutex tempLock;
};
