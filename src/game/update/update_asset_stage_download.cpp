// The comparing and downloading half of the hot-update stage: the version lists, the download and the resume list.

#include <fmt/format.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "assets/platform_path_mng.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/phone.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/web_request.h"
#include "engine/packages/version_list.h"
#include "game/update/update_asset_stage.h"

namespace Files = engine::Files;
namespace Log = engine::Log;
using engine::WebRequest;
using Action = VersionAsset::ActionType;

namespace {

constexpr std::string_view kTempFile = "tempAssetMD5.txt";
/// Checks that fail for one address before its file is given up for this run.
constexpr int kMostRetries = 4;
constexpr int kEntriesPerFrame = 10;
constexpr int kMostPendingToStart = 4;
constexpr int kFramesBetweenTempWrites = 10;

}  // namespace

// Requests

engine::Routine UpdateAssetStage::Request(std::string address, TimeOut timeOut, RequestDone done,
                                          std::optional<std::uint64_t> mostBytes) {
    const std::shared_ptr<WebRequest> request = WebRequest::SendLimited(address, mostBytes);
    double since = RealNow();
    std::uint64_t received = 0;
    while (!request->IsDone()) {
        if (timeOut.sinceLastBytes && request->Received() > received) {
            received = request->Received();
            since = RealNow();
        }
        if (timeOut.seconds > 0 && RealNow() - since >= timeOut.seconds) {
            Log::Warning("{}{}", timeOut.message, address);
            request->Abort();
            done(nullptr, true);
            co_return;
        }
        co_await engine::NextFrame{};
    }
    done(request, request->Failed());
}

engine::Routine UpdateAssetStage::LoadWWW(std::string address, RequestDone done) {
    return Request(std::move(address), {10, false, "拉取MD5超时 "},
                   [done = std::move(done)](std::shared_ptr<WebRequest> request, bool failed) {
                       if (request && failed) {
                           Log::Warning("www.error != null  {}", request->Error());
                           Log::Error("{}: {}", request->Address(), request->Error());
                       }
                       done(std::move(request), failed);
                   });
}

engine::Routine UpdateAssetStage::LoadBytes(std::string address, std::uint64_t mostBytes, BytesDone done) {
    return Request(
        std::move(address), {5, true, "进程没变化超过5秒下载超时 "},
        [done = std::move(done)](const std::shared_ptr<WebRequest>& request, bool failed) {
            if (!request) return done({}, true);
            if (failed) Log::Error("{}: {}", request->Address(), request->Error());
            done(request->Bytes(), failed);
        },
        mostBytes);
}

engine::Routine UpdateAssetStage::LoadTxt(std::string address, BytesDone done) {
    return Request(std::move(address), {},
                   [done = std::move(done)](const std::shared_ptr<WebRequest>& request, bool failed) {
                       done(request->Bytes(), failed);
                   });
}

// The lists

VersionAssetMap UpdateAssetStage::ReadVersionAssetMd5(std::string_view text) {
    return ReadVersionAssets(text);
}

std::vector<VersionAsset> UpdateAssetStage::ReadVersionAssetMd5ForCheck(std::string_view text) {
    std::vector<VersionAsset> assets;
    loadTotalSize = 0;
    for (VersionAsset& asset : ParseVersionAssets(text)) {
        if (asset.originStr.find("meta") != std::string::npos) continue;
        loadTotalSize += asset.assetSize;
        assets.push_back(std::move(asset));
    }
    return assets;
}

void UpdateAssetStage::InitClientVersionAssetMd5() {
    ++pendings;
    StartRoutine(LoadWWW(GetStreamingAssetsPath("/versionAssetMD5.txt"),
                         [this](std::shared_ptr<WebRequest> request, bool failed) {
                             --pendings;
                             std::vector<engine::VersionList::BadLine> badLines;
                             VersionAssetMap list;
                             if (!failed) list = ReadVersionAssets(request->Bytes(), &badLines);
                             const std::optional<std::string> problem =
                                 failed ? std::optional(request ? request->Error() : "") : ListProblem(badLines, list);
                             // A damaged list counts as none: every file of the server's is loaded.
                             if (problem) {
                                 Log::Error("加载Client versionAssetMD5.txt出错 {}", *problem);
                                 clientVersionAssetList.Clear();
                                 return;
                             }
                             clientMD5Config = std::move(request);
                             clientVersionAssetList = std::move(list);
                         }));
}

