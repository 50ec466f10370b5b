#include "engine/canvas/events/event_system.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "engine/canvas/events/dispatch.h"
#include "engine/canvas/events/graphic_ray_caster.h"
#include "engine/canvas/events/pointer.h"
#include "engine/core/frame.h"
#include "engine/device/input.h"

namespace engine::EventSystem {
namespace {

/// A finger stays for the frame in which it lifts, so that the updates can still ask about it.
std::map<int, Pointer> fingers;
Pointer mouseButtons[] = {{PointerEvent::kMouseId, PointerButton::Primary, {}},
                          {PointerEvent::kMouseId - 1, PointerButton::Secondary, {}},
                          {PointerEvent::kMouseId - 2, PointerButton::Middle, {}}};
bool mouseOverUI = false;

Ref<SceneObject> selected;
bool selecting = false;

bool IsAbove(const RaycastHit& a, const RaycastHit& b) {
    const auto key = [](const RaycastHit& hit) {
        return std::tuple(hit.cameraDepth, hit.sortingLayerRank, hit.sortingOrder, -hit.distance, hit.canvasIndex,
                          hit.graphicIndex);
    };
    return key(a) > key(b);
}

void Cast(const PointerEvent& event, std::vector<RaycastHit>& hits) {
    // A caster or filter may switch casters, so the list is asked anew each time.
    for (std::size_t i = 0; i < GraphicRayCaster::All().size(); ++i) {
        Log::Guarded([&] { GraphicRayCaster::All()[i]->Raycast(event, hits); });
    }
}

RaycastHit TopHit(const PointerEvent& event) {
    // Kept, because a resting mouse casts in every frame.
    static std::vector<RaycastHit> hits;
    hits.clear();
    Cast(event, hits);
    return hits.empty() ? RaycastHit{} : *std::min_element(hits.begin(), hits.end(), &IsAbove);
}

void ForgetLiftedFingers() {
    std::erase_if(fingers, [](const auto& entry) { return !entry.second.IsPressed(); });
}

void ProcessTouch(const Touch& touch) {
    Pointer& finger =
        fingers.try_emplace(touch.fingerId, touch.fingerId, PointerButton::Primary, touch.position).first->second;
    finger.MoveTo(touch.position);
    finger.Data().currentHit = TopHit(finger.Data());
    const Ref<SceneObject> hit = finger.Data().currentHit.object;
    // The first finger also stands for the mouse.
    if (&touch == &Input::Touches().front()) mouseOverUI = hit != nullptr;

    switch (touch.phase) {
        case TouchPhase::Began:
            finger.Hover(hit);
            finger.Press();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            finger.Hover(hit);
            finger.Drag();
            break;
        case TouchPhase::Ended:
            finger.Release();
            finger.Hover(nullptr);
            break;
        case TouchPhase::Canceled:
            finger.Cancel();
            finger.Hover(nullptr);
            break;
    }
}

void ProcessMouse() {
    Pointer& primary = mouseButtons[0];
    for (Pointer& button : mouseButtons) button.MoveTo(Input::MousePosition());
    const RaycastHit hit = TopHit(primary.Data());
    for (Pointer& button : mouseButtons) button.Data().currentHit = hit;
    mouseOverUI = hit.object != nullptr;

    // After a touch the position stays behind, but nothing hovers there.
    primary.Hover(Input::TouchSupported() ? nullptr : hit.object);
    for (int index = 0; index < Input::mouseButtonCount; ++index) {
        Pointer& button = mouseButtons[index];
        if (Input::GetMouseButtonDown(index)) {
            button.Press();
        } else if (Input::GetMouseButton(index)) {
            button.Drag();
        } else {
            button.Release();
        }
    }
    primary.Scroll(Input::MouseWheel());
}

void Process() {
    UIEvent update;
    Dispatch::Send(selected, &UpdateSelectedHandler::OnUpdateSelected, update);

    ForgetLiftedFingers();
    for (const Touch& touch : Input::Touches()) ProcessTouch(touch);
    // A finger presses the mouse's button too, which must not count twice.
    if (Input::Touches().empty()) ProcessMouse();
}

const Frame::System processPointers{Frame::Phase::Pointer, &Process};

}  // namespace

std::vector<RaycastHit> RaycastAll(const PointerEvent& event) {
    std::vector<RaycastHit> hits;
    Cast(event, hits);
    std::stable_sort(hits.begin(), hits.end(), &IsAbove);
    return hits;
}

bool IsPointerOverUI(int pointerId) {
    if (pointerId < 0) return mouseOverUI;
    const auto finger = fingers.find(pointerId);
    // The hit counts even if a handler has destroyed it since: that press was not meant for the world.
    return finger != fingers.end() && finger->second.Data().currentHit.object.Id() != 0;
}

Ref<SceneObject> Selected() {
    return selected.Get();
}

void SetSelected(const Ref<SceneObject>& object) {
    UIEvent cause;
    SetSelected(object, cause);
}

void SetSelected(const Ref<SceneObject>& object, UIEvent& cause) {
    if (object.Get() == selected.Get()) return;
    if (selecting) return Log::Error("The selection cannot change from within a select or deselect handler");

    const Ref<SceneObject> next = object;
    selecting = true;
    Dispatch::Send(selected, &DeselectHandler::OnDeselect, cause);
    selected = next;
    Dispatch::Send(selected, &SelectHandler::OnSelect, cause);
    selecting = false;
}

bool IsSelecting() {
    return selecting;
}

}  // namespace engine::EventSystem
