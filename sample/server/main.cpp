// The stand-in server of the sample game: its update folder over HTTP and its game over TCP, on loopback only.
//
//     mirel-sample-server --update DIR --settings FILE [--http-port N] [--game-port N] [--record FILE]
//
// It prints the addresses that it listens at, one a line, and runs until it is interrupted or terminated. With
// --record it writes each message that it receives into FILE as it arrives, one a line: the id in hexadecimal, the
// sequence number and the payload in hexadecimal, "b005 0 00000003e9". It takes commands on its standard input, one a
// line:
//
//     drop           closes every connection, as a server that restarts would
//     order SCENE    orders the client into the scene, as the server does for a dungeon

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <poll.h>
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <sstream>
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
    std::string recordFile;
};

void Record(std::ofstream& file, const sample::Received& message) {
    file << fmt::format("{:04x} {} {:02x}\n", message.id, message.seq, fmt::join(message.payload, ""));
    file.flush();
}

void Obey(sample::GameServer& game, sample::SampleWorld& world, const std::string& line) {
    std::istringstream words(line);
    std::string command;
    std::uint32_t scene = 0;
    words >> command;
    if (command == "drop") {
        game.DropConnections();
    } else if (command == "order" && words >> scene) {
        world.OrderScene(scene);
    } else if (!command.empty()) {
        fmt::print(stderr, "[error] unknown command \"{}\": expected drop or order SCENE\n", line);
    }
}

/// Obeys the commands of standard input until it ends or the server stops.
void ReadCommands(const std::stop_token& stop, sample::GameServer& game, sample::SampleWorld& world) {
    std::string pending;
    while (!stop.stop_requested()) {
        pollfd input{.fd = STDIN_FILENO, .events = POLLIN, .revents = 0};
        if (poll(&input, 1, 100) <= 0) continue;
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) return;
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            Obey(game, world, pending.substr(0, end));
        }
    }
}

int Serve(const Options& options) {
    // The client's own settings: the server must frame and sign as the client does.
    const engine::Value settings = engine::Json::Parse(engine::Files::Read(options.settingsFile));
    const auto pswCode = static_cast<std::uint32_t>(settings["pswCode"].AsInteger());
    const std::string accountKey = settings["accountKey"].AsText();

    // Outlives the game server's thread, which writes it, and is opened before any server starts.
    std::ofstream record;
    if (!options.recordFile.empty()) {
        record.open(options.recordFile);
        if (!record) throw std::runtime_error("--record: cannot write " + options.recordFile);
    }

    // Blocked before any thread starts, so that only the wait below takes them.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    sample::UpdateServer update(options.httpPort, options.updateFolder, accountKey);
    sample::GameServer game(options.gamePort, pswCode);
    if (record.is_open()) game.OnReceive([&record](const sample::Received& message) { Record(record, message); });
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
    std::jthread commands([&game, world](std::stop_token stop) { ReadCommands(stop, game, *world); });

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
    app.add_option("--record", options.recordFile, "writes each message received into this file");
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