void UpdateAssetStage::InitServerVersionAssetMd5(const std::string& address) {
    Log::Message("远程MD5地址：{}", address);
    ++pendings;
    StartRoutine(LoadWWW(address, [this](std::shared_ptr<WebRequest> request, bool failed) {
        --pendings;
        std::vector<engine::VersionList::BadLine> badLines;
        VersionAssetMap list;
        if (!failed) list = ReadVersionAssets(request->Bytes(), &badLines);
        // A damaged or empty list is no list: taking it would pass for "nothing has changed", or delete the content.
        const std::optional<std::string> problem =
            failed ? std::optional(request ? request->Error() : "") : ListProblem(badLines, list);
        if (problem) {
            Log::Error("加载Server versionAssetMD5.txt出错 {}", *problem);
            return;
        }
        serverMD5Config = std::move(request);
        serverVersionAssetList = std::move(list);
        Log::Message("serverVersionAssetList.Count = {}", serverVersionAssetList.Count());
    }));
}

void UpdateAssetStage::InitTemp() {
    const std::string path = toPath + std::string(kTempFile);
    if (!Files::Exists(path)) {
        tempDic.Clear();
        return;
    }
    tempPath = path;
    ++pendings;
    StartRoutine(LoadWWW(tempPath, [this](const std::shared_ptr<WebRequest>& request, bool failed) {
        --pendings;
        if (failed) {
            Log::Error("加载tempAssetMD5.txt出错,无法执行断点下载");
            tempDic.Clear();
            return;
        }
        // A kill can tear the last line; only that line is lost.
        tempDic = ReadVersionAssets(request->Bytes());
    }));
}

VersionAssetMap UpdateAssetStage::GetNeedLoadAsset() {
    loadTotalSize = 0;
    if (clientVersionAssetList.Empty()) {
        for (auto& [name, entry] : serverVersionAssetList) {
            if (entry.actionType == Action::DELETE) continue;
            entry.actionType = Action::ADD;
            loadTotalSize += entry.assetSize;
        }
        return serverVersionAssetList;
    }
    if (serverVersionAssetList.Empty()) return serverVersionAssetList;

    VersionAssetMap work;
    for (auto& [name, entry] : serverVersionAssetList) {
        if (const VersionAsset* packaged = clientVersionAssetList.Find(name)) {
            // A local copy that is gone or has another size is loaded again, whatever the lists say: an earlier
            // list may have removed it, or a disk may have lost it.
            const std::optional<Action> local =
                packaged->md5Value != entry.md5Value ? Action::UPDATE : LocalNeed(entry);
            if (local) {
                entry.actionType = *local;
                work.Set(name, entry);
                loadTotalSize += entry.assetSize;
            }
            clientVersionAssetList.Remove(name);
        } else {
            entry.actionType = Action::ADD;
            work.Set(name, entry);
            loadTotalSize += entry.assetSize;
        }
    }
    for (auto& [name, entry] : clientVersionAssetList) {
        entry.actionType = Action::DELETE;
        work.Set(name, entry);
    }
    return work;
}

std::optional<VersionAsset::ActionType> UpdateAssetStage::LocalNeed(const VersionAsset& entry) const {
    const std::optional<std::filesystem::path> local = Files::Below(toPath, entry.assetName);
    // A name that leads outside is refused when it is carried out.
    if (!local || toPath.empty()) return std::nullopt;
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(*local, error);
    if (error) return Action::ADD;
    if (size != static_cast<std::uintmax_t>(entry.assetSize)) return Action::UPDATE;
    return std::nullopt;
}

void UpdateAssetStage::CheckTempLoadSize() {
    curHaveLoad = tempDic.Count();
    for (const auto& [name, entry] : tempDic) loadTotalSize -= entry.assetSize;
    loadTotalSize = std::max<std::int64_t>(loadTotalSize, 0);
}

// The download

void UpdateAssetStage::EnterLoadAssetState(fsm::State*, fsm::State*, const fsm::Event&) {
    needAssetList.clear();
    errorCountDic.clear();
    curLoadedSize = 0;
    curLoadName.clear();
    CurLoadFileRate(1);
    CurFileName("");
    totalLoadSize = loadTotalSize;
    fromPath = assetsServerURL + "/";
    missedAssets.clear();
    contentUnwritable = false;
    std::error_code ignored;
    std::filesystem::remove_all(DraftFolder(), ignored);

    // Only over a local-area network; on a carrier's network the stage waits here.
    if (engine::Phone::Current().Connection() != engine::ConnectionKind::LocalArea) return;
    checkFinished = false;
    for (const auto& [name, entry] : needLoadList) needAssetList.push_back(entry);
    startLoadSubAsset = true;
}

