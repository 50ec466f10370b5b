#pragma once

#include <any>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/asset.h"
#include "engine/packages/package_file.h"

namespace engine {

class AssetsRequest;
class PackageRequest;
class SceneObject;

/// An open package: an ordered list of named assets, each of which is made when it is first asked for. The scenes in it
/// are not among those assets; `Scenes::Load` finds them for as long as the package is open.
///
/// It stays open until `Unload`, after which its Refs read as empty. Its name is its path in the content folder.
class Package final : public Asset {
public:
    /// Gives none for a file that is missing or damaged, and then the reason in `error`, or without `error` in the log.
    static Ref<Package> Open(const std::string& path, std::string* error = nullptr);
    /// The same on a worker thread.
    static std::shared_ptr<PackageRequest> OpenAsync(std::string path);
    static Ref<Package> Open(PackageFile file);

    /// The open package of this name; the newest one when it is open twice.
    static Ref<Package> Find(std::string_view name);
    /// Oldest first.
    static std::vector<Ref<Package>> AllOpen();

    /// In order, the main asset first; a template is a SceneObject. An asset that fails to load is logged and left out.
    std::vector<Ref<Object>> LoadAll();
    /// The same, with the decoding done on a worker thread.
    std::shared_ptr<AssetsRequest> LoadAllAsync();

    /// The first asset with this name that is a T, or none. The empty name fits any asset.
    template <class T = Object>
    Ref<T> Load(std::string_view name = {}) {
        const auto fits = [](const Object* asset) { return dynamic_cast<const T*>(asset) != nullptr; };
        return static_cast<T*>(FirstAsset(name, fits));
    }

    /// A template whose children are the root objects of the scene; none when the package has no such scene.
    Ref<SceneObject> LoadScene(std::string_view name);

    /// Closes the package. With `releaseAssets` each asset goes as soon as nothing refers to it; without, they all stay
    /// at least until `UnloadUnusedAssets`. Either way, what is still in use stays valid.
    void Unload(bool releaseAssets);

    /// Lets go of the assets that closed packages have left behind. Those that nothing else refers to are freed at
    /// the end of the frame.
    static void UnloadUnusedAssets();

    /// For the packer: loads the asset at this place in the file, and throws where loading would log or let pass.
    /// Gives the names of the other packages that the asset refers to.
    std::vector<std::string> Check(std::size_t index);

private:
    friend class AssetsRequest;
    class Links;
    using Filter = std::function<bool(const Object*)>;

    struct Slot {
        Ref<Object> asset;
        std::any prepared;
        bool loading = false;
        bool failed = false;
    };

    explicit Package(PackageFile file);

    /// Throws only while another asset is being built, when what might fit waits for that asset itself.
    Object* FirstAsset(std::string_view name, const Filter& fits);
    /// Null, after an entry in the log, for an asset that is faulty.
    Object* AssetAt(std::size_t index);
    Ref<Object> Build(std::size_t index, Links& links);

    /// Shared with the workers that decode its assets.
    std::shared_ptr<const PackageFile> file;
    std::vector<Slot> slots;
};

}  // namespace engine
