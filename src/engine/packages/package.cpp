#include "engine/packages/package.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/component.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/object_tree.h"
#include "engine/packages/package_requests.h"
#include "engine/packages/resources.h"

namespace engine {
namespace {

/// How long a chain of assets that refer to each other may be; each link takes room on the stack.
constexpr int kMaxChain = 32;

/// Abandons an asset that needs one which is still being built. That is no fault yet: assets that share a name are
/// built just to see which of them fits, and the abandoned one is built again when it is really wanted.
class Circular : public std::runtime_error {
public:
    explicit Circular(std::string_view name)
        : std::runtime_error(fmt::format("\"#{}\" names nothing that fits, or leads back to where it stands", name)) {}
};

struct State {
    std::vector<Ref<Package>> open;
    std::vector<Ref<Object>> leftBehind;
    /// The number of assets that are being built, each for the one before.
    int chain = 0;
};

State& Packages() {
    static auto* const state = new State;
    return *state;
}

/// The packages went with the objects; their places go with the run.
void Forget() {
    Packages() = {};
}

const Frame::System forget{Frame::Phase::Restart, &Forget};

/// The newest package wins, so that content can replace a scene of the application.
SceneContent FindScene(const std::string& name) {
    const std::vector<Ref<Package>> packages = Package::AllOpen();
    for (auto package = packages.rbegin(); package != packages.rend(); ++package) {
        if (Ref<SceneObject> contents = (*package)->LoadScene(name)) return {contents, Resources::SceneIndex(name)};
    }
    return {};
}

}  // namespace

/// Resolves the references of one asset: "#name" in its own package, "package#name" in another open one.
class Package::Links final : public LoadContext {
public:
    enum class Dangling { Warn, Throw };

    Links(Package& home, Dangling dangling) : home(home), dangling(dangling) {}

    Object* Resolve(const Value& reference, bool (*fits)(const Object*), const std::type_info& kind) override {
        const std::string& text = reference.AsText();
        const std::size_t mark = text.find('#');
        if (mark == std::string::npos) throw FieldError("expected a reference such as \"#name\" or \"package#name\"");

        const std::string packageName = text.substr(0, mark);
        const bool isOwn = packageName.empty() || packageName == home.Name();
        Package* package = isOwn ? &home : Package::Find(packageName).Get();
        if (!package) return Missing(fmt::format("\"{}\" names a package that is not there", text));
        if (!isOwn && std::find(others.begin(), others.end(), packageName) == others.end()) {
            others.push_back(packageName);
        }

        // A field for a component takes the one on a template's root.
        const auto fitsOrHasFit = [fits](const Object* asset) {
            const auto* root = dynamic_cast<const SceneObject*>(asset);
            return fits(asset) || (root && std::any_of(root->Components().begin(), root->Components().end(), fits));
        };
        Object* found = package->FirstAsset(std::string_view(text).substr(mark + 1), fitsOrHasFit);
        if (found) return found;
        // The engine's own classes are named without their namespace, as the content names them.
        std::string kindName = ClassNameOf(kind);
        if (kindName.starts_with("engine::")) kindName.erase(0, 8);
        return Missing(fmt::format("\"{}\" names no asset of the kind that the field needs ({})", text, kindName));
    }

    /// The other packages that were named, in the order of their first mention.
    std::vector<std::string> others;

private:
    Object* Missing(const std::string& reason) const {
        if (dangling == Dangling::Throw) throw FieldError(reason);
        Log::Warning("{}: {}", home.Name(), reason);
        return nullptr;
    }

