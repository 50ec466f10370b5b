/*
 * Keeps the list of loaded scenes and carries out queued loads. Load only queues a request;
 * CarryOutLoads later asks the source for a template, clears the old scene if it is to be
 * replaced, inserts copies of the template's children as roots and activates them. All of it works
 * on one shared SceneState, which hooks and listeners can reach in the middle of a load.
 */
#include "engine/core/scenes.h"

#include <algorithm>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/tree_copier.h"

namespace engine {
namespace {

/// Destroy hooks can make new roots, whose own can make more; this many rounds of them are destroyed too.
constexpr int kClearingRounds = 8;

struct LoadRequest {
    std::string name;
    SceneMode mode;
    std::shared_ptr<Operation> operation;
};

struct LoadedScene {
    std::string name;
    std::vector<Ref<SceneObject>> roots;
};

struct SceneState {
    Callback<SceneContent(const std::string&)> source;
    Event<int, const std::string&> onLoaded;
    std::vector<LoadRequest> requests;
    std::vector<LoadedScene> loaded;
    std::string activeName;
    std::vector<Transform*> roots;
};

// Never deleted, so the state can still be used by destructors that run at program exit.
SceneState& State() {
    static auto* const state = new SceneState;
    return *state;
}

}  // namespace

void Scenes::SetSource(Callback<SceneContent(const std::string&)> source) {
    State().source = std::move(source);
}

std::shared_ptr<Operation> Scenes::Load(std::string name, SceneMode mode) {
    auto operation = std::make_shared<Operation>();
    State().requests.push_back({std::move(name), mode, operation});
    return operation;
}

Event<int, const std::string&>& Scenes::OnLoaded() {
    return State().onLoaded;
}

bool Scenes::IsLoaded(std::string_view name) {
    const auto& loaded = State().loaded;
    return std::any_of(loaded.begin(), loaded.end(), [&](const LoadedScene& scene) { return scene.name == name; });
}

const std::string& Scenes::ActiveName() {
    return State().activeName;
}

bool Scenes::SetActive(std::string_view name) {
    if (!IsLoaded(name)) return false;
    State().activeName = name;
    return true;
}

std::vector<Ref<SceneObject>> Scenes::Roots() {
    // Returns Refs in a list of its own, so a caller can destroy roots while walking it, which
    // changes RootList.
    std::vector<Ref<SceneObject>> roots;
    for (const Transform* root : RootList()) roots.emplace_back(&root->Owner());
    return roots;
}

std::vector<Ref<SceneObject>> Scenes::RootsOf(std::string_view name) {
    std::vector<Ref<SceneObject>> roots;
    for (const LoadedScene& scene : State().loaded) {
        if (scene.name == name) roots.insert(roots.end(), scene.roots.begin(), scene.roots.end());
    }
    // A Ref equals nullptr once its object is destroyed, so this drops the roots that are gone.
    std::erase(roots, nullptr);
    return roots;
}

std::vector<Transform*>& Scenes::RootList() {
    return State().roots;
}

void Scenes::CarryOutLoads() {
    // Takes the whole queue out first. A load requested by a hook or listener during this loop
    // lands in the new list and waits for the next call.
    for (const LoadRequest& request : std::exchange(State().requests, {})) {
        const std::string error = CarryOut(request.name, request.mode);
        if (!error.empty()) Log::Error(error);
        request.operation->Complete(error);
    }
}

std::string Scenes::CarryOut(const std::string& name, SceneMode mode) {
    SceneState& state = State();
    SceneContent content;
    Log::Guarded([&] { content = state.source(name); });
    // Nothing has been changed up to here, so a failed load leaves the present scenes as they are.
    if (!content.contents) return fmt::format("The scene '{}' cannot be loaded", name);
    // Copied first, since the hooks of the old scene may unload the package.
    TreeCopier copier(*content.contents);

    if (mode == SceneMode::Replace) {
        // Checked again just before each destruction, because a hook of an earlier root may have
        // destroyed this one, given it a parent or marked it to be kept.
        const auto goes = [](const Ref<SceneObject>& root) {
            return root && !root->GetTransform().Parent() && root->home == SceneObject::Home::Scene;
        };
        for (int round = 0; round < kClearingRounds; ++round) {
            for (const Ref<SceneObject>& root : Roots()) {
                if (goes(root)) DestroyNow(root);
            }
        }
        // Changed only after the clearing, so destroy hooks still see the old scenes and active
        // name.
        state.loaded.clear();
        state.activeName = name;
        clock::MarkSceneLoad();
    }
    const std::vector<Ref<SceneObject>> roots = copier.InsertChildrenAsRoots();
    // Registered before activation, so that IsLoaded and RootsOf already know the scene when its
    // hooks run. Loading a name twice makes two entries, which RootsOf joins.
    state.loaded.push_back({name, roots});
    TreeCopier::Activate(roots);
    Log::Guarded([&] { state.onLoaded(content.index, name); });
    return {};
}

void Scenes::Shutdown() {
    // Roots kept across scenes go as well, and the state is cleared only after their destroy
    // hooks.
    for (const Ref<SceneObject>& root : Roots()) DestroyNow(root);
    State().requests.clear();
    State().loaded.clear();
    State().activeName.clear();
    State().source = nullptr;
    State().onLoaded.Clear();
}

}  // namespace engine
