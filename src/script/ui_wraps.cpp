// The UI framework: the manager, panels' parts, pointer input, depth and the guides.

#include "assets/i_prefab.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/lua/lua_type.h"
#include "engine/render/camera.h"
#include "script/wrap.h"
#include "ui/guide/guide_instance.h"
#include "ui/guide/guide_mask.h"
#include "ui/guide/tips_guide_mask.h"
#include "ui/i_button.h"
#include "ui/ui_component.h"
#include "ui/ui_depth.h"
#include "ui/ui_manager.h"
#include "ui/ui_object.h"

using engine::Component;
using engine::LuaType;
using engine::Ref;
using engine::SceneObject;

namespace {

// Searches the object that carries the UIComponent, not its parts; PartComponentOfType is the form
// for a named part.
Ref<Component> ComponentOfType(UIComponent& self, const LuaType& type) {
    return type.ComponentOf(self.Owner());
}

// A name with no object gives an empty result, so the type is not asked to search a part that does
// not exist. Scripts therefore have to test the result before they use it.
Ref<Component> PartComponentOfType(UIComponent& self, const std::string& name, const LuaType& type) {
    const Ref<SceneObject> part = self.GetGameObject(name);
    return part ? type.ComponentOf(*part) : nullptr;
}

/// The guides' registries are shared by all their components, so their callbacks are variables of the class table.
template <class Tag>
void RegisterGuideTag(engine::LuaVm& vm, std::string_view name) {
    // The class type depends on Tag, so the first member template after it needs the template
    // keyword. The accessors take no instance: they reach the registry through Tag, and so the
    // components of that tag see the same callback. Setting a callback assigns it and replaces the
    // one set before.
    vm.Class<Tag, engine::Behaviour>(name)
        .template Function<&Tag::Add>("Add")
        .Getter("onInstanceAdd", [] { return Tag::registry.onInstanceAdd; })
        .Setter("onInstanceAdd", [](GuideRegistry::AddCallBack value) { Tag::registry.onInstanceAdd = value; })
        .Getter("onInstanceRemove", [] { return Tag::registry.onInstanceRemove; })
        .Setter("onInstanceRemove",
                [](GuideRegistry::RemoveCallBack value) { Tag::registry.onInstanceRemove = value; });
}

}  // namespace

MIREL_WRAP(IEventTigger) {
    constexpr engine::lua::Options click{.callback = "IEventTigger.ClickCallBack"};
    constexpr engine::lua::Options drag{.callback = "IEventTigger.DragCallBack"};
    constexpr engine::lua::Options press{.callback = "IEventTigger.PressCallBack"};
    // Each callback is bound with the type name of its kind: click, drag or press. RemoveListener
    // carries the click type too, although it is a function. Scripts address the members by these
    // strings, so the spelling of OnPressTimeCallBcak is part of the script interface.
    vm.Class<IEventTigger, engine::EventTrigger>("IEventTigger")
        .Function<&IEventTigger::Get>("Get")
        .Function<&IEventTigger::OnDrag>("OnDrag")
        .Function<&IEventTigger::OnPointerClick>("OnPointerClick")
        .Function<&IEventTigger::OnPointerDown>("OnPointerDown")
        .Function<&IEventTigger::OnPointerUp>("OnPointerUp")
        .Function<&IEventTigger::RemoveListener>("RemoveListener", click)
        .Variable<&IEventTigger::clickCount>("clickCount")
        .Variable<&IEventTigger::dragDistance>("dragDistance")
        .Variable<&IEventTigger::lastClickPos>("lastClickPos")
        .Variable<&IEventTigger::OnClickCallBack>("OnClickCallBack", click)
        .Variable<&IEventTigger::OnDragCallBack>("OnDragCallBack", drag)
        .Variable<&IEventTigger::OnDragDistanceCallBack>("OnDragDistanceCallBack", drag)
        .Variable<&IEventTigger::OnPressCallBack>("OnPressCallBack", press)
        .Variable<&IEventTigger::OnPressTimeCallBcak>("OnPressTimeCallBcak", press)
        .Variable<&IEventTigger::pressTime>("pressTime");
}

