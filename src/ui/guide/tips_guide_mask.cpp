/*
 * Sizes the ring and aims the arrow for a target, while press handling and the tween come from the
 * base class. SetTarget stores the target first, because ring and arrow both read it and are
 * hidden without one. The ring is only resized, not moved to the target.
 */
#include "ui/guide/tips_guide_mask.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

MIREL_REGISTER(TipsGuideMask);

namespace {

/// The diagonals are numbered otherwise than the tutorial mask's, and the arrow also turns about y.
const GuidePointer::ArrowPose kArrowPoses[] = {
    {{0, 0}, {}, {}, {0, 0}},        // at the origin, unturned
    {{0, 1}, 0, 90, {0, 1}},         // 1 above
    {{0, -1}, 0, -90, {0, -1}},      // 2 below
    {{-1, 0}, 180, 0, {-1, 0}},      // 3 left
    {{1, 0}, 0, 0, {1, 0}},          // 4 right
    {{-1, 1}, 180, 45, {-1, 1}},     // 5 above left
    {{-1, -1}, 180, -45, {-1, -1}},  // 6 below left
    {{1, 1}, 0, 45, {1, 1}},         // 7 above right
    {{1, -1}, 0, -45, {1, -1}},      // 8 below right
};

constexpr float kTravel = 15;
constexpr float kTravelSeconds = 1;

}  // namespace

void TipsGuideMask::Describe(engine::Fields<TipsGuideMask>& fields) {
    fields.Add("arrowObj", &TipsGuideMask::arrowObj)
        .Add("ringObj", &TipsGuideMask::ringObj)
        .Add("ringMinRadius", &TipsGuideMask::ringMinRadius);
}

void TipsGuideMask::SetTarget(const engine::Ref<engine::SceneObject>& obj, int arrowDir) {
    target = obj ? engine::RectTransform::Of(*obj) : nullptr;
    UpdateRingRect(target != nullptr);
    SetArrowDirection(arrowDir);
}

void TipsGuideMask::HideGuide() {
    Show(arrowObj, false);
    Show(ringObj, false);
}

void TipsGuideMask::UpdateRingRect(bool _isActive) {
    // SetTarget goes on to the arrow after this, so a hint without a ring can still point.
    if (!ringObj) return engine::Log::Error("目标对象为null");
    if (!_isActive || !target) return Show(ringObj, false);
    Show(ringObj, true);
    const float size = RingSize();
    ringObj->SetSizeOnAxis(0, size);
    ringObj->SetSizeOnAxis(1, size);
}

void TipsGuideMask::SetArrowDirection(int direction) {
    if (!arrowObj) return;
    if (!target) return Show(arrowObj, false);
    // The table has nine entries, so 1 to 8 pass; -1 or 9 falls back to entry 0.
    const bool listed = direction > 0 && direction < static_cast<int>(std::size(kArrowPoses));
    // The reach is the ring's whole diameter: a 100 by 60 target averages 80, a ringMinRadius of
    // 30 caps that at 60, and direction 5 puts the arrow at (-60, 60).
    SwingArrow(kArrowPoses[listed ? direction : 0], {}, RingSize(), kTravel, kTravelSeconds);
}
