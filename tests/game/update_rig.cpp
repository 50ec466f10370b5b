/*
 * Runs an HTTP server on a loopback thread and lays out a client's folders on disk, so that a test
 * can compare what the server holds with what an update leaves behind. The request handler and the
 * test's own thread share the served files, the fault sets and the record of requests, and one
 * mutex guards them. The rig packs its content first, points the settings at the host, and then
 * serves an altered copy of the packaged files. Both sides of a comparison map relative names with
 * forward slashes to bytes, so plain equality covers names and contents.
 */
#include "update_rig.h"

#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "engine/io/transfer.h"
#include "engine/packages/resources.h"
#include "engine/packages/version_list.h"
#include "game/update/update_asset_stage.h"

namespace test {
namespace {

namespace fs = std::filesystem;

const std::string kPlatform = "assetbundles_android";

// A folder that does not exist gives an empty map: the iterator's error goes to `ignored`, and the
// loop has nothing to visit.
FileMap FilesBelow(const fs::path& folder) {
    FileMap files;
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ignored)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).generic_string()] = engine::Files::Read(entry.path());
        }
    }
    return files;
}

}  // namespace

// UpdateHost

UpdateHost::UpdateHost() {
    server.Get(R"(/update/(.*))", [this](const httplib::Request& asked, httplib::Response& answer) {
        const std::string name = asked.matches[1];
        std::unique_lock guard(lock);
        // Recorded before the delay and the faults, so a request that ends in 404, 500 or a cut
        // connection still counts.
        requests.push_back(name);
        if (delay > 0) {
            // The lock is open during the sleep, so that other requests and the test's own calls
            // are not held up. The file is looked up afterwards.
            guard.unlock();
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            guard.lock();
        }
        const auto file = files.find(name);
        // The checks run from here down and the first match answers, so a name that is both hidden
        // and broken gives 404, not 500.
        if (file == files.end() || hidden.contains(name)) {
            answer.status = 404;
            return;
        }
        if (broken.contains(name)) {
            answer.status = 500;
            return;
        }
        std::string bytes = file->second;
        // Changes the copy and leaves `files` intact: "new bytes" goes out as 10 bytes instead of
        // 9, with another digest.
        if (garbled.contains(name)) bytes += "?";
        if (cut.contains(name)) {
            // For the 9 bytes of "-- added\n" the header promises 9, the first call writes 4, and
            // the call at offset 4 returns false, which ends the connection.
            answer.set_content_provider(
                bytes.size(), "application/octet-stream",
                [half = bytes.substr(0, bytes.size() / 2)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset == 0) sink.write(half.data(), half.size());
                    return offset == 0;
                });
            return;
        }
        if (flooded.contains(name)) {
            // Chunks of 64 KiB go out until a write fails because the client has gone, or until
            // the host is being destroyed.
            answer.set_chunked_content_provider("application/octet-stream", [this, chunk = std::string(1 << 16, 'f')](
                                                                                std::size_t, httplib::DataSink& sink) {
                return !stopping && sink.write(chunk.data(), chunk.size());
            });
            return;
        }
        if (stalled.contains(name)) {
            guard.unlock();
            // One more than the file's size, so even an empty file promises a byte for the client
            // to wait for.
            answer.set_content_provider(bytes.size() + 1, "application/octet-stream",
                                        [this](std::size_t, std::size_t, httplib::DataSink&) {
                                            // Not a byte: the client's clock of silence runs from its request, so
                                            // a test that moves that clock does not race the first bytes.
                                            while (!stopping) std::this_thread::yield();
                                            return false;
                                        });
            return;
        }
        answer.set_content(bytes, "application/octet-stream");
    });
    // Small answers would otherwise wait for the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    port = server.bind_to_any_port("127.0.0.1");
    // Listening blocks until the server is stopped, hence the thread. The constructor waits for it
    // to run, so a first request finds it.
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
}

UpdateHost::~UpdateHost() {
    // Must come before the join: a stalled answer spins until this is set, and the join would wait
    // for it without end.
    stopping = true;
    server.stop();
    thread.join();
}

std::vector<std::string> UpdateHost::Requests() const {
    const std::lock_guard guard(lock);
    return requests;
}

int UpdateHost::Count(const std::string& name) const {
    const std::vector<std::string> asked = Requests();
    return static_cast<int>(std::count(asked.begin(), asked.end(), name));
}

void UpdateHost::Serve(FileMap content) {
    const std::lock_guard guard(lock);
    files = std::move(content);
    // ListOf skips the list's own name, so content that already holds a list gets a fresh one
    // without an entry for itself. Faults set earlier stay in force.
    files[std::string(engine::VersionList::kFileName)] = ListOf(files);
}

void UpdateHost::SetList(const std::string& text) {
    const std::lock_guard guard(lock);
    files[std::string(engine::VersionList::kFileName)] = text;
}

void UpdateHost::Garble(const std::string& name) {
    const std::lock_guard guard(lock);
    garbled.insert(name);
}