void UpdateAssetStage::UpdateLoadAssetState(fsm::State*) {
    if (engine::Time::FrameCount() % kFramesBetweenTempWrites == 0) WriteTemp();
    if (!startLoadSubAsset || pendings > kMostPendingToStart) return;

    for (int i = 0; i < kEntriesPerFrame && !needAssetList.empty(); ++i) {
        const VersionAsset head = std::move(needAssetList.front());
        needAssetList.pop_front();
        // A file of the resume list counts only while its bytes are still those listed: a later extraction may have
        // put the packaged version back.
        const bool downloading = head.actionType == Action::ADD || head.actionType == Action::UPDATE;
        if (downloading && CheckTempHas(head.assetName, head.md5Value)) {
            if (IsIntact(head)) continue;
            // It was counted as present; it is loaded and counted again.
            --curHaveLoad;
            totalLoadSize += head.assetSize;
        }
        LoadAsset(head);
    }
    if (startLoadSubAsset && pendings == 0 && needAssetList.empty()) FinishDownload();
}

void UpdateAssetStage::LoadAsset(const VersionAsset& entry) {
    const std::optional<std::filesystem::path> local = Files::Below(toPath, entry.assetName);
    if (!local) {
        Log::Error("The update list names \"{}\", which leads outside the content folder; it is left alone",
                   entry.assetName);
        missedAssets.insert(entry.assetName);
        return;
    }
    switch (entry.actionType) {
        case Action::ADD:
        case Action::UPDATE:
            curLoadName = FileNameOf(entry.assetName);
            ++pendings;
            // No more than the listed size: more could not match, and an endless answer would fill the memory.
            StartRoutine(LoadBytes(
                AddressOf(entry.assetName), static_cast<std::uint64_t>(std::max(entry.assetSize, 0)),
                [this, entry](const std::string& bytes, bool failed) { OnDownloaded(entry, bytes, failed); }));
            break;
        case Action::DELETE:
            if (Files::Remove(*local)) {
                Log::Warning("{} is no longer on the update server's list and has been removed", entry.assetName);
            } else if (Files::Exists(*local)) {
                Log::Error("{} is no longer on the update server's list but cannot be removed", entry.assetName);
            }
            break;
        case Action::NONE:
            break;
    }
}

void UpdateAssetStage::OnDownloaded(const VersionAsset& entry, const std::string& bytes, bool failed) {
    Log::Message("{}下载结果: {}", entry.assetName, failed);
    --pendings;
    // A failed request and wrong bytes are tried again a few times, and then the file is left out of this update:
    // the game goes on with what it has, and the next start, which does not store this list, tries again.
    const auto retry = [&](std::string_view what) {
        if (++errorCountDic[AddressOf(entry.assetName)] <= kMostRetries) {
            needAssetList.push_front(entry);
        } else {
            Log::Error("{} {} and is left out of this update", entry.assetName, what);
            missedAssets.insert(entry.assetName);
        }
    };
    if (failed) {
        retry("cannot be downloaded");
        return;
    }

    const std::string digest = engine::Md5Hex(bytes);
    if (digest != entry.md5Value) {
        Log::Error("下载失败，远程asset的md5为：{} , 本次下载的asset的md5为{} , 重新开始下载！", entry.md5Value,
                   digest);
        retry("keeps arriving with the wrong bytes");
        return;
    }

    if (!Install(entry.assetName, bytes)) {
        missedAssets.insert(entry.assetName);
        if (contentUnwritable && !needAssetList.empty()) {
            // What is still to come would fail the same way.
            Log::Error("The content folder takes no more files; the other {} of this update are left for a later start",
                       needAssetList.size());
            for (const VersionAsset& rest : needAssetList) missedAssets.insert(rest.assetName);
            needAssetList.clear();
        }
        return;
    }
    // Only a file that is in place goes on the resume list.
    SaveTemp(entry.originStr);
    ++curHaveLoad;
    CurLoadedSize(curLoadedSize + entry.assetSize);
    CurLoadRate(totalLoadSize > 0 ? static_cast<float>(curLoadedSize) / static_cast<float>(totalLoadSize) : 1.f);
    CurFileName(FileNameOf(entry.assetName));
}

