#pragma once

// The whole client with the sample's application folder, against the stand-in server and its world on a real socket.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/client.h"
#include "game_server.h"
#include "sample_world.h"
#include "support/engine/harness.h"

namespace test {

class PlayClient {
public:
    /// Content unpacked into a fresh data folder, a server on a free port, and a client that has not run a frame; each
    /// frame advances the client's clock by `step` seconds.
    explicit PlayClient(float step = 0.02f);
    ~PlayClient();

    /// Runs frames until `done`, at most `frames` of them.
    bool StepUntil(const std::function<bool()>& done, int frames = 3000);
    void Step(int frames = 1);

    /// Runs into the login scene and taps the login panel's button; false when the panel never showed.
    bool TapLogin();

    /// The root's current state, or empty before it has one.
    static std::string RootState();
    /// The message ids that the server has received, pings left out, in order.
    std::vector<std::uint16_t> Received() const;
    /// The received messages of one id.
    std::vector<sample::Received> Received(std::uint16_t id) const;
    /// Where in the log the first entry that holds `text` stands at or after `from`; -1 if none.
    int LogIndex(std::string_view text, int from = 0) const;

    LogCapture log;
    TempDir dir;
    sample::GameServer server;
    std::shared_ptr<sample::SampleWorld> world;
    std::unique_ptr<Client> client;
};

}  // namespace test
