#pragma once

#include "ui/guide/guide_pointer.h"

/// A hint that points at a UI object: a ring and a swinging arrow, which keep the places that the panel gives them,
/// and presses, releases and clicks that begin on the target handed to it. It neither dims nor cuts out.
class TipsGuideMask : public GuidePointer {
public:
    static void Describe(engine::Fields<TipsGuideMask>& fields);

    const engine::Ref<engine::RectTransform>& curTarget() const { return target; }

    /// An object without a rectangle counts as none.
    void SetTarget(const engine::Ref<engine::SceneObject>& obj, int arrowDir);
    void HideGuide();
    /// Sizes the ring, at most twice ringMinRadius across, or hides it; without a ring it logs an error.
    void UpdateRingRect(bool _isActive);
    /// 1 above, 2 below, 3 left, 4 right, 5 above left, 6 below left, 7 above right, 8 below right; any other puts
    /// the arrow at its parent's origin unturned. Without a target the arrow is hidden and its tween left running.
    void SetArrowDirection(int direction);

private:
    void OnDestroy() override { clickCallBack = {}; }

    /// The ring's diameter: at most twice ringMinRadius.
    float RingSize() const { return std::min(TargetExtent(), 2 * ringMinRadius); }
};
