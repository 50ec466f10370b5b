/*
 * Turns the reports of the object's event trigger into button behaviour. SetUp fetches the trigger
 * and puts this button's handlers on it; they add scaling, sound and the click range, then pass
 * the report on to the button's own callbacks. The component and the trigger are switched
 * separately, so the methods that switch either run SetUp first.
 */
#include "ui/i_button.h"

#include <stdexcept>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/device/input.h"
#include "game/game_center.h"
#include "presentation/sound/sound_mng.h"

using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(IButton);

void IButton::Describe(engine::Fields<IButton>& fields) {
    fields.Add("clickAudio", &IButton::clickAudio)
        .Add("GrayOnDisable", &IButton::GrayOnDisable)
        .Add("limitClickRange", &IButton::limitClickRange)
        .Add("clickRange", &IButton::clickRange)
        .Add("dragDistacne", &IButton::dragDistacne)
        .Add("PressScale", &IButton::PressScale)
        .Add("presstime", &IButton::presstime)
        .Add("ScaleValue", &IButton::ScaleValue);
}

Ref<IButton> IButton::Get(const Ref<SceneObject>& object) {
    if (!object) throw std::invalid_argument("Create Button Error: the scene object for the button is null!");
    if (const Ref<IButton> present = object->GetComponent<IButton>()) return present;
    const Ref<IButton> button = object->AddComponent<IButton>();
    button->clickAudio = 0;
    return button;
}

Ref<IButton> IButton::Get(const Ref<engine::Component>& component) {
    if (!component) throw std::invalid_argument("Create Button Error: Component Is Null!");
    return Get(&component->Owner());
}

void IButton::Remove(const Ref<SceneObject>& object) {
    if (!object) return;
    const Ref<IButton> button = object->GetComponent<IButton>();
    // An object that has a trigger but no button keeps its trigger.
    if (!button) return;
    engine::Destroy(button);
    if (const Ref<IEventTigger> trigger = object->GetComponent<IEventTigger>()) engine::Destroy(trigger);
    if (const Ref<ImageEffect> look = object->GetComponent<ImageEffect>()) engine::Destroy(look);
}

void IButton::SetUp() {
    // A second run would set the trigger back to the component's state: after an early
    // SetClickEnabled(false), the create hook would switch clicks on again.
    if (setUp) return;
    setUp = true;
    tigger = IEventTigger::Get(&Owner());
    tigger->SetEnabled(Enabled());
    // Set, not added: the trigger reports to this button alone.
    tigger->OnClickCallBack = ClickCallBack::Handler(this, &IButton::OnClick);
    tigger->OnPressCallBack = PressCallBack::Handler(this, &IButton::OnPress);
    tigger->OnPressTimeCallBcak = PressCallBack::Handler(this, &IButton::OnPressTime);
    tigger->OnDragCallBack = DragCallBack::Handler(this, &IButton::OnDrag);
    tigger->OnDragDistanceCallBack = DragCallBack::Handler(this, &IButton::OnDragDistance);
    // Read once: a later change of the field does not reach the trigger, and 0 or less leaves the
    // trigger's own distance.
    if (dragDistacne > 0) tigger->dragDistance = dragDistacne;
}

void IButton::SetButtonEnabled(bool value) {
    SetUp();
    // Compares the component's state only. On an enabled button whose trigger
    // SetClickEnabled(false) switched off, passing true changes nothing; Enable switches the
    // trigger back on.
    if (value == Enabled()) return;
    SetEnabled(value);
    if (value) {
        Enable();
    } else {
        Disable();
    }
}

void IButton::Enable() {
    SetUp();
    if (GrayOnDisable) effect()->ResetEffect();
    if (tigger) tigger->SetEnabled(true);
}

void IButton::Disable() {
    SetUp();
    if (GrayOnDisable) effect()->SetEffect(ImageEffect::EffectType::Gray);
    if (tigger) tigger->SetEnabled(false);
}

void IButton::SetClickEnabled(bool value) {
    SetUp();
    if (tigger) tigger->SetEnabled(value);
}

const Ref<ImageEffect>& IButton::effect() {
    if (!imgEffect) imgEffect = ImageEffect::Get(&Owner());
    return imgEffect;
}

void IButton::OnPress(Ref<SceneObject>, bool press) {
    engine::Transform& transform = GetTransform();
    if (press) {
        pressPosition = engine::Input::MousePosition();
        // The trigger zeroes its countdown before it reports a press, so it has to be armed here
        // each time. Left at 0, no long press fires and the release can still count as a click.
        if (pressTimeCallBack && tigger) tigger->pressTime = presstime;
        if (PressScale) {
            // Captured once, at the first press, and kept. A scale of 1 shrinks to 0.9 and returns
            // to exactly 1, however often it is pressed; a scale set elsewhere later is
            // overwritten at the next release.
            if (oldScale == initOldScale) oldScale = transform.LocalScale();
            transform.SetLocalScale(oldScale * ScaleValue);
        }
    } else {
        if (PressScale && oldScale != initOldScale) transform.SetLocalScale(oldScale);
        // A sound manager that the scripts made without its player cannot play; the button stays silent then.
        if (const auto& sound = GameCenter::soundMng; clickAudio > 0 && sound && sound->Player()) {
            // Does not depend on a click: a trigger disabled while held also reports a release,
            // and the range check comes only in OnClick.
            sound->PlaySoundEffect(clickAudio);
        }
    }
    // Called last, so a handler that raises finds the scale already restored.
    pressCallBack(&Owner(), press);
}

void IButton::OnClick(Ref<SceneObject> obj) {
    // The limit itself is already too far: with clickRange 15, a press at (100, 100) and a pointer
    // now at (109, 112) are 15 apart, and the click is dropped.
    if (limitClickRange && Distance(pressPosition, engine::Input::MousePosition()) >= clickRange) return;
    clickCallBack(obj);
}

// True comes when the countdown ends, false when the press ends. A trigger disabled while held
// sends false even if no true came before.
void IButton::OnPressTime(Ref<SceneObject>, bool press) {
    pressTimeCallBack(&Owner(), press);
}

// x and y are the pointer's position, not the step since the last report.
void IButton::OnDrag(Ref<SceneObject> obj, float x, float y) {
    dragCallBack(obj, x, y);
}

void IButton::OnDragDistance(Ref<SceneObject> obj, float x, float y) {
    dragDistanceCallBack(obj, x, y);
}

void IButton::OnDestroy() {
    clickCallBack.Clear();
    pressCallBack.Clear();
    pressTimeCallBack.Clear();
    dragCallBack.Clear();
    dragDistanceCallBack.Clear();
}
