/*
 * Keeps the carousel as one angle, that of item 0, from which the place, size and drawing order of
 * the items follow. Creation fixes the spacing and puts item 0 at the front. After that SetIndex
 * either rewrites the angle at once or adds to a remaining turn, which OnUpdate uses up frame by
 * frame with a new layout each time. Drags just sum a sideways distance and end in the same smooth
 * step.
 */
#include "ui/widgets/lists/rotate_3d_menu.h"

#include <algorithm>
#include <cmath>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "ui/ui_depth.h"

MIREL_REGISTER(Rotate3DMenu);

using namespace engine;

namespace {

constexpr float kTurn = 2 * kPi;
/// Smooth steps closer together than this are ignored.
constexpr double kMinStepGap = 0.2;
/// Steps closer together than this turn in kFastStep seconds, others in kSlowStep.
constexpr double kQuickSuccession = 0.5;
constexpr float kFastStep = 0.2f;
constexpr float kSlowStep = 0.5f;

}  // namespace

void Rotate3DMenu::Describe(Fields<Rotate3DMenu>& fields) {
    fields.Add("rectTransList", &Rotate3DMenu::rectTransList)
        .Add("updateDepthOrder", &Rotate3DMenu::updateDepthOrder)
        .Add("depthOrderFactor", &Rotate3DMenu::depthOrderFactor)
        .Add("radiusX", &Rotate3DMenu::radiusX)
        .Add("radiusY", &Rotate3DMenu::radiusY)
        .Add("minScale", &Rotate3DMenu::minScale)
        .Add("maxScale", &Rotate3DMenu::maxScale)
        .Add("originalRotation", &Rotate3DMenu::originalRotation);
}

// The layout run by SetIndex looks up the depth components and needs the spacing, so both come
// first. The sort list and the spacing are taken once here and do not follow later changes to
// rectTransList.
void Rotate3DMenu::OnCreate() {
    if (updateDepthOrder) {
        for (const auto& item : rectTransList) {
            if (item) item->Owner().GetOrAddComponent<UIDepthOrder>();
        }
    }
    rectTransSortList = rectTransList;
    rectDeltaAngle = rectTransList.empty() ? 0 : kTurn / static_cast<float>(rectTransList.size());
    SetIndex(0, false);
}

// Wraps once, which is enough for an angle less than a full turn out of range.
float Rotate3DMenu::Normalised(float angle) {
    if (angle > kTurn) angle -= kTurn;
    if (angle < 0) angle += kTurn;
    return angle;
}

void Rotate3DMenu::SetIndex(int index, bool smooth) {
    const int count = RectTransformCnt();
    if (count == 0) return;
    index = std::clamp(index, -1, count);

    if (smooth) {
        const double now = Time::Real();
        if (now - lastSmoothTime < kMinStepGap) return;
        const int steps = index - curIndex;
        // Forward turns the angle down.
        const float step = steps > 0 ? -rectDeltaAngle : rectDeltaAngle;
        // Adds to what is left of a running turn, so that steps made in quick succession still end
        // with an item exactly at the front.
        angleOffset += -rectDeltaAngle * static_cast<float>(steps);
        const bool quick = now - lastSmoothTime < kQuickSuccession;
        // The speed is that of one step, so a turn over three items lasts three times as long.
        // With five items a step is 72 degrees: 360 degrees a second when quick, 144 otherwise.
        speedAngle = step / (quick ? kFastStep : kSlowStep);
        lastSmoothTime = now;
    } else {
        const float half = count % 2 == 1 ? rectDeltaAngle / 2 : 0;
        // Puts the item at pi. With five items and index 1: 36 + 72 * (2 - 1) = 108 degrees for
        // item 0, so item 1 stands at 180. An even count needs no half step, since count / 2 steps
        // already make pi.
        rotateAngle = Normalised(half + rectDeltaAngle * static_cast<float>(count / 2 - index));
        // A turn that was running would carry the item away from the front.
        angleOffset = 0;
        SetPosiztionAndScale();
    }
    // Changes at once, so CurObj names the target while the turn is still running.
    curIndex = index < 0 ? count - 1 : index >= count ? 0 : index;
}

