// The stand-in server of the sample game: its update folder over HTTP and its game over TCP, on loopback only.
//
//     mirel-sample-server --update DIR --settings FILE [--http-port N] [--game-port N]
//
// It prints the addresses that it listens at, one a line, and runs until it is interrupted or terminated.

#include <fmt/format.h>
#include <CLI/CLI.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "game_server.h"
#include "sample_fight.h"
#include "sample_modes.h"
#include "sample_world.h"
#include "update_server.h"

namespace {

struct Options {
    std::string updateFolder;
    std::string settingsFile;
    std::uint16_t httpPort = 0;
    std::uint16_t gamePort = 0;
};

int Serve(const Options& options) {
    // The client's own settings: the server must frame and sign as the client does.
    const engine::Value settings = engine::Json::Parse(engine::Files::Read(options.settingsFile));
    const auto pswCode = static_cast<std::uint32_t>(settings["pswCode"].AsInteger());
    const std::string accountKey = settings["accountKey"].AsText();

    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    sample::UpdateServer update(options.httpPort, options.updateFolder, accountKey);
    sample::GameServer game(options.gamePort, pswCode);
    const auto world = sample::AddSampleGame(game);
    const auto fight = sample::AddSampleFight(game, world);
    world->Populate();
    // The stage modes hear of each death in the fight, and their own clock runs in real time.
    const auto modes = sample::AddSampleModes(game, world);
    modes->Populate();
    fight->OnDeath([modes](std::uint64_t id) { modes->Died(id); });
    modes->RunClock();
    // The fight's clock runs in real time: buffs end, projectiles arrive and beasts strike back.
    std::jthread fighting([fight](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        constexpr auto kStep = std::chrono::milliseconds(50);
        for (;;) {
            std::unique_lock lock(mutex);
            if (wake.wait_for(lock, stop, kStep, [] { return false; })) break;
            if (stop.stop_requested()) break;
            fight->Advance(std::chrono::duration<float>(kStep).count());
        }
    });
    // The city's walkers take a few steps every two seconds until the server stops.
    std::jthread walking([world](std::stop_token stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        for (std::uint32_t round = 1;; ++round) {
            std::unique_lock lock(mutex);
            if (wake.wait_for(lock, stop, std::chrono::seconds(2), [] { return false; })) break;
            if (stop.stop_requested()) break;
            world->Wander(round);
        }
    });

    fmt::print("update http://127.0.0.1:{}/update/\naccount http://127.0.0.1:{}/account/\ngame 127.0.0.1:{}\n",
               update.Port(), update.Port(), game.Port());
    std::fflush(stdout);

    int signal = 0;
    sigwait(&stop, &signal);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    CLI::App app("The stand-in server of the sample game.", "mirel-sample-server");
    app.add_option("--update", options.updateFolder, "the folder that the update server serves")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--settings", options.settingsFile, "the client's settings.json, for its code and key")
        ->required()
        ->check(CLI::ExistingFile);
    app.add_option("--http-port", options.httpPort, "0 picks a free port");
    app.add_option("--game-port", options.gamePort, "0 picks a free port");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        return app.exit(error) == 0 ? 0 : 2;
    }
    try {
        return Serve(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "[error] {}\n", error.what());
        return 1;
    }
}
