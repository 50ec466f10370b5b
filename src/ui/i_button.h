#pragma once

#include "ui/i_event_tigger.h"
#include "ui/widgets/image_effect.h"

/// A button over the object's IEventTigger: it shrinks while held, plays a click sound at the release, fires a long
/// press after `presstime` seconds when asked for one, can drop clicks that travelled too far, and greys while
/// disabled.
class IButton : public engine::Behaviour {
public:
    using ClickCallBack = IEventTigger::ClickCallBack;
    using PressCallBack = IEventTigger::PressCallBack;
    using DragCallBack = IEventTigger::DragCallBack;

    static void Describe(engine::Fields<IButton>& fields);

    /// A new button made here plays no click sound. Throws for a null object.
    static engine::Ref<IButton> Get(const engine::Ref<engine::SceneObject>& object);
    static engine::Ref<IButton> Get(const engine::Ref<engine::Component>& component);
    /// Destroys the button with its trigger and image effect.
    static void Remove(const engine::Ref<engine::SceneObject>& object);

    bool ButtonEnabled() const { return Enabled(); }
    /// On a change, switches the component and then runs Enable or Disable.
    void SetButtonEnabled(bool value);
    /// Restores the look and switches the trigger on.
    void Enable();
    /// Greys the look, with GrayOnDisable, and switches the trigger off.
    void Disable();
    /// Switches the trigger only; the look stays.
    void SetClickEnabled(bool value);
    /// Fetched, and added when missing, at the first use.
    const engine::Ref<ImageEffect>& effect();
    /// 0 none, 1 grey, 2 light.
    void SetEffectType(int type) { effect()->SetEffect(type); }

    void OnClick(engine::Ref<engine::SceneObject> obj);
    void OnPress(engine::Ref<engine::SceneObject> obj, bool press);
    void OnPressTime(engine::Ref<engine::SceneObject> obj, bool press);
    void OnDrag(engine::Ref<engine::SceneObject> obj, float x, float y);
    void OnDragDistance(engine::Ref<engine::SceneObject> obj, float x, float y);

    ClickCallBack clickCallBack;
    PressCallBack pressCallBack;
    /// Setting it arms the long press.
    PressCallBack pressTimeCallBack;
    DragCallBack dragCallBack;
    DragCallBack dragDistanceCallBack;
    /// The sound effect played at the release; 0 or less plays nothing.
    int clickAudio = 1;
    bool GrayOnDisable = false;
    bool limitClickRange = false;
    float clickRange = 15;
    float dragDistacne = 10;
    bool PressScale = true;
    float presstime = 0.5f;
    float ScaleValue = 0.9f;
    /// `oldScale` holds this until it has been captured.
    static constexpr engine::Vector3 initOldScale{0, 0, 0};
    engine::Vector3 oldScale = initOldScale;
    engine::Vector2 pressPosition;
    engine::Ref<IEventTigger> tigger;

private:
    void OnCreate() override { SetUp(); }
    void OnDestroy() override;
    /// Runs once: in the create hook, or at an earlier switch of the button or its trigger.
    void SetUp();

    engine::Ref<ImageEffect> imgEffect;
    bool setUp = false;
};
