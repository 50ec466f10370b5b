/*
 * Mounts the application's folder: the description names the layers and scenes, the package of
 * built-in resources is opened, and the first scene is requested. The scene names are kept in one
 * shared list, which SceneIndex searches and which is emptied, together with the layer names, in
 * the frame's Restart phase. ApplyDescription sets the layers but only returns the scenes, so it
 * is Mount that stores them.
 */
#include "engine/packages/resources.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "engine/core/fields.h"
#include "engine/core/frame.h"
#include "engine/core/layers.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/io/json.h"

namespace engine::Resources {
namespace {

struct Description {
    static void Describe(Fields<Description>& fields) {
        fields.Add("layers", &Description::layers)
            .Add("sortingLayers", &Description::sortingLayers)
            .Add("scenes", &Description::scenes);
    }

    /// Names by number, as in {"8": "Terrain"}.
    Value layers = Value::Record();
    std::vector<std::string> sortingLayers;
    std::vector<std::string> scenes;
};

std::vector<std::string>& SceneNames() {
    // Made on first use, so it does not depend on the order in which the statics of different
    // files are set up.
    static std::vector<std::string> names;
    return names;
}

/// What the application's folder named goes with the run that mounted it.
void Unmount() {
    SceneNames().clear();
    Layers::SetNames({});
    SortingLayers::SetNames({});
}

const Frame::System unmount{Frame::Phase::Restart, &Unmount};

std::vector<std::string> LayerNames(const Value& layers) {
    if (!layers.IsRecord()) throw FieldError("expected names by number", "layers");
    std::vector<std::string> names(Layers::kCount);
    for (const std::string& key : layers.Keys()) {
        std::size_t layer = 0;
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), layer);
        // The whole key has to be a number: "8" fills the ninth name, while "8a", "-1" and an
        // empty key are refused. Layers that are not listed keep an empty name.
        if (error != std::errc() || end != key.data() + key.size() || layer >= names.size() || !layers[key].IsText()) {
            throw FieldError("expected a number from 0 to 31 with a name", "layers." + key);
        }
        names[layer] = layers[key].AsText();
    }
    return names;
}

/// Hands the file's bytes to `use`, if there is such a file.
template <class F>
void WithFile(const std::string& folder, std::string_view name, F use) {
    const std::string path = fmt::format("{}/{}", folder, name);
    if (!Files::Exists(path)) return;
    std::string bytes = Files::Read(path);
    try {
        use(std::move(bytes));
    } catch (const std::exception& error) {
        throw std::runtime_error(fmt::format("{}: {}", path, error.what()));
    }
}

}  // namespace

void Mount(const std::string& appFolder) {
    // The order matters: the scene names must be in place before the first of them is requested
    // below, and by then the package is open too.
    WithFile(appFolder, kDescriptionFile,
             [](const std::string& text) { SceneNames() = ApplyDescription(Json::Parse(text)); });
    WithFile(appFolder, kPackageFile, [](std::string bytes) { Package::Open(PackageFile::Decode(std::move(bytes))); });
    if (!SceneNames().empty()) Scenes::Load(SceneNames().front());
}

std::vector<std::string> ApplyDescription(const Value& value) {
    Description description;
    LoadContext context;
    Stored<Description>::Load(description, value, context);
    // LayerNames checks the whole record before anything is set, so a faulty one leaves the layers
    // and the sorting layers as they were.
    Layers::SetNames(LayerNames(description.layers));
    SortingLayers::SetNames(std::move(description.sortingLayers));
    return description.scenes;
}

int SceneIndex(std::string_view name) {
    // A name that is listed twice gives its first place.
    const auto found = std::find(SceneNames().begin(), SceneNames().end(), name);
    return found == SceneNames().end() ? -1 : static_cast<int>(found - SceneNames().begin());
}

}  // namespace engine::Resources
