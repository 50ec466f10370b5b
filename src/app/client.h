#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/client_options.h"
#include "app/input_script.h"

/// One run of the client. The layers below keep their state in statics, so a process has one run only.
class Client {
public:
    /// Checks the folders, loads the settings, opens the window and starts the game. Throws StartError.
    explicit Client(ClientOptions options);

    /// Tells the game that it quits, destroys everything and closes the window.
    ~Client();

    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    /// Runs frames until the game quits or the frames asked for are over, then saves the screenshot if one is wanted.
    /// Gives the exit status.
    int Run();

    /// One frame, from the window's events to its picture. A test that steers the game calls this in place of Run.
    void RunFrame();

private:
    using Clock = std::chrono::steady_clock;

    /// Keeps the target frame rate, and gives the seconds that the next frame covers.
    double WaitForNextFrame();

    const ClientOptions options;
    const std::unique_ptr<InputScript> input;
    Clock::time_point lastFrame = Clock::now();
};

/// The whole program. The arguments come without its name. Gives 2 when the client cannot start.
int RunClient(std::vector<std::string> arguments);
