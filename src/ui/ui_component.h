#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "foundation/containers/ordered_map.h"
#include "ui/named_objects.h"

namespace engine {
class RectTransform;
}

/// The registry of a panel's named parts, through which the scripts reach them. The parts are listed on the template;
/// they are looked up by object name.
///
/// A name that is not registered, or whose object is gone, gives null or does nothing.
class UIComponent : public engine::Behaviour, public NamedObjects {
public:
    static void Describe(engine::Fields<UIComponent>& fields);

    engine::Ref<engine::SceneObject> GetGameObject(const std::string& name);
    engine::Ref<UIComponent> GetChild(const std::string& name);
    /// On the panel's own object.
    engine::Ref<engine::Component> GetComponent(const std::string& typeName) const;
    engine::Ref<engine::Component> GetComponent(const std::string& name, const std::string& typeName);
    template <class T>
    engine::Ref<T> GetComponent(const std::string& name) {
        const engine::Ref<engine::SceneObject> found = GetGameObject(name);
        return found ? engine::Ref<T>(found->GetComponent<T>()) : engine::Ref<T>();
    }
    engine::Ref<engine::RectTransform> GetTransform(const std::string& name);
    /// The transform of the registered object of that name; the tween shortcuts find their targets so.
    engine::Ref<engine::Transform> NamedTransform(std::string_view objName) const override;

    /// World x and y; 0 and 0 for a missing name.
    void GetPositionXY(const std::string& name, float& x, float& y);
    /// World x and y; z stays.
    void SetPositionXY(const std::string& name, float x, float y);
    void SetLocalPositionXY(const std::string& name, float x, float y);
    void SetActive(const std::string& name, bool active);
    /// Shows or hides through a canvas group; the object stays active.
    void SetActiveWithCanvasGroup(const std::string& name, bool active);
    void SetAllActive(bool active);

    /// Registers the object under the key and renames it so. Refused while the key's object lives.
    bool AddGameObject(const std::string& key, const engine::Ref<engine::SceneObject>& obj);

    std::vector<engine::Ref<engine::SceneObject>> DllUseGameObjects;

private:
    using Registry = OrderedMap<std::string, engine::Ref<engine::SceneObject>>;

    Registry& Objects();

    std::optional<Registry> dicObjects;
};