std::string UpdateAssetStage::DraftFolder() {
    return PlatformPathMng::GetFilePath(PlatformPathMng::GetPlatformString()) + ".download";
}

bool UpdateAssetStage::Install(const std::string& name, std::string_view bytes) {
    static std::atomic<unsigned> serial = 0;
    const std::optional<std::filesystem::path> target = Files::Below(toPath, name);
    if (!target) return false;
    if (contentUnwritable) return false;
    const std::filesystem::path draft = std::filesystem::path(DraftFolder()) / fmt::format("{}.part", serial++);
    try {
        // No flush to the disk: the resume list is checked against the files' digests, so a file that a power cut
        // leaves damaged is loaded again.
        try {
            Files::Write(draft, bytes);
        } catch (const engine::FileError&) {
            // A draft fails for the whole folder (read-only, full), not for this name.
            contentUnwritable = true;
            throw;
        }
        Files::MakeFolder(target->parent_path());
        if (std::rename(draft.c_str(), target->c_str()) != 0) {
            throw engine::FileError(fmt::format("cannot replace {}: {}", target->string(), std::strerror(errno)));
        }
        return true;
    } catch (const engine::FileError& error) {
        Log::Error("{} cannot be installed: {}", name, error.what());
        std::error_code ignored;
        std::filesystem::remove(draft, ignored);
        return false;
    }
}

bool UpdateAssetStage::IsIntact(const VersionAsset& entry) const {
    const std::optional<std::filesystem::path> local = Files::Below(toPath, entry.assetName);
    if (!local) return false;
    const std::optional<std::string> bytes = Files::TryRead(*local);
    return bytes && engine::Md5Hex(*bytes) == entry.md5Value;
}

void UpdateAssetStage::FinishDownload() {
    startLoadSubAsset = false;
    if (missedAssets.empty() && fromMD5 && Install(std::string(engine::VersionList::kFileName), fromMD5->Bytes())) {
        CleanTemp();
        std::error_code ignored;
        std::filesystem::remove_all(DraftFolder(), ignored);
    } else {
        std::string names;
        for (const std::string& name : missedAssets) names += (names.empty() ? "" : ", ") + name;
        Log::Error("The update is not complete, so the server's list is not stored; missing: {}",
                   names.empty() ? "the list itself" : names);
        // The first call may only create the file.
        WriteTemp();
        WriteTemp();
    }
    Send(EventType::STOP);
}

std::string UpdateAssetStage::AddressOf(const std::string& assetName) const {
    return fromPath + EncodePath(assetName);
}

// The resume list

void UpdateAssetStage::SaveTemp(const std::string& line) {
    const std::lock_guard lock(tempLock);
    tempStringList.push_back(line + "\n");
}

void UpdateAssetStage::WriteTemp() {
    const std::lock_guard lock(tempLock);
    const std::string path = toPath + std::string(kTempFile);
    if (!Files::Exists(path)) {
        if (isCreatingTemp) return;
        try {
            Files::Write(path, "");
            isCreatingTemp = true;
            tempTouched = true;
            tempFailure.clear();
        } catch (const engine::FileError& error) {
            NoteTempFailure(error);
        }
        return;
    }
    if (tempStringList.empty()) return;

    std::string lines;
    // A kill may have torn the last line of an earlier run; the new lines must not join it.
    if (!std::exchange(tempTouched, true)) {
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        if (file.tellg() > 0) {
            file.seekg(-1, std::ios::end);
            if (file.get() != '\n') lines = "\n";
        }
    }
    for (const std::string& line : tempStringList) lines += line;
    try {
        Files::Append(path, lines);
        tempStringList.clear();
        tempFailure.clear();
    } catch (const engine::FileError& error) {
        NoteTempFailure(error);
    }
}

void UpdateAssetStage::NoteTempFailure(const engine::FileError& error) {
    if (error.what() == tempFailure) return;
    tempFailure = error.what();
    Log::Error(tempFailure);
}

bool UpdateAssetStage::CleanTemp() {
    const std::string path = toPath + std::string(kTempFile);
    Files::Remove(path);
    return !Files::Exists(path);
}

bool UpdateAssetStage::CheckTempHas(const std::string& name, const std::string& md5) const {
    const VersionAsset* entry = tempDic.Find(name);
    return entry && entry->md5Value == md5;
}
