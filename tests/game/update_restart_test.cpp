// The hot update is killed at random moments and started again: each time the next start ends with the server's
// content, and it does not ask again for files of the resume list that are intact.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/zip.h"
#include "engine/packages/resources.h"
#include "engine/packages/version_list.h"
#include "game/game_center.h"
#include "game/update/update_asset_stage.h"
#include "game/update/version_asset.h"
#include "update_rig.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr const char* kAppVariable = "MIREL_UPDATE_APP";
constexpr const char* kDataVariable = "MIREL_UPDATE_DATA";
constexpr const char* kUrlVariable = "MIREL_UPDATE_URL";

/// A client process that runs the hot update alone, until it stops.
class Child {
public:
    Child(const std::string& app, const std::string& data, const std::string& url, const std::string& logFile) {
        std::vector<std::string> variables{std::string(kAppVariable) + "=" + app,
                                           std::string(kDataVariable) + "=" + data,
                                           std::string(kUrlVariable) + "=" + url};
        for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
        std::vector<char*> envp;
        for (std::string& variable : variables) envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string self = fs::read_symlink("/proc/self/exe");
        std::string filter = "--gtest_filter=UpdateRestart.ChildRun";
        char* argv[] = {self.data(), filter.data(), nullptr};

        // Only calls that are safe in a forked child between fork and exec.
        pid = fork();
        if (pid == 0) {
            const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (log >= 0) {
                dup2(log, STDOUT_FILENO);
                dup2(log, STDERR_FILENO);
            }
            execve(self.c_str(), argv, envp.data());
            _exit(127);
        }
    }

    void Kill() const { kill(pid, SIGKILL); }

    /// The exit status, or -1 for a process that a signal ended.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t pid = -1;
};

/// The server has a third of the files changed, some added and one removed.
test::FileMap ServerContent(const test::UpdateRig& rig) {
    test::FileMap files = rig.ServerFiles();
    int i = 0;
    for (auto& [name, bytes] : files) {
        if (name.starts_with("More/") && i++ % 3 == 0) bytes += "changed\n";
    }
    for (int added = 0; added < 30; ++added) files[fmt::format("Added/{}.txt", added)] = std::string(2000, 'n');
    return files;
}

/// The packaged content again, in `count` archives, the list in the last.
void Repack(const test::UpdateRig& rig, int count) {
    std::vector<std::vector<engine::ZipFile>> shares(count);
    int i = 0;
    for (const auto& [name, bytes] : rig.PackagedFiles())
        shares[i++ * count / rig.PackagedFiles().size()].push_back({name, bytes});
    const std::string list = std::string(engine::VersionList::kFileName);
    shares.back().push_back({list, engine::Files::Read(rig.content.Path(list))});
    for (int number = 1; number <= 8; ++number) {
        rig.SetArchive(number, number <= count ? engine::MakeZip(shares[number - 1]) : "");
    }
}

/// The files of the resume list whose local bytes are those that the server lists.
std::vector<std::string> IntactResumeFiles(const test::UpdateRig& rig) {
    const std::optional<std::string> text = engine::Files::TryRead(rig.PlatformFolder() / "tempAssetMD5.txt");
    std::vector<std::string> intact;
    if (!text) return intact;
    const test::FileMap server = rig.host.Expected();
    for (const VersionAsset& entry : ParseVersionAssets(*text)) {
        const auto listed = server.find(entry.assetName);
        const std::optional<std::string> local = engine::Files::TryRead(rig.PlatformFolder() / entry.assetName);
        if (listed != server.end() && local && *local == listed->second && engine::Md5Hex(*local) == entry.md5Value) {
            intact.push_back(entry.assetName);
        }
    }
    return intact;
}

void KillAndRestart(int archives, int rounds) {
    test::TempDir scratch;
    const fs::path data = scratch.Path() / "data";
    test::UpdateRig rig(data, 400);
    rig.host.Serve(ServerContent(rig));
    rig.host.Slow(3);
    if (archives != 8) Repack(rig, archives);
    const std::string log = (scratch.Path() / "child.log").string();
    const auto run = [&] { return Child(rig.content.AppFolder(), data, rig.host.Url(), log); };
    const auto expectComplete = [&](Child child) {
        ASSERT_EQ(child.Wait(), 0) << engine::Files::TryRead(log).value_or("");
        EXPECT_EQ(rig.LocalFiles(), rig.host.Expected());
        EXPECT_THAT(rig.StrayFiles(), testing::ElementsAre());
    };

    // A whole run shows how long one takes.
    const Clock::time_point start = Clock::now();
    expectComplete(run());
    const auto whole = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start);

    const unsigned seed = std::random_device()();
    SCOPED_TRACE(fmt::format("seed {}", seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::int64_t> moment(0, whole.count());
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(data);
        engine::Files::MakeFolder(data);
        for (int kills = 0; kills < 2; ++kills) {
            Child child = run();
            const auto at = moment(random);
            std::this_thread::sleep_for(std::chrono::microseconds(at));
            child.Kill();
            child.Wait();
        }
        const std::vector<std::string> intact = IntactResumeFiles(rig);
        const std::size_t asked = rig.host.Requests().size();
        expectComplete(run());
        if (archives < 8) continue;  // Every start extracts again, which puts the packaged files back.
        const std::vector<std::string> requests = rig.host.Requests();
        for (const std::string& name : intact) {
            EXPECT_EQ(std::count(requests.begin() + static_cast<std::ptrdiff_t>(asked), requests.end(), name), 0)
                << name << " was intact";
        }
    }
}

TEST(UpdateRestart, KilledAtRandomMomentsWithEightArchivesItEndsAsTheServerHasIt) {
    KillAndRestart(8, 12);
}

TEST(UpdateRestart, KilledAtRandomMomentsWithThreeArchivesItEndsAsTheServerHasIt) {
    KillAndRestart(3, 4);
}

/// The process that the tests above start and kill; on its own it has nothing to do.
TEST(UpdateRestart, ChildRun) {
    const char* app = std::getenv(kAppVariable);
    if (!app) GTEST_SKIP() << "runs only as the client of a restart test";
    const std::string url = std::getenv(kUrlVariable);
    engine::Application::SetAppFolder(app);
    engine::Application::SetDataFolder(std::getenv(kDataVariable));
    engine::Resources::Mount(app);
    engine::Settings::Set("updateUrl", url);
    GameCenter::OnMd5UrlInited(url);

    const engine::Ref<engine::SceneObject> holder = engine::SceneObject::Create("Stage");
    holder->KeepAcrossScenes();
    const engine::Ref<UpdateAssetStage> stage = holder->AddComponent<UpdateAssetStage>();
    ASSERT_TRUE(test::StepUntil([&] { return test::StateOf(*stage) == "stop"; }, test::kFrameSeconds, 60));
}

}  // namespace
