#include "ui/ui_component.h"

#include <algorithm>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"

using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(UIComponent);

void UIComponent::Describe(engine::Fields<UIComponent>& fields) {
    fields.Add("DllUseGameObjects", &UIComponent::DllUseGameObjects);
}

UIComponent::Registry& UIComponent::Objects() {
    if (dicObjects) return *dicObjects;
    dicObjects.emplace();
    for (const Ref<SceneObject>& object : DllUseGameObjects) {
        if (!object) continue;
        if (dicObjects->Contains(object->Name())) {
            engine::Log::Error("UIComponent {}: two parts are named {}", Name(), object->Name());
            continue;
        }
        dicObjects->Set(object->Name(), object);
    }
    return *dicObjects;
}

Ref<SceneObject> UIComponent::GetGameObject(const std::string& name) {
    const Ref<SceneObject>* found = Objects().Find(name);
    return found ? *found : Ref<SceneObject>();
}

Ref<engine::Transform> UIComponent::NamedTransform(std::string_view objName) const {
    // The registry is built on first use; building it changes nothing that a caller sees.
    const Ref<SceneObject> found = const_cast<UIComponent*>(this)->GetGameObject(std::string(objName));
    return found ? Ref<engine::Transform>(&found->GetTransform()) : Ref<engine::Transform>();
}

Ref<UIComponent> UIComponent::GetChild(const std::string& name) {
    const Ref<SceneObject> found = GetGameObject(name);
    return found ? Ref<UIComponent>(found->GetComponent<UIComponent>()) : Ref<UIComponent>();
}

Ref<engine::Component> UIComponent::GetComponent(const std::string& typeName) const {
    return Owner().GetComponent(typeName);
}

Ref<engine::Component> UIComponent::GetComponent(const std::string& name, const std::string& typeName) {
    const Ref<SceneObject> found = GetGameObject(name);
    return found ? found->GetComponent(typeName) : Ref<engine::Component>();
}

Ref<engine::RectTransform> UIComponent::GetTransform(const std::string& name) {
    const Ref<SceneObject> found = GetGameObject(name);
    return found ? engine::RectTransform::Of(*found) : nullptr;
}

void UIComponent::GetPositionXY(const std::string& name, float& x, float& y) {
    x = y = 0;
    if (const Ref<SceneObject> found = GetGameObject(name)) {
        const engine::Vector3 position = found->GetTransform().Position();
        x = position.x;
        y = position.y;
    }
}

void UIComponent::SetPositionXY(const std::string& name, float x, float y) {
    if (const Ref<SceneObject> found = GetGameObject(name)) {
        engine::Transform& transform = found->GetTransform();
        transform.SetPosition({x, y, transform.Position().z});
    }
}

void UIComponent::SetLocalPositionXY(const std::string& name, float x, float y) {
    if (const Ref<SceneObject> found = GetGameObject(name)) {
        engine::Transform& transform = found->GetTransform();
        transform.SetLocalPosition({x, y, transform.LocalPosition().z});
    }
}

void UIComponent::SetActive(const std::string& name, bool active) {
    if (const Ref<SceneObject> found = GetGameObject(name)) found->SetActive(active);
}

void UIComponent::SetActiveWithCanvasGroup(const std::string& name, bool active) {
    const Ref<SceneObject> found = GetGameObject(name);
    if (!found) return;
    const Ref<engine::CanvasGroup> group = found->GetOrAddComponent<engine::CanvasGroup>();
    group->SetAlpha(active ? 1.0f : 0.0f);
    group->SetBlocksRaycasts(active);
}

void UIComponent::SetAllActive(bool active) {
    for (const Ref<SceneObject>& object : Objects().Values()) {
        if (object) object->SetActive(active);
    }
}

bool UIComponent::AddGameObject(const std::string& key, const Ref<SceneObject>& obj) {
    if (!obj) return false;
    Registry& objects = Objects();
    if (const Ref<SceneObject>* present = objects.Find(key)) {
        if (*present) return false;
        objects.Remove(key);
        // Only the first dead slot: a copied cell must keep its other names.
        const auto dead = std::ranges::find_if(DllUseGameObjects, [](const Ref<SceneObject>& slot) { return !slot; });
        if (dead != DllUseGameObjects.end()) {
            *dead = obj;
        } else {
            DllUseGameObjects.push_back(obj);
        }
    } else {
        DllUseGameObjects.push_back(obj);
    }
    obj->SetName(key);
    objects.Set(key, obj);
    return true;
}