void Rotate3DMenu::OnUpdate() {
    if (angleOffset == 0) return;
    const float turn = std::abs(speedAngle) * Time::Delta() * Sign(angleOffset);
    // The last frame turns by just the remainder; a full step would overshoot the front.
    if (std::abs(angleOffset) <= std::abs(turn)) {
        rotateAngle += angleOffset;
        angleOffset = 0;
    } else {
        rotateAngle += turn;
        angleOffset -= turn;
    }
    rotateAngle = Normalised(rotateAngle);
    SetPosiztionAndScale();
}

void Rotate3DMenu::SetPosiztionAndScale() {
    if (rectTransList.empty()) return;
    const float cosTilt = std::cos(originalRotation);
    const float sinTilt = std::sin(originalRotation);
    for (std::size_t i = 0; i < rectTransList.size(); ++i) {
        RectTransform* item = rectTransList[i].Get();
        if (!item) continue;
        float angle = rotateAngle + static_cast<float>(i) * rectDeltaAngle;
        if (angle > kTurn) angle -= kTurn;
        const float u = std::sin(angle) * radiusX;
        const float v = std::cos(angle) * radiusY;
        item->SetAnchoredPosition({u * cosTilt + v * sinTilt, v * cosTilt - u * sinTilt});
        // The angular distance from the back, 0 to pi on either side. With scales 0.6 and 1, an
        // item a quarter turn from the front gets 0.8.
        const float fromBack = angle < kPi ? angle : kTurn - angle;
        const float scale = minScale + fromBack * (maxScale - minScale) / kPi;
        item->SetLocalScale({scale, scale, scale});
    }

    // Smallest first, so the front item becomes the last sibling. Being stable, the sort keeps the
    // previous order of items of equal size; dead items count as size 0.
    std::stable_sort(rectTransSortList.begin(), rectTransSortList.end(), [](const auto& x, const auto& y) {
        return (x ? x->LocalScale().x : 0) < (y ? y->LocalScale().x : 0);
    });
    for (std::size_t i = 0; i < rectTransSortList.size(); ++i) {
        if (!rectTransSortList[i]) continue;
        rectTransSortList[i]->SetAsLastSibling();
        if (!updateDepthOrder) continue;
        if (const engine::Ref<UIDepthOrder> depth = rectTransSortList[i]->Owner().GetComponent<UIDepthOrder>()) {
            depth->SetOrder(static_cast<int>(i) * depthOrderFactor);
        }
    }
}

void Rotate3DMenu::OnBeginDrag(PointerEvent&) {
    dragX = 0;
    lastX = 0;
}

void Rotate3DMenu::OnDrag(PointerEvent& event) {
    const float x = event.position.x;
    // A lastX of 0 means no sample yet, so the first event only sets the starting point.
    if (lastX != 0) dragX += x - lastX;
    lastX = x;
}

void Rotate3DMenu::OnEndDrag(PointerEvent&) {
    // Only the sign of the net movement counts: 30 to the right and 10 back still selects the next
    // item.
    if (dragX > 0) {
        SetIndex(curIndex + 1, true);
    } else if (dragX < 0) {
        SetIndex(curIndex - 1, true);
    }
}

std::string Rotate3DMenu::CurObjName() const {
    const Ref<SceneObject> current = CurObj();
    return current ? current->Name() : std::string();
}

Ref<SceneObject> Rotate3DMenu::CurObj() const {
    if (curIndex < 0 || curIndex >= RectTransformCnt() || !rectTransList[static_cast<std::size_t>(curIndex)]) {
        return nullptr;
    }
    return &rectTransList[static_cast<std::size_t>(curIndex)]->Owner();
}
