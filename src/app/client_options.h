#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/device/screen.h"

/// A bad option, setting or folder, said in one line.
class StartError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the command line asks for.
struct ClientOptions {
    /// The arguments come without the program's name. Gives none after printing the help. Throws StartError.
    static std::optional<ClientOptions> Parse(std::vector<std::string> arguments);

    std::string appFolder;              ///< the program needs one; without it a test's client runs an empty scene
    std::string dataFolder;             ///< by default in the user's data folder
    std::vector<std::string> settings;  ///< each KEY=VALUE
    bool headless = false;
    engine::ScreenSize size = engine::Screen::defaultSize;
    std::optional<std::int64_t> frames;
    std::optional<double> fixedStep;
    std::string screenshot;
    std::string input;  ///< a replayed input script
};

/// A picture goes only into a folder that exists, and never in place of a folder. Gives why `file` cannot take one.
std::optional<std::string> PictureFault(const std::string& file);
