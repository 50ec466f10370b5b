#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "ui/i_event_tigger.h"
#include "ui/ui_object.h"

class IButton;
class ToggleRoot;

/// A toggle over the object's IButton. The toggles under one ToggleRoot are tabs (`Single`: at most one selected, and
/// exactly one unless the group allows none) or independent check boxes (`Check`).
class IToggle : public UIObject {
public:
    using CanSelect = engine::Callback<bool(engine::Ref<engine::SceneObject>)>;
    enum class ToggleType : int { Single = 1, Check = 2 };

    static void Describe(engine::Fields<IToggle>& fields);

    /// None is added.
    static engine::Ref<IToggle> Get(const engine::Ref<engine::SceneObject>& object);
    /// From the transform upward, the first object with a ToggleRoot.
    static engine::Ref<ToggleRoot> GetRoot(const engine::Transform* transform);

    /// Changes the state and tells OnValueChanged. A disabled toggle ends up not selected, silently.
    void SetSelectState(bool state);
    bool isOn() const { return selected; }
    void SetIsOn(bool value) { SetSelectState(value); }
    /// The plain state; a selected tab cannot be clicked again.
    bool Selected() const { return selected; }
    void SetSelected(bool value);
    bool ToggleEnabled() const { return Enabled(); }
    /// Switches the toggle and its button, which may grey.
    void SetToggleEnabled(bool value);
    /// The IButton of the own object, added at the first use.
    const engine::Ref<IButton>& button();
    /// The group, which is made on the parent when none is found.
    const engine::Ref<ToggleRoot>& root();
    /// Runs once: picks the selected tab and takes over the button's click.
    void Init();
    void UpdateObjectVisible();
    void OnClick(engine::Ref<engine::SceneObject> obj);
    void OnUiCache() override { ClearCallbacks(); }

    CanSelect canSelect;
    IEventTigger::ClickCallBack onClick;
    IEventTigger::ClickCallBack onSelected;
    IEventTigger::PressCallBack OnValueChanged;
    /// Else the child "Selected" or "selected".
    engine::Ref<engine::SceneObject> CheckObj;
    engine::Ref<engine::SceneObject> NotCheckObj;
    bool selected = false;
    ToggleType type = ToggleType::Single;
    bool init = false;
    engine::Ref<ToggleRoot> toggleRoot;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
    void ClearCallbacks();
    bool IsSingle() const { return type == ToggleType::Single; }

    engine::Ref<IButton> m_button;
};

/// The group of the toggles below it.
class ToggleRoot : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ToggleRoot>& fields);

    void AddToggle(const engine::Ref<IToggle>& toggle);
    void RemoveToggle(const engine::Ref<IToggle>& toggle);
    /// Can empty a group that asks for a selection.
    void SetAllTogglesOff();
    void SetAllTogIsEnable(bool value);

    /// In the order they joined.
    std::vector<engine::Ref<IToggle>> togs;
    /// A single-choice group may start and stay with none selected.
    bool defaultNoSelected = false;
    engine::Ref<IToggle> lastSelectToggle;
};
