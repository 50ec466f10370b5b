#include "app/client.h"

#include <fmt/core.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "app/settings_file.h"
#include "app/wiring.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/application.h"
#include "engine/device/settings.h"
#include "engine/device/stand_in_phone.h"
#include "engine/device/window.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "foundation/utils/captures.h"

using namespace engine;

namespace {

constexpr int cannotStart = 2;

/// After a stall the game goes on from where it was, and does not leap to catch up.
constexpr double longestFrame = 1.0 / 3;

std::string UsersDataFolder() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::string(data) + "/mirel";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/mirel";
    throw StartError("there is no home folder: name a writable one with --data");
}

std::string Absolute(const std::string& folder) {
    return std::filesystem::absolute(folder).lexically_normal();
}

/// Absolute, with links followed as far as the path exists, and without a closing "/".
std::filesystem::path Resolved(const std::string& folder) {
    const std::filesystem::path absolute = std::filesystem::absolute(folder);
    std::error_code unreadable;
    std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, unreadable);
    if (unreadable) resolved = absolute.lexically_normal();
    return (resolved / "").parent_path();
}

/// Whether `path` is `folder` or lies below it, also by way of a link.
bool IsIn(const std::string& path, const std::string& folder) {
    const std::filesystem::path inner = Resolved(path);
    const std::filesystem::path outer = Resolved(folder);
    return std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end()).first == outer.end();
}

/// What `mirel-pack --app` puts into an application's folder, and what the client cannot start without.
constexpr std::string_view appFiles[] = {"settings.json", "application.json", "resources.pak"};

/// The first of the application's scenes holds the root of the game, so without one nothing runs. The rest of the
/// description is checked where it is applied.
void CheckScenes(const std::string& path) {
    Value description;
    try {
        description = Json::Parse(Files::Read(path));
    } catch (const std::exception& error) {
        throw StartError(fmt::format("{}: {}", path, error.what()));
    }
    const Value& scenes = description.IsRecord() ? description["scenes"] : Value();
    if (!scenes.IsList() || scenes.Size() == 0) {
        throw StartError(
            fmt::format("{}: scenes: expected the application's scenes, the first of which is loaded at start", path));
    }
}

void CheckAppFolder(const std::string& folder) {
    if (!Files::FolderExists(folder)) throw StartError("--app: there is no folder " + folder);
    for (const std::string_view name : appFiles) {
        const std::filesystem::path path = std::filesystem::path(folder) / name;
        std::error_code unreadable;
        if (!std::filesystem::exists(path, unreadable)) {
            throw StartError(
                fmt::format("--app: {} holds no {}; an application's folder holds settings.json, "
                            "application.json and resources.pak, as mirel-pack --app makes it",
                            folder, name));
        }
        if (!std::filesystem::is_regular_file(path, unreadable)) {
            throw StartError(fmt::format("--app: {}: expected a file", path.string()));
        }
    }
    CheckScenes((std::filesystem::path(folder) / "application.json").string());
}

/// Without the key the game server refuses every connection; its value is never shown.
void CheckPswCode() {
    if (Settings::Get("pswCode").IsNull()) {
        Log::Warning("pswCode: the setting is missing, so the game server refuses to connect; settings.json gives it");
    }
}

void SetUpFolders(const ClientOptions& options) {
    if (!options.appFolder.empty()) {
        CheckAppFolder(options.appFolder);
        Application::SetAppFolder(Absolute(options.appFolder));
    }
    // An empty scene stores nothing, so it leaves nothing in the user's folder.
    if (options.appFolder.empty() && options.dataFolder.empty()) return;

    const std::string data = options.dataFolder.empty() ? UsersDataFolder() : options.dataFolder;
    // The application's folder is what was shipped: the update measures against its list, so nothing may be written
    // into it.
    if (!options.appFolder.empty() && IsIn(data, options.appFolder)) {
        throw StartError(fmt::format("--data: {} lies in the application's folder {}; name a folder outside it", data,
                                     options.appFolder));
    }
    try {
        Files::MakeFolder(data);
    } catch (const FileError& error) {
        throw StartError(std::string("--data: ") + error.what());
    }
    Application::SetDataFolder(Absolute(data));
}

