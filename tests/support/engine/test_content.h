#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/packages/package.h"
#include "pack/packer.h"
#include "support/engine/harness.h"

namespace test {

/// Sources that the real packer has packed into temporary folders.
///
///     const test::TestContent content({{"packages/door.pak/Door.template.json", R"({"tag": "Gate"})"}});
///     const auto door = engine::Instantiate(*content.Open("door.pak")->Load<engine::SceneObject>());
class TestContent {
public:
    /// Paths in the source tree, each with its bytes.
    using Sources = std::vector<std::pair<std::string, std::string>>;

    /// Throws the packer's faults.
    explicit TestContent(const Sources& sources = {});

    /// Adds or replaces sources, and packs all of them again.
    void Pack(const Sources& sources = {}) const;

    /// Holds the content in its platform folder, as after a hot update; for `Application::SetDataFolder`.
    std::string DataFolder() const { return options.content.parent_path(); }
    std::string ContentFolder() const { return options.content; }
    /// For `Resources::Mount`.
    std::string AppFolder() const { return options.application; }

    /// The path of a file of the content.
    std::string Path(const std::string& name) const { return options.content / name; }
    /// Throws when the package does not open.
    engine::Ref<engine::Package> Open(const std::string& name) const;

private:
    TempDir folder;
    pack::Options options;
};

/// A mono WAV file that stays at one level, from -1 to 1.
std::string SteadyWav(double seconds, double level = 0.25);

}  // namespace test
