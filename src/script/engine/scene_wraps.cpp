// Scene objects, transforms and the bases of all components.

#include "engine/core/behaviour.h"
#include "engine/core/class_info.h"
#include "script/wrap.h"

using namespace engine;

namespace {

// The script passes a class as it is bound in Lua, while the engine creates components from its
// own ClassInfo, found here through type.type. A class can be bound without having such a record;
// then this throws an error with the class name instead of returning nil.
Ref<Component> AddComponent(SceneObject& object, const LuaType& type) {
    const ClassInfo* info = ClassInfo::Find(*type.type);
    if (!info) throw LuaError("cannot add a component of the class " + type.name);
    return object.AddComponent(*info);
}

// Gathers the components of the object and its children first and then returns the first one that
// the Lua type accepts, so the order of GetComponentsInChildren decides between several matches.
// The type is known only at run time, which is why the search asks for Component and filters
// afterwards. Without a match the result is an empty reference.
Ref<Component> ComponentInChildren(SceneObject& object, const LuaType& type, bool includeInactive) {
    const Inactive inactive = includeInactive ? Inactive::Include : Inactive::Skip;
    for (const Ref<Component>& component : object.GetComponentsInChildren<Component>(inactive)) {
        if (type.IsInstance(*component)) return component;
    }
    return {};
}

// Turns the flag from the script into the engine's Keep value. The binding defaults it to true, so
// SetParent(parent) keeps the world placement and SetParent(parent, false) the local one.
void SetParent(Transform& transform, const Ref<Transform>& parent, bool keepWorldPlacement) {
    transform.SetParent(parent, keepWorldPlacement ? Keep::World : Keep::Local);
}

}  // namespace

// Both forms of GetComponent go through the owner, so asking a component gives the same answer as
// asking its scene object. The argument selects the form: a bound class or a name.
MIREL_WRAP(Component) {
    vm.Class<Component>("Component")
        .Function("GetComponent", [](Component& self, const LuaType& type) { return type.ComponentOf(self.Owner()); })
        .Function("GetComponent",
                  [](Component& self, std::string_view name) { return self.Owner().GetComponent(name); })
        .Function<&Component::InstanceId>("GetInstanceID")
        .Variable<&Component::Name, &Component::SetName>("name")
        .Variable<&Component::Owner>("gameObject")
        .Variable<&Component::GetTransform>("transform");
}

// SetParent is the helper above and not the member function, so that scripts pass a plain boolean.
// Assigning to parent calls the member with the parent alone and thus leaves the placement rule to
// its own C++ default. The lambda for LookAt likewise narrows the call to a single point.
MIREL_WRAP(Transform) {
    vm.Class<Transform, Component>("Transform")
        .Function<&SetParent>("SetParent", {.defaults = {true}})
        .Function<&Transform::Find>("Find")
        .Function<&Transform::Child>("GetChild")
        .Function<&Transform::SiblingIndex>("GetSiblingIndex")
        .Function<&Transform::SetSiblingIndex>("SetSiblingIndex")
        .Function<&Transform::SetAsFirstSibling>("SetAsFirstSibling")
        .Function<&Transform::SetAsLastSibling>("SetAsLastSibling")
        .Function<&Transform::TransformPoint>("TransformPoint")
        .Function<&Transform::InverseTransformPoint>("InverseTransformPoint")
        .Function("LookAt", [](Transform& self, Vector3 point) { self.LookAt(point); })
        .Variable<&Transform::Parent>("parent")
        .Setter("parent", [](Transform& self, const Ref<Transform>& parent) { self.SetParent(parent); })
        .Variable<&Transform::ChildCount>("childCount")
        .Variable<&Transform::Position, &Transform::SetPosition>("position")
        .Variable<&Transform::Rotation, &Transform::SetRotation>("rotation")
        .Variable<&Transform::EulerAngles, &Transform::SetEulerAngles>("eulerAngles")
        .Variable<&Transform::Forward, &Transform::SetForward>("forward")
        .Variable<&Transform::LocalPosition, &Transform::SetLocalPosition>("localPosition")
        .Variable<&Transform::LocalRotation, &Transform::SetLocalRotation>("localRotation")
        .Variable<&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles>("localEulerAngles")
        .Variable<&Transform::LocalScale, &Transform::SetLocalScale>("localScale");
}

// Pick selects the one overload of Instantiate that takes an object and a parent; without a
// parent, nullptr is passed. Left-out arguments also give a new object the name "New Object", pass
// 0 to Destroy and make GetComponentInChildren skip inactive objects. activeSelf has no setter
// because SetActive changes it. gameObject returns the object itself, so a script can read it from
// a component and from a scene object alike.
MIREL_WRAP(SceneObject) {
    vm.Class<SceneObject>("SceneObject")
        .Function<&SceneObject::Create>("New", {.defaults = {"New Object"}})
        .Function<&SceneObject::Find>("Find")
        .Function<Pick<Ref<SceneObject>(const SceneObject&, const Ref<Transform>&)>(&Instantiate)>(
            "Instantiate", {.defaults = {nullptr}})
        .Function<&Destroy>("Destroy", {.defaults = {0}})
        .Function<&SceneObject::KeepAcrossScenes>("KeepAcrossScenes")
        .Function<&SceneObject::SetActive>("SetActive")
        .Function<&AddComponent>("AddComponent")
        .Function("GetComponent", [](SceneObject& self, const LuaType& type) { return type.ComponentOf(self); })
        .Function("GetComponent", [](SceneObject& self, std::string_view name) { return self.GetComponent(name); })
        .Function<&ComponentInChildren>("GetComponentInChildren", {.defaults = {false}})
        .Function<&SceneObject::InstanceId>("GetInstanceID")
        .Variable<&SceneObject::Name, &SceneObject::SetName>("name")
        .Variable<&SceneObject::Tag, &SceneObject::SetTag>("tag")
        .Variable<&SceneObject::Layer, &SceneObject::SetLayer>("layer")
        .Variable<&SceneObject::ActiveSelf>("activeSelf")
        .Variable<&SceneObject::ActiveInHierarchy>("activeInHierarchy")
        .Variable<&SceneObject::GetTransform>("transform")
        .Getter("gameObject", [](SceneObject& self) { return &self; });
}

// Only enabled can be assigned. isActiveAndEnabled has no setter, as it also depends on whether
// the object is active.
MIREL_WRAP(Behaviour) {
    vm.Class<Behaviour, Component>("Behaviour")
        .Variable<&Behaviour::Enabled, &Behaviour::SetEnabled>("enabled")
        .Variable<&Behaviour::IsActiveAndEnabled>("isActiveAndEnabled");
}

/// The game's components derive from Behaviour directly, so their base is that class under a second name.
MIREL_WRAP(ScriptBehaviour) {
    vm.Alias<Behaviour>("ScriptBehaviour");
}
