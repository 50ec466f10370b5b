/*
 * Command line front end of the packer: it fills the options from the arguments, runs the packer
 * and maps the outcome to an exit status. The status is 0 for success, 1 for a failed run and 2
 * for wrong usage.
 */
#include <fmt/core.h>

#include <CLI/CLI.hpp>

#include "app/settings_file.h"
#include "engine/core/frame.h"
#include "pack/packer.h"

namespace {

constexpr int kFaultStatus = 1;
constexpr int kUsageStatus = 2;

}  // namespace

int main(int argc, char** argv) {
    pack::Options options;
    options.progress = [](const std::string& line) { fmt::print("{}\n", line); };
    options.warning = [](const std::string& line) { fmt::print(stderr, "warning: {}\n", line); };
    options.settingsFault = &SettingsFault;

    CLI::App app("Packs a source tree into the client's content.", "mirel-pack");
    app.add_option("SOURCE", options.source, "The source tree")->required();
    app.add_option("OUT", options.content, "The content folder to make")->required();
    app.add_option("--app", options.application, "Also make this application folder");
    const auto plainName = [](const std::string& name) { return pack::PlatformFolderFault(name).value_or(""); };
    // The name is checked during parsing, so a bad one ends as a usage error before anything is
    // packed.
    app.add_option("--platform-folder", options.platformFolder, "The name of the content folder on the device")
        ->capture_default_str()
        ->check(plainName, "NAME");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Asking for help also arrives as an exception, but with exit code 0, which is kept. Every
        // other code becomes 2.
        return app.exit(error) == 0 ? 0 : kUsageStatus;
    }

    int status = 0;
    try {
        pack::Pack(options);
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        status = kFaultStatus;
    }
    // Reached after a failed run as well, because the exception is caught above.
    engine::Frame::Shutdown();
    return status;
}
