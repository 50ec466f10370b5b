/*
 * Keeps the selected state of toggles in step with their marker objects, their button and the
 * other toggles of their group. A toggle joins its group at creation, and Init then settles the
 * starting state and takes the button's click. A click passes through OnClick and its veto to
 * SetSelectState, which for a tab first deselects the others and then changes and reports itself.
 * The group's lastSelectToggle is the shared memory of which tab was chosen.
 */
#include "ui/input/i_toggle.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "ui/i_button.h"

using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(IToggle);
MIREL_REGISTER(ToggleRoot);

void IToggle::Describe(engine::Fields<IToggle>& fields) {
    fields.Add("CheckObj", &IToggle::CheckObj)
        .Add("NotCheckObj", &IToggle::NotCheckObj)
        .Add("selected", &IToggle::selected)
        .Add("type", &IToggle::type);
}

Ref<IToggle> IToggle::Get(const Ref<SceneObject>& object) {
    return object ? object->GetComponent<IToggle>() : nullptr;
}

Ref<ToggleRoot> IToggle::GetRoot(const engine::Transform* transform) {
    for (; transform; transform = transform->Parent().Get()) {
        if (Ref<ToggleRoot> found = transform->Owner().GetComponent<ToggleRoot>()) return found;
    }
    return {};
}

const Ref<IButton>& IToggle::button() {
    if (!m_button) m_button = IButton::Get(&Owner());
    return m_button;
}

const Ref<ToggleRoot>& IToggle::root() {
    if (!toggleRoot) toggleRoot = GetRoot(&GetTransform());
    // With no group above, one is made on the parent, so that siblings which look later find the
    // same one. A toggle without a parent carries the group itself.
    if (!toggleRoot) {
        const Ref<engine::Transform> parent = GetTransform().Parent();
        toggleRoot = (parent ? parent->Owner() : Owner()).AddComponent<ToggleRoot>();
    }
    return toggleRoot;
}

void IToggle::Init() {
    if (init) return;
    init = true;
    if (!CheckObj) {
        Ref<engine::Transform> child = GetTransform().Find("Selected");
        if (!child) child = GetTransform().Find("selected");
        if (child) CheckObj = &child->Owner();
    }
    // Among tabs the lowest sibling index wins, whatever the order of creation. If index 2 starts
    // first it selects itself; index 0 then takes over and deselects it; index 1 stays off, since
    // 1 is not below 0. OnValueChanged is not told of any of this.
    if (IsSingle()) {
        const Ref<ToggleRoot>& group = root();
        const Ref<IToggle> last = group->lastSelectToggle;
        const bool first = !last || (last != Ref<IToggle>(this) &&
                                     GetTransform().SiblingIndex() < last->GetTransform().SiblingIndex());
        if (!group->defaultNoSelected && first) {
            SetSelected(true);
            if (last) {
                last->SetSelected(false);
                last->UpdateObjectVisible();
            }
            group->lastSelectToggle = this;
        } else {
            SetSelected(false);
        }
    }
    UpdateObjectVisible();
    const Ref<IButton>& own = button();
    own->clickCallBack.Clear();
    own->clickCallBack.Add({this, &IToggle::OnClick});
}

void IToggle::SetSelectState(bool state) {
    Init();
    if (selected == state) return;
    if (!Enabled()) {
        SetSelected(false);
        UpdateObjectVisible();
        return;
    }
    if (IsSingle()) {
        const Ref<ToggleRoot> group = root();
        // The toggle is selected here, because equal states returned above. With no remembered tab
        // in a group that needs one, switching it off is refused without a notice.
        if (!group->defaultNoSelected && !group->lastSelectToggle && !state) {
            SetSelected(true);
            return;
        }
        // Walks a copy, since the callbacks below may add or remove toggles of the group.
        for (const Ref<IToggle>& other : std::vector(group->togs)) {
            if (!other || other == Ref<IToggle>(this) || !other->selected) continue;
            other->SetSelected(false);
            other->UpdateObjectVisible();
            // The notices of a switch come in a row: an error of one is logged, and the switch still completes.
            engine::Log::Guarded([&] { other->OnValueChanged(&other->Owner(), false); });
        }
        if (state) group->lastSelectToggle = this;
    }
    SetSelected(state);
    UpdateObjectVisible();
    OnValueChanged(&Owner(), state);
}

void IToggle::SetSelected(bool value) {
    if (value != selected) selected = value;
    // A selected tab locks its button against clicks. A disabled toggle leaves the button alone,
    // and SetToggleEnabled sets the lock when it is enabled again.
    if (Enabled() && IsSingle()) button()->SetClickEnabled(!selected);
}

void IToggle::SetToggleEnabled(bool value) {
    if (value == Enabled()) return;
    SetEnabled(value);
    button()->SetButtonEnabled(value);
    if (value && IsSingle()) button()->SetClickEnabled(!selected);
}

void IToggle::UpdateObjectVisible() {
    if (CheckObj) CheckObj->SetActive(selected);
    if (NotCheckObj) NotCheckObj->SetActive(!selected);
}

void IToggle::OnClick(Ref<SceneObject> obj) {
    onClick(obj);
    // onClick has already been told, so it hears clicks that change nothing. onSelected comes
    // after the veto but before the state changes, so its listeners still read the old state.
    if (IsSingle() && selected) return;
    if (canSelect && !canSelect(obj)) return;
    onSelected(obj);
    SetSelectState(!selected);
}

void IToggle::OnCreate() {
    root()->AddToggle(this);
    Init();
}

void IToggle::OnEnable() {
    // Tests the field and not root(), so that enabling makes no group. A tab enabled after another
    // was chosen gives way silently.
    if (!IsSingle() || !toggleRoot) return;
    const Ref<IToggle>& last = toggleRoot->lastSelectToggle;
    if (last && last != Ref<IToggle>(this)) {
        SetSelected(false);
        UpdateObjectVisible();
    }
}

void IToggle::OnDestroy() {
    ClearCallbacks();
    if (toggleRoot) toggleRoot->RemoveToggle(this);
}

void IToggle::ClearCallbacks() {
    canSelect = nullptr;
    onClick.Clear();
    onSelected.Clear();
    OnValueChanged.Clear();
}

void ToggleRoot::Describe(engine::Fields<ToggleRoot>& fields) {
    fields.Add("defaultNoSelected", &ToggleRoot::defaultNoSelected);
}

void ToggleRoot::AddToggle(const Ref<IToggle>& toggle) {
    if (std::find(togs.begin(), togs.end(), toggle) == togs.end()) togs.push_back(toggle);
}

void ToggleRoot::RemoveToggle(const Ref<IToggle>& toggle) {
    std::erase(togs, toggle);
    // Forgetting the removed tab lets the next toggle that runs Init count as the first.
    if (lastSelectToggle == toggle) lastSelectToggle = nullptr;
}

void ToggleRoot::SetAllTogglesOff() {
    for (const Ref<IToggle>& toggle : std::vector(togs)) {
        if (toggle) toggle->SetIsOn(false);
    }
}

void ToggleRoot::SetAllTogIsEnable(bool value) {
    for (const Ref<IToggle>& toggle : std::vector(togs)) {
        if (toggle) toggle->SetToggleEnabled(value);
    }
}
