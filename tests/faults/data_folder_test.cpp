// The data folder cannot be written: it is read-only, or the disk fills at some point of the first start. The client
// reports it and goes on, and a later start with room finds its data whole: every file of the server's list with the
// listed bytes, and no draft left behind.

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <map>

#include "app/client.h"
#include "app/client_options.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "fault_run.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "play_client.h"
#include "support/engine/harness.h"
#include "update_server.h"

namespace {

namespace fs = std::filesystem;
using testing::IsEmpty;

const fs::path kSample = MIREL_SAMPLE_FOLDER;

/// How many more bytes the disk takes; below zero it is full.
std::atomic<std::int64_t> room = 0;

std::errc Full(const fs::path&, std::size_t size) {
    const auto bytes = static_cast<std::int64_t>(size);
    return room.fetch_sub(bytes) < bytes ? std::errc::no_space_on_device : std::errc{};
}

/// The folder that the faults strike.
std::string struck;

std::errc ReadOnly(const fs::path& path, std::size_t) {
    return path.string().starts_with(struck) ? std::errc::read_only_file_system : std::errc{};
}

class DataFolder : public testing::Test {
protected:
    DataFolder() : updates(0, (kSample / "update").string(), Settings()["accountKey"].AsText()) {}
    ~DataFolder() override { engine::Files::writeFault = nullptr; }

    static engine::Value Settings() { return engine::Json::Parse(engine::Files::Read(kSample / "app/settings.json")); }

    /// A later start: the program itself, in a process of its own, as a phone would start it again. Whether its scripts
    /// ran with the update's content.
    bool StartAgain() {
        watchdog.Beat("a later start of the program");
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path() / "mirel";
        const fs::path log = dir.Path() / "later.log";
        const std::string command = fmt::format(
            "'{}' --headless --fixed-step 0.02 --frames 200 --app '{}' --data '{}' --set "
            "updateUrl=http://127.0.0.1:{}/update/ > '{}' 2>&1",
            program.string(), (kSample / "app").string(), data.string(), updates.Port(), log.string());
        const int status = std::system(command.c_str());
        laterLog = engine::Files::TryRead(log).value_or("");
        return status == 0 && laterLog.find("Mirel sample, content 1.0.1") != std::string::npos;
    }

    /// What the later start logged.
    std::string laterLog;

    /// A start of the client on the data folder, in this process. It runs until the scripts have started, or a while
    /// after the update has ended, when the content is not there for them; it tells whether they started.
    bool Start() {
        watchdog.Beat("a start of the client");
        Client client(*ClientOptions::Parse(
            {"--headless", "--size", "960x540", "--fixed-step", "0.02", "--app", (kSample / "app").string(), "--data",
             data.string(), "--set", "updateUrl=http://127.0.0.1:" + std::to_string(updates.Port()) + "/update/"}));
        int afterUpdate = 0;
        for (int frame = 0; frame < 1500 && !LuaEngine::Instance() && afterUpdate < 100; ++frame) {
            client.RunFrame();
            watchdog.Beat();
            const std::string state = test::PlayClient::RootState();
            if (!state.empty() && state != "awake" && state != "updateAsset") ++afterUpdate;
        }
        return LuaEngine::Instance() != nullptr;
    }

    /// The files of the server's list that are missing or differ locally, and the drafts left below the folder.
    std::vector<std::string> Damage() const {
        std::vector<std::string> damage;
        const fs::path platform = data / "assetbundles_android";
        const std::string list = engine::Files::Read(kSample / "update/versionAssetMD5.txt");
        for (std::size_t start = 0, end; start < list.size(); start = end + 1) {
            end = std::min(list.find('\n', start), list.size());
            const std::string line = list.substr(start, end - start);
            if (line.empty()) continue;
            const std::string name = line.substr(0, line.find(','));
            const std::string md5 = line.substr(name.size() + 1, 32);
            const std::optional<std::string> bytes = engine::Files::TryRead(platform / name);
            if (!bytes || engine::Md5Hex(*bytes) != md5) damage.push_back(name);
        }
        std::error_code error;
        for (const auto& entry : fs::recursive_directory_iterator(data, error)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") || name.ends_with(".zip")) damage.push_back(entry.path().string());
        }
        return damage;
    }

    test::Watchdog watchdog{"a start on a damaged data folder", 120};
    test::TempDir dir;
    fs::path data = dir.Path() / "data";
    sample::UpdateServer updates;
};

class FullDisk : public DataFolder, public testing::WithParamInterface<std::int64_t> {};

TEST_P(FullDisk, IsReportedAndALaterStartFindsItsDataWhole) {
    const test::LogCapture log;
    room = GetParam();
    engine::Files::writeFault = &Full;
    Start();
    engine::Files::writeFault = nullptr;
    EXPECT_TRUE(log.Has("No space left on device")) << "a full disk is reported";

    ASSERT_TRUE(StartAgain()) << laterLog;
    EXPECT_THAT(Damage(), IsEmpty());
}

// A first start writes about 1.66 MB: full from the start, while the first archive is copied, while it is extracted,
// in a later archive, and at the end, where the update loads.
INSTANTIATE_TEST_SUITE_P(Room, FullDisk, testing::Values(0, 200'000, 700'000, 1'200'000, 1'655'000));

TEST_F(DataFolder, AReadOnlyFolderIsReportedAndALaterStartFindsItsDataWhole) {
    // The system's permissions do not hold for every user, so the file layer fails as the system would.
    fs::create_directories(data);
    struck = data.string();
    engine::Files::writeFault = &ReadOnly;
    {
        const test::LogCapture log;
        Start();
        EXPECT_FALSE(log.Errors().empty()) << "a folder that cannot be written is reported";
        EXPECT_TRUE(log.Has("Read-only file system"));
    }
    engine::Files::writeFault = nullptr;
    ASSERT_TRUE(StartAgain()) << laterLog;
    EXPECT_THAT(Damage(), IsEmpty());
}

TEST_F(DataFolder, ACompleteFolderThatCannotBeWrittenStillStartsTheGame) {
    ASSERT_TRUE(StartAgain()) << laterLog;
    ASSERT_THAT(Damage(), IsEmpty());
    struck = data.string();
    engine::Files::writeFault = &ReadOnly;
    const test::LogCapture log;
    EXPECT_TRUE(Start()) << "the content is all there, so the scripts start";
    // Each failure is said once, not again on every try.
    std::map<std::string, int> errors;
    for (const std::string& error : log.Errors()) ++errors[error];
    for (const auto& [error, count] : errors) EXPECT_EQ(count, 1) << error;
}

}  // namespace