MIREL_WRAP(IButton) {
    constexpr engine::lua::Options click{.callback = "IEventTigger.ClickCallBack"};
    constexpr engine::lua::Options drag{.callback = "IEventTigger.DragCallBack"};
    constexpr engine::lua::Options press{.callback = "IEventTigger.PressCallBack"};
    // The argument of Get, a component or a scene object, picks the overload. The variable effect
    // can only be read, while SetEffectType is bound as a function. Assigning enabled runs
    // SetButtonEnabled, so the button's own code learns of the change, whereas GrayOnDisable,
    // PressScale and ScaleValue are bound without a setter.
    vm.Class<IButton, engine::Behaviour>("IButton")
        .Function<Pick<Ref<IButton>(const Ref<Component>&)>(&IButton::Get)>("Get")
        .Function<Pick<Ref<IButton>(const Ref<SceneObject>&)>(&IButton::Get)>("Get")
        .Function<&IButton::Remove>("Remove")
        .Function<&IButton::SetEffectType>("SetEffectType")
        .Variable<&IButton::clickCallBack>("clickCallBack", click)
        .Variable<&IButton::pressCallBack>("pressCallBack", press)
        .Variable<&IButton::pressTimeCallBack>("pressTimeCallBack", press)
        .Variable<&IButton::dragCallBack>("dragCallBack", drag)
        .Variable<&IButton::dragDistanceCallBack>("dragDistanceCallBack", drag)
        .Variable<&IButton::GrayOnDisable>("GrayOnDisable")
        .Variable<&IButton::PressScale>("PressScale")
        .Variable<&IButton::ScaleValue>("ScaleValue")
        .ReadOnly<&IButton::effect>("effect")
        .Variable<&IButton::ButtonEnabled, &IButton::SetButtonEnabled>("enabled");
}

MIREL_WRAP(UIComponent) {
    // GetComponent has three forms under one name. A single argument is either a type or the name
    // of a type, told apart by whether it is a LuaType or a string; two arguments are the name of
    // a part and a type. Further overloads have to keep these cases distinct.
    vm.Class<UIComponent, engine::Behaviour>("UIComponent")
        .Function<&UIComponent::GetChild>("GetChild")
        .Function<&ComponentOfType>("GetComponent")
        .Function("GetComponent",
                  [](UIComponent& self, const std::string& typeName) { return self.GetComponent(typeName); })
        .Function<&PartComponentOfType>("GetComponent")
        .Function<&UIComponent::GetGameObject>("GetGameObject")
        .Function<&UIComponent::GetTransform>("GetTransform")
        .Function<&UIComponent::GetPositionXY>("GetPositionXY")
        .Function<&UIComponent::SetPositionXY>("SetPositionXY")
        .Function<&UIComponent::SetLocalPositionXY>("SetLocalPositionXY")
        .Function<&UIComponent::SetActive>("SetActive")
        .Function<&UIComponent::SetActiveWithCanvasGroup>("SetActiveWithCanvasGroup")
        .Function<&UIComponent::SetAllActive>("SetAllActive")
        .Function<&UIComponent::AddGameObject>("AddGameObject");
}

