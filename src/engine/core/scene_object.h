#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/quaternion.h"

namespace engine {

class Component;
class Transform;
struct ClassInfo;

/// What a lookup gives: a Ref to a component class, or a plain pointer to an interface that components implement.
template <class T>
using Found = std::conditional_t<std::is_base_of_v<Object, T>, Ref<T>, T*>;

/// Whether a search up or down the tree enters inactive objects.
enum class Inactive : bool { Skip, Include };

/// A node of the scene: a name, a transform, and the components that give it meaning.
class SceneObject final : public Object {
public:
    /// An active, empty root object in the scene.
    static Ref<SceneObject> Create(std::string name = "New Object");
    /// A root object outside the scene. Nothing in its tree is active or gets hooks, so it can be put together in any
    /// order; it must end in FinishAsTemplate() or be destroyed.
    static Ref<SceneObject> CreateDormant(std::string name);
    /// Makes a dormant tree a template: a pattern to copy, which lives as long as something outside refers to any part
    /// of it. While this runs, the caller must hold it by plain pointers only.
    Ref<SceneObject> FinishAsTemplate();
    /// Whether the object is part of a dormant tree or a template.
    bool IsDormant() const;

    /// The first active object of this name; with "/" in it, the name is a path, and a leading "/" starts at the roots.
    static Ref<SceneObject> Find(std::string_view name);

    const std::string& Name() const override { return name; }
    void SetName(std::string value) override { name = std::move(value); }
    const std::string& Tag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    int Layer() const { return layer; }
    /// A layer outside 0..31 is refused with an error.
    void SetLayer(int value);

    /// Its own switch.
    bool ActiveSelf() const { return activeSelf; }
    /// Whether it and all its ancestors are switched on.
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    /// The create, enable and disable hooks run inside this call, parents first.
    void SetActive(bool active);

    /// Lets the tree that this object is part of survive replacing scene loads.
    void KeepAcrossScenes();

    Transform& GetTransform() const { return *transform; }

    /// On an active object the create and enable hooks run inside this call. A kind of Transform takes the place of the
    /// present one, whose Refs then lead to it.
    template <class T>
    Ref<T> AddComponent() {
        return static_cast<T*>(Attach(new T));
    }
    /// Empty, with an error in the log, for a class that is unknown, abstract or no component.
    Ref<Component> AddComponent(std::string_view className);
    Ref<Component> AddComponent(const ClassInfo& type);

    template <class T>
    Ref<T> GetOrAddComponent() {
        Ref<T> found = GetComponent<T>();
        return found ? found : AddComponent<T>();
    }

    /// In the order in which they were added, the transform first. Copy it before calling anything that may change it.
    const std::vector<Component*>& Components() const { return components; }

    // Lookups match derived classes too. Those in children go depth first; those up and down include this object.
    Ref<Component> GetComponent(std::string_view className) const;

    template <class T>
    Found<T> GetComponent() const {
        return First<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    Found<T> GetComponentInChildren(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Children, inactive);
    }
    template <class T>
    Found<T> GetComponentInParent(Inactive inactive = Inactive::Skip) const {
        return First<T>(Reach::Parents, inactive);
    }
    template <class T>
    std::vector<Found<T>> GetComponents() const {
        return All<T>(Reach::Self, Inactive::Include);
    }
    template <class T>
    std::vector<Found<T>> GetComponentsInChildren(Inactive inactive = Inactive::Skip) const {
        return All<T>(Reach::Children, inactive);
    }

    enum class Reach { Self, Children, Parents };
    /// The walk behind the lookups: stops at the first component for which `visit` gives true, and returns it. Going
    /// down, "inactive" means switched off below this object, so that templates and parked trees can be searched.
    Component* Search(Reach reach, Inactive inactive, bool (*visit)(Component*, void*), void* context) const;
    /// By class name, up or down; an unknown name finds nothing.
    Ref<Component> GetComponent(std::string_view className, Reach reach, Inactive inactive = Inactive::Skip) const;

private:
    friend class Component;
    friend class Scenes;
    friend class Transform;
    friend class TreeCopier;

    explicit SceneObject(std::string name);

    template <class T>
    T* First(Reach reach, Inactive inactive) const {
        T* found = nullptr;
        const auto visit = [](Component* component, void* result) {
            return (*static_cast<T**>(result) = dynamic_cast<T*>(component)) != nullptr;
        };
        Search(reach, inactive, visit, &found);
        return found;
    }

    template <class T>
    std::vector<Found<T>> All(Reach reach, Inactive inactive) const {
        std::vector<Found<T>> found;
        const auto visit = [](Component* component, void* result) {
            if (T* match = dynamic_cast<T*>(component)) static_cast<std::vector<Found<T>>*>(result)->push_back(match);
            return false;
        };
        Search(reach, inactive, visit, &found);
        return found;
    }

    Component* Attach(Component* component);
    /// Makes the component part of this object and tells nobody.
    void Insert(Component* component);
    /// Brings the tree's activity in line with its switches and its place, and runs the hooks.
    void RefreshActivity();
    void SpreadActivity(std::vector<Component*>& affected);
    /// Parents before children.
    void CollectTree(std::vector<SceneObject*>& tree);
    std::vector<Component*> ComponentsOfTree();
    SceneObject& Root() const;
    /// Runs the destroy hooks. They may still move objects that have not had their turn out of the tree.
    void RetireTree();
    void BuryTree();

    void Dispose() override;
    Object* CountedOwner() override;
    bool IsUnused() const override;

    /// Where a root object is; it means nothing for a child.
    enum class Home { Scene, AllScenes, Dormant, Template };

    std::string name;
    std::string tag = "Untagged";
    Transform* transform = nullptr;
    std::vector<Component*> components;
    int layer = 0;
    Home home = Home::Dormant;
    bool activeSelf = true;
    bool activeInHierarchy = false;
    bool dying = false;
};

/// Copies an object or template with its tree into the scene, below `parent` if there is one, with the source's local
/// placement and its own active switch.
Ref<SceneObject> Instantiate(const SceneObject& source, const Ref<Transform>& parent = {});
/// The same at a place in the world, which is set before any hook runs.
Ref<SceneObject> Instantiate(const SceneObject& source, Vector3 position, Quaternion rotation,
                             const Ref<Transform>& parent = {});

}  // namespace engine