void UpdateHost::Hide(const std::string& name) {
    const std::lock_guard guard(lock);
    hidden.insert(name);
}

void UpdateHost::Break(const std::string& name) {
    const std::lock_guard guard(lock);
    broken.insert(name);
}

void UpdateHost::Cut(const std::string& name) {
    const std::lock_guard guard(lock);
    cut.insert(name);
}

void UpdateHost::Flood(const std::string& name) {
    const std::lock_guard guard(lock);
    flooded.insert(name);
}

void UpdateHost::Slow(int milliseconds) {
    const std::lock_guard guard(lock);
    delay = milliseconds;
}

void UpdateHost::Stall(const std::string& name) {
    const std::lock_guard guard(lock);
    stalled.insert(name);
}

FileMap UpdateHost::Expected() const {
    const std::lock_guard guard(lock);
    return files;
}

std::string ListOf(const FileMap& files) {
    std::string list;
    for (const auto& [name, bytes] : files) {
        if (name != engine::VersionList::kFileName) list += engine::VersionList::Line(name, bytes);
    }
    return list;
}

// UpdateRig

FileMap UpdateRig::SourceFiles(int more) {
    FileMap files;
    // Number 7 becomes "More/0007.txt" with 600 digits, zeros in front, and a line end: 601 bytes
    // that differ from file to file.
    for (int i = 0; i < more; ++i) files[fmt::format("More/{:04}.txt", i)] = fmt::format("{:0>600}\n", i);
    for (int i = 0; i < 24; ++i) files[fmt::format("Lua/Part{:02}.lua", i)] = fmt::format("-- part {}\n", i);
    files["Config/changed.bytes"] = "old bytes";
    files["Config/removed.bytes"] = "going away";
    files["Sound/music/beijing04.mp3"] = std::string(3000, 'm');
    return files;
}

FileMap UpdateRig::PackagedFiles() const {
    FileMap files = FilesBelow(content.ContentFolder());
    files.erase(std::string(engine::VersionList::kFileName));
    return files;
}

FileMap UpdateRig::ServerFiles() const {
    FileMap files = PackagedFiles();
    // As long as "old bytes", 9 bytes, so the size does not give the change away and the digest
    // has to.
    files["Config/changed.bytes"] = "new bytes";
    files.erase("Config/removed.bytes");
    files["Lua/新 #1?.lua"] = "-- added\n";
    return files;
}

UpdateRig::UpdateRig(const std::string& folder, int moreFiles) {
    TestContent::Sources sources{{"resources/UpdateAssets.scene.json", R"({"objects": [{"name": "Screen"}]})"}};
    for (const auto& [name, bytes] : SourceFiles(moreFiles)) sources.emplace_back("files/" + name, bytes);
    // Packing comes first, because ServerFiles at the end reads the packed folder back.
    content.Pack(sources);
    engine::Resources::Mount(content.AppFolder());

    dataFolder = folder.empty() ? data.Path() : fs::path(folder);
    engine::Files::MakeFolder(dataFolder);
    engine::Application::SetAppFolder(content.AppFolder());
    engine::Application::SetDataFolder(dataFolder);
    engine::Settings::Set("updateUrl", host.Url());
    host.Serve(ServerFiles());
}

// This body runs before the members are destroyed, so the client's connections are closed by the
// time `host` joins its thread.
UpdateRig::~UpdateRig() {
    engine::HttpThread::Stop();
}

void UpdateRig::SetArchive(int number, const std::string& bytes) const {
    const fs::path path = fs::path(content.AppFolder()) / fmt::format("{}{}.zip", kPlatform, number);
    if (bytes.empty()) {
        fs::remove(path);
    } else {
        engine::Files::Write(path, bytes);
    }
}

void UpdateRig::SetPackagedList(const std::string& text) const {
    engine::Files::Write(fs::path(content.AppFolder()) / kPlatform / engine::VersionList::kFileName, text);
}

fs::path UpdateRig::PlatformFolder() const {
    return dataFolder / kPlatform;
}

FileMap UpdateRig::LocalFiles() const {
    return FilesBelow(PlatformFolder());
}

std::vector<std::string> UpdateRig::StrayFiles() const {
    std::vector<std::string> stray;
    // The slash belongs to the prefix: a sibling such as "assetbundles_android.download/3.part"
    // counts as stray.
    for (const auto& [name, bytes] : FilesBelow(dataFolder)) {
        // The preferences' own draft may be left by a kill; it is not the update's.
        if (!name.starts_with(kPlatform + "/") && !name.starts_with("preferences.json")) stray.push_back(name);
    }
    return stray;
}

engine::Ref<UpdateAssetStage> UpdateRig::StartStage() const {
    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
    holder->KeepAcrossScenes();
    return holder->AddComponent<UpdateAssetStage>();
}

std::string StateOf(const UpdateAssetStage& stage) {
    const std::vector<fsm::State*>& states = stage.stateMachine->CurrentStates();
    return states.empty() ? "" : states[0]->name;
}

}  // namespace test