MIREL_WRAP(UIManager) {
    // A library has no instances, so ClickEnable and uiCamera are variables of the library itself,
    // shared by the scripts that use it. SetUITipsObjParent may be called with its last argument
    // left out, which passes null.
    vm.Library("UIManager")
        .Function<&UIManager::SetSceneCameraActive>("SetSceneCameraActive")
        .Function<&UIManager::GetMousePointOnUI>("GetMousePointOnUI")
        .Function<&UIManager::IsClickInUI>("IsClickInUI")
        .Function<&UIManager::WorldPos2RectLocalPos>("WorldPos2RectLocalPos")
        .Function<&UIManager::ScreenPos2RectLocalPos>("ScreenPos2RectLocalPos")
        .Function<&UIManager::IsMouseOnUI>("IsMouseOnUI")
        .Function<&UIManager::ScreenPointToWorld>("ScreenPointToWorld")
        .Function<&UIManager::IsMouseOnUIRecursively>("IsMouseOnUIRecursively")
        .Function<&UIManager::ClearLruCache>("ClearLruCache")
        .Function<&UIManager::CacheUI>("CacheUI")
        .Function<&UIManager::LoadUIAsync>("LoadUIAsync")
        .Function<&UIManager::LoadUIChildAsync>("LoadUIChildAsync")
        .Function<&UIManager::SetLayerVisible>("SetLayerVisible")
        .Function<&UIManager::RemoveUI>("RemoveUI")
        .Function<&UIManager::RemoveChildUI>("RemoveChildUI")
        .Function<&UIManager::LoadPrefabTips>("LoadPrefabTips")
        .Function<&UIManager::SetUITipsObjParent>("SetUITipsObjParent", {.defaults = {nullptr}})
        .Variable<&UIManager::ClickEnable>("ClickEnable")
        .Variable<&UIManager::uiCamera>("uiCamera");
}

MIREL_WRAP(GuideMask) {
    // Both callbacks are bound without a callback type name, unlike those of IButton and
    // IEventTigger.
    vm.Class<GuideMask, engine::Behaviour>("GuideMask")
        .Function<&GuideMask::HideGuide>("HideGuide")
        .Function<&GuideMask::SetType>("SetType")
        .Function<&GuideMask::SetDragDistance>("SetDragDistance")
        .Function<&GuideMask::SetTarget>("SetTarget")
        .Function<&GuideMask::GetScrollMove>("GetScrollMove")
        .Variable<&GuideMask::clickCallBack>("clickCallBack")
        .Variable<&GuideMask::dragCallBack>("dragCallBack");
}

MIREL_WRAP(GuideInstance) {
    // The two guide tags share one template, so GuideInstance and TipsGuideInstance offer scripts
    // the same three names: Add, onInstanceAdd and onInstanceRemove. A change to RegisterGuideTag
    // changes both.
    RegisterGuideTag<GuideInstance>(vm, "GuideInstance");
}

MIREL_WRAP(TipsGuideInstance) {
    RegisterGuideTag<TipsGuideInstance>(vm, "TipsGuideInstance");
}

MIREL_WRAP(TipsGuideMask) {
    // Offers a smaller set than GuideMask: there is no drag callback and no SetType,
    // SetDragDistance or GetScrollMove.
    vm.Class<TipsGuideMask, engine::Behaviour>("TipsGuideMask")
        .Function<&TipsGuideMask::HideGuide>("HideGuide")
        .Function<&TipsGuideMask::SetTarget>("SetTarget")
        .Variable<&TipsGuideMask::clickCallBack>("clickCallBack");
}

MIREL_WRAP(UIDepth) {
    // The order can be assigned as a variable or given through SetOrder. The variable is bound
    // without a setter, so an assignment does not run SetOrder.
    vm.Class<UIDepth, engine::Behaviour>("UIDepth")
        .Function<&UIDepth::Get>("Get")
        .Function<&UIDepth::SetOrder>("SetOrder")
        .Variable<&UIDepth::order>("order")
        .Variable<&UIDepth::isUI>("isUI")
        .Variable<&UIDepth::needClick>("needClick");
}

MIREL_WRAP(UIObject) {
    // No members are bound, but the class is registered because UIModel3D, IToggle, UIEffect,
    // UITweener and UITweenerSequence name it as their base. It links them to Behaviour in the
    // scripts' view of the types.
    vm.Class<UIObject, engine::Behaviour>("UIObject");
}
