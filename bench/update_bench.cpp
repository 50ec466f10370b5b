// The hot update fetching 500 files of 100 KB from loopback, beside a plain loop that fetches, digests and writes the
// same files one after the other. The client steps its frames at its target frame rate, as the running client does,
// so that its figure is the update's and not that of a loop that spins while the downloads run.

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <fmt/format.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>
#include <utility>

#include "engine/core/frame.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/transfer.h"
#include "engine/packages/resources.h"
#include "engine/packages/version_list.h"
#include "game/game_center.h"
#include "game/update/update_asset_stage.h"
#include "pack/packer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kFiles = 500;
constexpr std::size_t kFileBytes = 100 * 1024;

/// The update server and the client's folders, made once.
class Setting {
public:
    Setting() {
        for (int i = 0; i < kFiles; ++i) {
            std::string bytes(kFileBytes, '\0');
            // The file's number shifts the pattern, so neighbouring files differ. The pattern
            // repeats after 251, so files 0 and 251 hold the same bytes.
            for (std::size_t at = 0; at < bytes.size(); ++at) bytes[at] = static_cast<char>((at * 31 + i) % 251);
            files[fmt::format("bundles/{:02}/{:03}.pakx", i % 20, i)] = std::move(bytes);
        }
        // The map is sorted by name, so the list is too, and bundles/19/499.pakx is its last
        // entry.
        for (const auto& [name, bytes] : files) list += engine::VersionList::Line(name, bytes);

        // The handler runs on the server's threads and reads files and list without a lock. Both
        // are complete before the server starts and must not change after that.
        server.Get(R"(/update/(.*))", [this](const httplib::Request& asked, httplib::Response& answer) {
            const std::string name = asked.matches[1];
            if (name == engine::VersionList::kFileName) return answer.set_content(list, "text/plain");
            const auto file = files.find(name);
            if (file == files.end()) {
                answer.status = 404;
                return;
            }
            answer.set_content(file->second, "application/octet-stream");
        });
        // Binding before the thread starts settles the port here, so Url is valid as soon as the
        // constructor returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::yield();

        // The application folder holds only the update scene.
        const fs::path source = root / "source";
        engine::Files::Write(source / "resources/UpdateAssets.scene.json", R"({"objects": []})");
        pack::Pack({.source = source, .content = root / "content", .application = root / "app"});
    }

    ~Setting() {
        // The client's transfers stop before the server they talk to. Stopping the server ends
        // listen_after_bind, without which the join would wait forever, and the folder goes last.
        engine::HttpThread::Stop();
        server.stop();
        thread.join();
        fs::remove_all(root);
    }

    std::string Url() const { return fmt::format("http://127.0.0.1:{}/update", port); }

    /// A data folder whose archives are extracted, and no content yet.
    fs::path FreshData() const {
        // Both benchmarks use this one folder, so each iteration starts by removing what the last
        // one downloaded.
        const fs::path data = root / "data";
        fs::remove_all(data);
        engine::Files::MakeFolder(data);
        return data;
    }

