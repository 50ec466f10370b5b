#include "ui/input/ui_drag.h"

#include <stdexcept>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::Ref;
using engine::SceneObject;

MIREL_REGISTER(UIDrag);
MIREL_REGISTER(UIDrop);

Ref<UIDrag> UIDrag::Get(const Ref<SceneObject>& object, const std::string& sign) {
    if (!object) throw std::invalid_argument("UIDrag.Get: the scene object for the UIDrag is null");
    const Ref<UIDrag> drag = object->GetOrAddComponent<UIDrag>();
    drag->sign = sign;
    return drag;
}

void UIDrag::OnCreate() {
    rectTrans = engine::RectTransform::Of(Owner());
    canvasGroup = Owner().GetOrAddComponent<engine::CanvasGroup>();
}

void UIDrag::OnBeginDrag(engine::PointerEvent&) {
    if (!Enabled()) return;
    draging = true;
    // The drop targets under the object must be hit.
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(false);
    originPos = GetTransform().Position();
    onBeginDrag(&Owner());
}

void UIDrag::OnDrag(engine::PointerEvent& event) {
    if (!Enabled()) return;
    draging = true;
    if (!rectTrans) return;
    if (const auto point = rectTrans->ScreenToWorld(event.position, event.PressCamera())) {
        GetTransform().SetPosition(*point);
    }
}

void UIDrag::OnEndDrag(engine::PointerEvent&) {
    if (Enabled()) EndDrag();
}

void UIDrag::EndDrag() {
    if (!draging) return;
    draging = false;
    if (canvasGroup) canvasGroup->SetBlocksRaycasts(true);
    GetTransform().SetPosition(originPos);
    onEndDrag(&Owner());
}

void UIDrag::OnDestroy() {
    onBeginDrag = nullptr;
    onEndDrag = nullptr;
}

Ref<UIDrop> UIDrop::Get(const Ref<SceneObject>& object, const std::string& sign) {
    if (!object) throw std::invalid_argument("UIDrop.Get: the scene object for the UIDrop is null");
    const Ref<UIDrop> drop = object->GetOrAddComponent<UIDrop>();
    drop->sign = sign;
    return drop;
}

void UIDrop::OnDrop(engine::PointerEvent& event) {
    if (!Enabled()) return;
    const Ref<SceneObject> dragged = event.dragTarget;
    const Ref<UIDrag> drag = dragged ? dragged->GetComponent<UIDrag>() : nullptr;
    // A drag that ended when its component was switched off drops nothing.
    if (!drag || drag->sign != sign || !drag->draging) return;
    // The drop and the dragged object's end come in a row: an error of the drop is logged, and the object goes back.
    engine::Log::Guarded([&] { onDrop(&Owner(), dragged); });
    // A callback that hid the object stops its end-drag event; the object still goes back now.
    if (drag && !drag->IsActiveAndEnabled()) drag->EndDrag();
}
