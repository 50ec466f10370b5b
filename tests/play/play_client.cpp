/*
 * Drives a whole headless client against a server in the same process, one frame at a time. The
 * constructor lays out a private data folder, and both the server's port and that folder go into
 * the client's options. Nothing advances the client between calls, so a test moves time only
 * through the stepping methods, and the state, message and log queries tell what those frames
 * brought about.
 */
#include "play_client.h"

#include <fmt/format.h>

#include "app/client_options.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/camera.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "ui/ui_manager.h"

namespace test {
namespace {

namespace fs = std::filesystem;

const fs::path kSample = MIREL_SAMPLE_FOLDER;

// The server gets the code from the same settings file that the client reads through --app, so the
// two cannot differ.
std::uint32_t FrameCode() {
    const engine::Value settings = engine::Json::Parse(engine::Files::Read(kSample / "app/settings.json"));
    return static_cast<std::uint32_t>(settings["pswCode"].AsInteger());
}

}  // namespace

PlayClient::PlayClient(float step) : server(0, FrameCode()), world(sample::AddSampleGame(server)) {
    // A platform build goes from "awake" straight on, so the content lies in the data folder as an update leaves it.
    const fs::path platformFolder = dir.Path() / "data/assetbundles_android";
    // The copy below creates only the last folder of its target, so the parents must exist first.
    fs::create_directories(platformFolder);
    fs::copy(kSample / "content", platformFolder, fs::copy_options::recursive);
    // The scripts know one address of the game server; this one points them at the server of this test.
    engine::Files::Write(platformFolder / "Lua/Login/Server.lua",
                         fmt::format("return {{host = \"127.0.0.1\", port = {}}}\n", server.Port()));
    // The client comes last because its options need the server's real port, and the scripts'
    // address file must already have replaced the copied one.
    client = std::make_unique<Client>(
        *ClientOptions::Parse({"--headless", "--size", "960x540", "--fixed-step", fmt::format("{}", step), "--app",
                               (kSample / "app").string(), "--data", (dir.Path() / "data").string(), "--set",
                               "isPlatform=true", "--set", "gameServer=127.0.0.1:" + std::to_string(server.Port())}));
}

// The client goes first, while the log, folder, server and world it runs against still exist.
PlayClient::~PlayClient() {
    client.reset();
}

// The condition is asked before each frame and once more for the result: with 3 frames and no
// success, that is 4 calls. One that holds at once runs no frame but is asked twice, so side
// effects must bear repetition.
bool PlayClient::StepUntil(const std::function<bool()>& done, int frames) {
    for (int frame = 0; frame < frames && !done(); ++frame) client->RunFrame();
    return done();
}

void PlayClient::Step(int frames) {
    for (int frame = 0; frame < frames; ++frame) client->RunFrame();
}

bool PlayClient::TapLogin() {
    engine::Ref<engine::SceneObject> button;
    if (!StepUntil([&] { return bool(button = engine::SceneObject::Find("LoginPanel/Card/EnterButton")); }, 900)) {
        return false;
    }
    if (!UIManager::uiCamera) return false;
    const engine::Vector2 tap = UIManager::uiCamera->WorldToScreenPoint(button->GetTransform().Position()).XY();
    engine::Input::InjectTouch(0, engine::TouchPhase::Began, tap);
    client->RunFrame();
    // The release is only queued here; the caller's next frame delivers it, so true means tapped,
    // not logged in.
    engine::Input::InjectTouch(0, engine::TouchPhase::Ended, tap);
    return true;
}

std::string PlayClient::RootState() {
    const engine::Ref<GameCenter>& root = GameCenter::instance;
    if (!root || !root->stateMachine) return {};
    const auto& states = root->stateMachine->CurrentStates();
    return states.empty() ? std::string() : states.front()->name;
}

std::vector<std::uint16_t> PlayClient::Received() const {
    std::vector<std::uint16_t> ids;
    for (const sample::Received& received : server.Log()) {
        if (received.id != 0xa10a) ids.push_back(received.id);  // pings come whenever they are due
    }
    return ids;
}

std::vector<sample::Received> PlayClient::Received(std::uint16_t id) const {
    std::vector<sample::Received> found = server.Log();
    std::erase_if(found, [id](const sample::Received& received) { return received.id != id; });
    return found;
}

// A negative start counts as 0, and one past the end gives -1. Indices hold only until the log is
// cleared.
int PlayClient::LogIndex(std::string_view text, int from) const {
    for (int i = std::max(from, 0); i < static_cast<int>(log.entries.size()); ++i) {
        if (log.entries[i].text.find(text) != std::string::npos) return i;
    }
    return -1;
}

}  // namespace test
