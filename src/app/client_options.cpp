#include "app/client_options.h"

#include <fmt/core.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <algorithm>

#include "foundation/strings.h"

namespace {

engine::ScreenSize ParseSize(const std::string& text) {
    const std::vector<std::string_view> sides = Strings::Split(text, 'x');
    const int width = Strings::ParseNumber<int>(sides.front()).value_or(0);
    const int height = Strings::ParseNumber<int>(sides.back()).value_or(0);
    if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > engine::Screen::maxSide) {
        throw StartError(fmt::format("--size: expected WxH, each from 1 to {}, not {}", engine::Screen::maxSide, text));
    }
    return {width, height};
}

void Declare(CLI::App& app, ClientOptions& options) {
    app.add_option("--app", options.appFolder, "The application's read-only folder")->type_name("DIR");
    app.add_option("--data", options.dataFolder, "The writable folder (default: in the user's data folder)")
        ->type_name("DIR");
    app.add_option("--set", options.settings, "Overrides one setting; may repeat")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    app.add_flag("--headless", options.headless, "No window, no sound device");
    const auto setSize = [&](const std::string& text) { options.size = ParseSize(text); };
    app.add_option_function<std::string>("--size", setSize, "The screen's size")->type_name("WxH");
    app.add_option("--frames", options.frames, "Quits after N frames")->type_name("N");
    app.add_option("--fixed-step", options.fixedStep, "Each frame covers S seconds and waits for nothing")
        ->type_name("S");
    app.add_option("--screenshot", options.screenshot, "Saves the last frame as PNG")->type_name("FILE");
    app.add_option("--input", options.input, "Replays the touches of a script and saves the pictures that it asks for")
        ->type_name("FILE");
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(std::vector<std::string> arguments) {
    ClientOptions options;
    CLI::App app("The client of an online role-playing game.", "mirel");
    // ./run puts its own options first, and the user's are to win.
    app.option_defaults()->take_last();
    app.allow_extras();
    Declare(app, options);

    try {
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        fmt::print("{}", app.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw StartError(error.what());
    }

    if (const std::vector<std::string> unknown = app.remaining(); !unknown.empty()) {
        // What follows a "=" may be a key that was meant for --set.
        throw StartError(fmt::format("unknown option {}; --help lists them", Strings::Split(unknown[0], '=')[0]));
    }
    if (options.frames && *options.frames < 1) throw StartError("--frames: expected a number from 1 up");
    if (options.fixedStep && !(*options.fixedStep > 0 && *options.fixedStep <= 60)) {
        throw StartError("--fixed-step: expected seconds above 0 and up to 60");
    }
    return options;
}
