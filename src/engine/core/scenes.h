#pragma once

#include <memory>
#include <optional>

#include "engine/core/operation.h"
#include "engine/core/scene_object.h"

namespace engine {

enum class SceneMode { Replace, Additive };

/// What a scene is made from.
struct SceneContent {
    /// A template whose children are copied in as the scene's root objects.
    Ref<SceneObject> contents;
    /// Its place among the application's own scenes; -1 for one from a package.
    int index = -1;
};

/// The loaded scenes and their root objects.
class Scenes {
public:
    Scenes() = delete;

    /// Says where scenes come from. The source is asked when a load is carried out; no contents mean failure.
    static void SetSource(Callback<SceneContent(const std::string& name)> source);

    /// Loads on a later frame, in the order of the requests. A load that fails changes nothing and logs an error.
    /// A replacing one destroys every root that is not kept across scenes, and only then changes the active scene.
    static std::shared_ptr<Operation> Load(std::string name, SceneMode mode = SceneMode::Replace);
    /// Index and name, after the create and enable hooks of each load and before its completion.
    static Event<int, const std::string&>& OnLoaded();

    static bool IsLoaded(std::string_view name);
    static const std::string& ActiveName();
    /// False for a scene that is not loaded.
    static bool SetActive(std::string_view name);

    /// The root objects of all scenes, oldest first.
    static std::vector<Ref<SceneObject>> Roots();
    /// The objects that were loaded as the roots of this scene and still exist.
    static std::vector<Ref<SceneObject>> RootsOf(std::string_view name);

private:
    friend class FrameRunner;
    friend class SceneObject;
    friend class Transform;

    static std::vector<Transform*>& RootList();
    static void CarryOutLoads();
    static std::string CarryOut(const std::string& name, SceneMode mode);
    static void Shutdown();
};

/// The components of this class on all active objects of the scenes.
template <class T>
std::vector<Found<T>> FindComponents() {
    std::vector<Found<T>> found;
    for (const Ref<SceneObject>& root : Scenes::Roots()) {
        if (!root->ActiveSelf()) continue;
        for (const Found<T>& component : root->GetComponentsInChildren<T>()) found.push_back(component);
    }
    return found;
}

}  // namespace engine
