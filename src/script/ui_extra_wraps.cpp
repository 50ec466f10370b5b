// The UI framework's toggles, drag and drop, effects, tweeners and animations.

#include "engine/core/scene_object.h"
#include "script/wrap.h"
#include "ui/effects/ui_effect.h"
#include "ui/input/i_toggle.h"
#include "ui/input/ui_drag.h"
#include "ui/tween/ui_animation.h"
#include "ui/tween/ui_tweener.h"

using engine::Component;
using engine::Ref;
using engine::SceneObject;

MIREL_WRAP(IToggle) {
    constexpr engine::lua::Options click{.callback = "IEventTigger.ClickCallBack"};
    constexpr engine::lua::Options press{.callback = "IEventTigger.PressCallBack"};
    // canSelect has a callback type of its own, while onClick and onSelected share the click type
    // and OnValueChanged uses the press type. Assigning enabled or isOn runs SetToggleEnabled or
    // SetIsOn, so the toggle's own code sees the change.
    vm.Class<IToggle, UIObject>("IToggle")
        .Function<&IToggle::Get>("Get")
        .Function<&IToggle::SetSelectState>("SetSelectState")
        .Variable<&IToggle::canSelect>("canSelect", {.callback = "IToggle.CanSelect"})
        .Variable<&IToggle::onClick>("onClick", click)
        .Variable<&IToggle::onSelected>("onSelected", click)
        .Variable<&IToggle::OnValueChanged>("OnValueChanged", press)
        .Variable<&IToggle::ToggleEnabled, &IToggle::SetToggleEnabled>("enabled")
        .Variable<&IToggle::isOn, &IToggle::SetIsOn>("isOn");
}

MIREL_WRAP(ToggleRoot) {
    // SetAllTogIsEnable is also reached through UtilsExport::GetToggleRootComponent, which looks
    // for this component on an object and throws when there is none.
    vm.Class<ToggleRoot, engine::Behaviour>("ToggleRoot")
        .Function<&ToggleRoot::SetAllTogglesOff>("SetAllTogglesOff")
        .Function<&ToggleRoot::SetAllTogIsEnable>("SetAllTogIsEnable");
}

MIREL_WRAP(UIDrag) {
    constexpr engine::lua::Options dragged{.callback = "Engine.Events.EngineAction_Engine_SceneObject"};
    // In lower case onBeginDrag and onEndDrag are the callbacks, while OnBeginDrag and OnEndDrag
    // are the methods. The names differ only in the first letter, so the spelling decides which
    // one a script gets. Sign can only be read.
    vm.Class<UIDrag, engine::Behaviour>("UIDrag")
        .Function<&UIDrag::Get>("Get")
        .Function<&UIDrag::OnBeginDrag>("OnBeginDrag")
        .Function<&UIDrag::OnDrag>("OnDrag")
        .Function<&UIDrag::OnEndDrag>("OnEndDrag")
        .Variable<&UIDrag::onBeginDrag>("onBeginDrag", dragged)
        .Variable<&UIDrag::onEndDrag>("onEndDrag", dragged)
        .ReadOnly<&UIDrag::Sign>("Sign");
}

MIREL_WRAP(UIDrop) {
    // As in UIDrag, OnDrop is the method and onDrop the callback. The callback's type name lists
    // two scene objects where the one in UIDrag lists one.
    vm.Class<UIDrop, engine::Behaviour>("UIDrop")
        .Function<&UIDrop::Get>("Get")
        .Function<&UIDrop::OnDrop>("OnDrop")
        .Variable<&UIDrop::onDrop>("onDrop",
                                   {.callback = "Engine.Events.EngineAction_Engine_SceneObject_Engine_SceneObject"});
}

MIREL_WRAP(UIEffect) {
    // The AddEffect overloads differ only in their first parameter, a component or a scene object.
    // Neither is given defaults, so a script passes all seven arguments.
    vm.Class<UIEffect, UIObject>("UIEffect")
        .Function<Pick<Ref<UIEffect>(const Ref<Component>&, const std::string&, float, bool, float, float, int)>(
            &UIEffect::AddEffect)>("AddEffect")
        .Function<Pick<Ref<UIEffect>(const Ref<SceneObject>&, const std::string&, float, bool, float, float, int)>(
            &UIEffect::AddEffect)>("AddEffect")
        .Function<&UIEffect::AddDepth>("AddDepth")
        .Function<&UIEffect::SetPosition>("SetPosition")
        .Function<&UIEffect::Destroy>("Destroy")
        .Function<&UIEffect::RePlay>("RePlay")
        .Function<&UIEffect::SetDestroyCallback>("SetDestroyCallback")
        .Function<&UIEffect::SetPlayFinishCallback>("SetPlayFinishCallback");
}

MIREL_WRAP(UIAnimation) {
    vm.Class<UIAnimation, engine::Behaviour>("UIAnimation")
        .Function<&UIAnimation::Get>("Get")
        .Function<&UIAnimation::Play>("Play", {.callback = "System.Action_UIAnimation"})
        .Function<&UIAnimation::Stop>("Stop")
        .Variable<&UIAnimation::listAnims>("listAnims");
}

MIREL_WRAP(UITweenerSequence) {
    vm.Class<UITweenerSequence, UIObject>("UITweenerSequence")
        .Variable<&UITweenerSequence::completeAction>("completeAction");
}

MIREL_WRAP(UITweener) {
    vm.Class<UITweener, UIObject>("UITweener")
        .Function<&UITweener::SetCompleteCallBack>("SetCompleteCallBack")
        .Function<&UITweener::Play>("Play");
}

MIREL_WRAP(UIEffectFly) {
    // UtilsExport::LoadUIEffectPrefab adds this component when its isAddComp is true and returns
    // the prefab inactive, so a script can set destLocalPos and completeAction before it activates
    // the effect.
    vm.Class<UIEffectFly, engine::Behaviour>("UIEffectFly")
        .Variable<&UIEffectFly::destLocalPos>("destLocalPos")
        .Variable<&UIEffectFly::completeAction>("completeAction");
}