    Package& home;
    Dangling dangling;
};

Package::Package(PackageFile contents)
    : file(std::make_shared<const PackageFile>(std::move(contents))), slots(file->assets.size()) {
    SetName(file->name);
}

Ref<Package> Package::Open(const std::string& path, std::string* error) {
    try {
        return Open(PackageFile::Decode(Files::Read(path)));
    } catch (const std::exception& failure) {
        const std::string reason = failure.what();
        if (error) {
            *error = reason;
        } else {
            LogOpenFailure(path, reason);
        }
        return nullptr;
    }
}

std::shared_ptr<PackageRequest> Package::OpenAsync(std::string path) {
    auto request = std::make_shared<PackageRequest>();
    request->Start(std::move(path));
    return request;
}

Ref<Package> Package::Open(PackageFile file) {
    Scenes::SetSource(&FindScene);
    std::erase(Packages().open, nullptr);
    return Packages().open.emplace_back(new Package(std::move(file)));
}

Ref<Package> Package::Find(std::string_view name) {
    const std::vector<Ref<Package>>& open = Packages().open;
    const auto found = std::find_if(open.rbegin(), open.rend(),
                                    [&](const Ref<Package>& package) { return package && package->Name() == name; });
    return found == open.rend() ? nullptr : *found;
}

std::vector<Ref<Package>> Package::AllOpen() {
    std::erase(Packages().open, nullptr);
    return Packages().open;
}

std::vector<Ref<Object>> Package::LoadAll() {
    std::vector<Ref<Object>> assets;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        if (file->assets[index].kind == kSceneKind) continue;
        if (Object* asset = AssetAt(index)) assets.emplace_back(asset);
    }
    return assets;
}

std::shared_ptr<AssetsRequest> Package::LoadAllAsync() {
    auto request = std::make_shared<AssetsRequest>();
    request->Start(*this);
    return request;
}

Ref<SceneObject> Package::LoadScene(std::string_view name) {
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const StoredAsset& stored = file->assets[index];
        if (stored.kind == kSceneKind && stored.name == name) return static_cast<SceneObject*>(AssetAt(index));
    }
    return nullptr;
}

void Package::Unload(bool releaseAssets) {
    for (Slot& slot : slots) {
        if (!releaseAssets && slot.asset) Packages().leftBehind.push_back(std::move(slot.asset));
    }
    slots.clear();
    DestroyNow(this);
}

void Package::UnloadUnusedAssets() {
    Packages().leftBehind.clear();
}

std::vector<std::string> Package::Check(std::size_t index) {
    Links links(*this, Links::Dangling::Throw);
    Ref<Object> asset = Build(index, links);
    if (!slots[index].asset) slots[index].asset = std::move(asset);
    return std::move(links.others);
}

Object* Package::FirstAsset(std::string_view name, const Filter& fits) {
    bool abandoned = false;
    for (std::size_t index = 0; index < slots.size(); ++index) {
        const StoredAsset& stored = file->assets[index];
        if ((!name.empty() && stored.name != name) || stored.kind == kSceneKind) continue;
        try {
            Object* asset = AssetAt(index);
            if (asset && fits(asset)) return asset;
        } catch (const Circular&) {
            abandoned = true;
        }
    }
    if (abandoned) throw Circular(name);
    return nullptr;
}

Object* Package::AssetAt(std::size_t index) {
    Slot& slot = slots[index];
    if (slot.asset || slot.failed) return slot.asset.Get();

    const StoredAsset& stored = file->assets[index];
    if (slot.loading) throw Circular(stored.name);
    try {
        Links links(*this, Links::Dangling::Warn);
        slot.asset = Build(index, links);
    } catch (const std::exception& error) {
        if (Packages().chain > 0 && dynamic_cast<const Circular*>(&error)) throw;
        slot.failed = true;
        Log::Error("{}: the {} \"{}\" cannot be loaded: {}", Name(), stored.kind, stored.name, error.what());
    }
    return slot.asset.Get();
}

Ref<Object> Package::Build(std::size_t index, Links& links) {
    const StoredAsset& stored = file->assets[index];
    const AssetKind* kind = AssetKind::Find(stored.kind);
    if (!kind) throw std::runtime_error("its kind is unknown");
    if (Packages().chain >= kMaxChain) throw std::runtime_error("the chain of references to it is too long");

    struct Building {
        explicit Building(Slot& slot) : slot(slot) {
            slot.loading = true;
            ++Packages().chain;
        }
        ~Building() {
            slot.loading = false;
            --Packages().chain;
        }
        Slot& slot;
    } building(slots[index]);

    AssetLoad load{stored, std::exchange(building.slot.prepared, {}), links};
    if (kind->prepare && !load.prepared.has_value()) load.prepared = kind->prepare(stored);
    Ref<Object> asset = kind->load(load);
    // A template's root may bear a name of its own.
    if (asset.As<Asset>()) asset->SetName(stored.name);
    return asset;
}

}  // namespace engine