    // The process id keeps the folders of two runs at the same time apart.
    fs::path root = fs::temp_directory_path() / fmt::format("mirel-update-bench-{}", getpid());
    std::map<std::string, std::string> files;
    std::string list;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

// Built by the first benchmark that asks, so a run that selects neither starts no server. It is
// destroyed after main has returned.
Setting& Shared() {
    static Setting setting;
    return setting;
}

/// Steps frames as the client does: each when the target frame rate has it due, sleeping until then.
class Pacer {
public:
    void Step() {
        const Clock::duration period =
            Clock::duration(std::chrono::seconds(1)) / engine::Application::TargetFrameRate();
        // A late frame runs at once and the schedule moves on from there, without a burst to catch
        // up. With a period of 20 ms, work done 12 ms after the last frame waits until 20; work
        // done after 35 ms runs straight away and covers 35 ms.
        const Clock::time_point due = std::max(last + period, Clock::now());
        std::this_thread::sleep_until(due);
        // The exchange stores the new due time and yields the old one, so the difference is the
        // time since the last step. The next line caps it at 0.1 seconds, so a long pause reaches
        // the engine as one short frame.
        const std::chrono::duration<double> covered = due - std::exchange(last, due);
        engine::Frame::Step(std::min(covered.count(), kLongestFrame));
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr double kLongestFrame = 0.1;
    Clock::time_point last = Clock::now();
};

void Client(benchmark::State& state) {
    Setting& setting = Shared();
    engine::Settings::Set("updateUrl", setting.Url());
    // The update's own application, whose first scene is loaded before the update starts.
    engine::Application::SetAppFolder((setting.root / "app").string());
    engine::Resources::Mount((setting.root / "app").string());
    engine::Frame::Step(engine::Time::kFixedDelta);
    Pacer pacer;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Application::SetDataFolder(setting.FreshData().string());
        engine::Preferences::SetInt("HasDecompressionAsset", 1);
        const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
        // The holder has to outlive any scene change the update makes, as it carries the stage the
        // loop watches.
        holder->KeepAcrossScenes();
        state.ResumeTiming();

        GameCenter::OnMd5UrlInited(setting.Url());
        const engine::Ref<UpdateAssetStage> stage = holder->AddComponent<UpdateAssetStage>();
        // The list of states can be empty, so that is tested before its first entry is read. The
        // update advances only through the frames stepped here.
        while (stage->stateMachine->CurrentStates().empty() ||
               stage->stateMachine->CurrentStates()[0]->name != "stop") {
            pacer.Step();
        }

        state.PauseTiming();
        // Reaching the stop state does not show that files arrived, so the last name in the list
        // is looked for on disk.
        if (!engine::Files::Exists(setting.root / "data/assetbundles_android/bundles/19/499.pakx")) {
            state.SkipWithError("the update did not finish");
        }
        engine::DestroyNow(holder);
        state.ResumeTiming();
    }
    // 500 files of 102,400 bytes make 51,200,000 bytes an iteration.
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileBytes));
}

// The write callback for curl, which passes an item size of 1 and the byte count after it.
// Returning anything but that count would make curl abort the transfer.
std::size_t Collect(char* data, std::size_t, std::size_t size, void* bytes) {
    static_cast<std::string*>(bytes)->append(data, size);
    return size;
}

void Plain(benchmark::State& state) {
    Setting& setting = Shared();
    // One handle serves all downloads, so curl can keep its connection open between files.
    CURL* curl = curl_easy_init();
    std::string bytes;
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &bytes);
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = setting.FreshData() / "assetbundles_android";
        state.ResumeTiming();

        bytes.clear();
        // The server answers with the list only under VersionList::kFileName, so this name has to
        // match it. curl copies the string, so the temporary may go after the call.
        curl_easy_setopt(curl, CURLOPT_URL, (setting.Url() + "/versionAssetMD5.txt").c_str());
        curl_easy_perform(curl);
        for (const engine::VersionList::Entry& entry : engine::VersionList::Parse(bytes).entries) {
            bytes.clear();
            curl_easy_setopt(curl, CURLOPT_URL, (setting.Url() + "/" + entry.name).c_str());
            if (curl_easy_perform(curl) != CURLE_OK || engine::Md5Hex(bytes) != entry.md5) {
                state.SkipWithError("a download failed");
                // Leaves only the loop over the list's entries.
                break;
            }
            // An ofstream creates no folders, so the file's own folder has to exist first.
            fs::create_directories((folder / entry.name).parent_path());
            std::ofstream(folder / entry.name, std::ios::binary) << bytes;
        }
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * kFiles * static_cast<std::int64_t>(kFileBytes));
}

BENCHMARK(Client)->Name("Update/Client")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Plain)->Name("Update/Plain")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
