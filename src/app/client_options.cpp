/*
 * Turns the command line into a ClientOptions: CLI11 splits it into options, and the callbacks
 * here read and check the values. Parse lets Declare bind the options to one local ClientOptions,
 * which the parse then fills. A bad value is thrown as StartError from inside a callback, and
 * CLI11's own errors are turned into the same type, so a caller has one kind of error for a bad
 * command line. PictureFault stands apart and checks where a picture is to go.
 */
#include "app/client_options.h"

#include <fmt/core.h>

#include <CLI/App.hpp>
#include <CLI/Config.hpp>
#include <CLI/Formatter.hpp>
#include <algorithm>
#include <filesystem>

#include "engine/io/files.h"
#include "foundation/strings.h"

namespace {

engine::ScreenSize ParseSize(const std::string& text) {
    const std::vector<std::string_view> sides = Strings::Split(text, 'x');
    const int width = Strings::ParseNumber<int>(sides.front()).value_or(0);
    const int height = Strings::ParseNumber<int>(sides.back()).value_or(0);
    // A side that is no number has become 0 and fails the range check. "8" would read as 8 by 8
    // and "8x6x4" as 8 by 4, so the count of sides has to be checked as well.
    if (sides.size() != 2 || std::min(width, height) < 1 || std::max(width, height) > engine::Screen::maxSide) {
        throw StartError(fmt::format("--size: expected WxH, each from 1 to {}, not {}", engine::Screen::maxSide, text));
    }
    return {width, height};
}

/// An option whose value is read by `read`. An empty value is a mistake, never a way to leave the option out.
template <class Read>
CLI::Option* Add(CLI::App& app, const char* name, const char* what, const char* help, const Read& read) {
    // Captured by value, because CLI11 calls this during the parse, after Add has returned.
    const auto take = [name, what, read](const std::string& text) {
        if (text.empty()) throw StartError(fmt::format("{}: expected {}, not an empty value", name, what));
        read(text);
    };
    return app.add_option_function<std::string>(name, take, help);
}

// The callbacks keep references into `options`, so it has to stay alive and in place until the
// parse is over.
void Declare(CLI::App& app, ClientOptions& options) {
    const auto into = [](std::string& field) { return [&field](const std::string& text) { field = text; }; };
    Add(app, "--app", "a folder", "The application's read-only folder, which holds settings.json; needed",
        into(options.appFolder))
        ->type_name("DIR");
    Add(app, "--data", "a folder",
        "The writable folder, outside the application's (default: in the user's data folder)", into(options.dataFolder))
        ->type_name("DIR");
    // Each --set takes one value and leaves the next word alone. take_all keeps all repeats, where
    // the default set in Parse would keep only the last.
    app.add_option("--set", options.settings, "Overrides one setting; may repeat")
        ->type_name("KEY=VALUE")
        ->allow_extra_args(false)
        ->take_all();
    app.add_flag("--headless", options.headless, "No window, no sound device");
    const auto setSize = [&](const std::string& text) { options.size = ParseSize(text); };
    app.add_option_function<std::string>("--size", setSize, "The screen's size")->type_name("WxH");
    const auto setFrames = [&](const std::string& text) {
        // Without the option this stays empty, and the frame count in Client::Run never equals it,
        // so the run lasts until the game quits.
        options.frames = Strings::ParseNumber<std::int64_t>(text);
        if (!options.frames || *options.frames < 1) throw StartError("--frames: expected a number from 1 up");
    };
    Add(app, "--frames", "a number from 1 up", "Quits after N frames", setFrames)->type_name("N");
    const auto setStep = [&](const std::string& text) {
        options.fixedStep = Strings::ParseNumber<double>(text);
        // Written as a negated range so that NaN, for which both comparisons are false, is refused
        // too.
        if (!options.fixedStep || !(*options.fixedStep > 0 && *options.fixedStep <= 60)) {
            throw StartError("--fixed-step: expected seconds above 0 and up to 60");
        }
    };
    Add(app, "--fixed-step", "seconds", "Each frame covers S seconds and waits for nothing", setStep)->type_name("S");
    Add(app, "--screenshot", "a file", "Saves the last frame as PNG, into a folder that exists",
        into(options.screenshot))
        ->type_name("FILE");
    Add(app, "--input", "a file", "Replays the touches of a script and saves the pictures that it asks for",
        into(options.input))
        ->type_name("FILE");
}

}  // namespace

std::optional<ClientOptions> ClientOptions::Parse(std::vector<std::string> arguments) {
    ClientOptions options;
    CLI::App app("The client of an online role-playing game.", "mirel");
    // ./run puts its own options first, and the user's are to win.
    app.option_defaults()->take_last();
    app.allow_extras();
    // Has to come after option_defaults, since CLI11 copies the defaults into an option when it is
    // added.
    Declare(app, options);

    try {
        // CLI11 takes the words from the back of the vector, so it expects them in reverse.
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        // CallForHelp is itself a ParseError, so its handler has to stand before the general one.
        fmt::print("{}", app.help());
        return std::nullopt;
    } catch (const CLI::ParseError& error) {
        throw StartError(error.what());
    }

    if (const std::vector<std::string> unknown = app.remaining(); !unknown.empty()) {
        // What follows a "=" may be a key that was meant for --set.
        throw StartError(fmt::format("unknown option {}; --help lists them", Strings::Split(unknown[0], '=')[0]));
    }
    return options;
}

std::optional<std::string> PictureFault(const std::string& file) {
    const std::filesystem::path path(file);
    // A bare name such as "shot.png" has no parent path and belongs to the current folder.
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!engine::Files::FolderExists(folder)) return "there is no folder " + folder.string();
    if (engine::Files::FolderExists(path)) return file + " is a folder";
    return std::nullopt;
}