void CheckScreenshot(const std::string& file) {
    if (const std::optional<std::string> fault = file.empty() ? std::nullopt : PictureFault(file)) {
        throw StartError("--screenshot: " + *fault);
    }
}

void SetUpPhone() {
    const Value& answers = Settings::Get("bridgeAnswers");
    if (answers.IsNull()) return;
    const auto phone = StandInPhone::InstallNew();
    for (std::size_t i = 0; i < answers.Size(); ++i) phone->answers[answers.Keys()[i]] = answers.At(i).AsText();
}

void OpenWindow(const ClientOptions& options) {
    Application::SetHeadless(options.headless);
    try {
        Window::Open({.width = options.size.width, .height = options.size.height, .headless = options.headless});
    } catch (const WindowError& error) {
        throw StartError(error.what() + std::string(options.headless ? "" : " (try --headless)"));
    }
}

void ShutDown() {
    Application::EndRun();
    Frame::Shutdown();
    Window::Close();
}

/// The game may have switched the log off, but the reason for an exit status must be seen.
void ReportFailure(const std::exception& error) {
    Log::SetEnabled(true);
    Log::Error(error.what());
}

}  // namespace

Client::Client(ClientOptions given)
    : options(std::move(given)), input(options.input.empty() ? nullptr : InputScript::Read(options.input)) {
    CheckScreenshot(options.screenshot);
    SetUpFolders(options);
    LoadSettings(Application::AppFolder(), options.settings);
    if (!options.appFolder.empty()) CheckPswCode();
    SetUpPhone();
    OpenWindow(options);
    if (!options.fixedStep) Time::FollowWallClock();
    try {
        if (!options.appFolder.empty()) StartApplication();
    } catch (const std::exception& error) {
        ShutDown();
        throw StartError(error.what());
    }
}

Client::~Client() {
    ShutDown();
}

int Client::Run() {
    for (std::int64_t frames = 0; frames != options.frames && !Application::QuitRequested(); ++frames) RunFrame();
    // --frames may cut a replay short, which would otherwise look like a replay that ran through.
    if (input && !Application::QuitRequested()) input->ReportUnfinished();
    if (!options.screenshot.empty()) {
        // The folder may have gone since the start.
        if (const std::optional<std::string> fault = PictureFault(options.screenshot)) {
            throw FileError(fmt::format("cannot save {}: {}", options.screenshot, *fault));
        }
        Utils::ScreenShot(options.screenshot);
    }
    return Application::ExitStatus();
}

void Client::RunFrame() {
    const double seconds = options.fixedStep ? *options.fixedStep : WaitForNextFrame();
    if (input) input->BeforeFrame();
    Window::PollEvents();
    Frame::Step(seconds);
    Window::Present();
    if (input) input->AfterFrame();
}

double Client::WaitForNextFrame() {
    const Clock::duration period = Clock::duration(std::chrono::seconds(1)) / Application::TargetFrameRate();
    // A frame that is on time counts from when it was due, so that oversleeping does not add up.
    const Clock::time_point due = std::max(lastFrame + period, Clock::now());
    std::this_thread::sleep_until(due);
    const std::chrono::duration<double> covered = due - std::exchange(lastFrame, due);
    return std::min(covered.count(), longestFrame);
}

int RunClient(std::vector<std::string> arguments) {
    // A peer or a reader of the log that goes away is an error to handle, not a reason to die.
    std::signal(SIGPIPE, SIG_IGN);
    try {
        const std::optional<ClientOptions> options = ClientOptions::Parse(std::move(arguments));
        if (!options) return EXIT_SUCCESS;
        if (options->appFolder.empty()) {
            throw StartError(
                "--app: name the application's folder, which holds settings.json; --help lists the options");
        }
        return Client(*options).Run();
    } catch (const StartError& error) {
        ReportFailure(error);
        return cannotStart;
    } catch (const std::exception& error) {
        ReportFailure(error);
        return EXIT_FAILURE;
    }
}
