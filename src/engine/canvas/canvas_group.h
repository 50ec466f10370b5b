#pragma once

#include "engine/canvas/events/raycast_filter.h"
#include "engine/core/behaviour.h"

namespace engine {

/// Fades everything on and below its object, and can let pointers through it. Nested groups multiply.
class CanvasGroup final : public Behaviour, public RaycastFilter {
public:
    static void Describe(Fields<CanvasGroup>& fields);

    /// Whether every enabled group on and above the transform is interactable.
    static bool AllowsInteraction(const Transform& transform);

    float Alpha() const { return alpha; }
    /// Clamps; NaN counts as 0.
    void SetAlpha(float value) { alpha = value > 0 ? Clamp01(value) : 0; }
    bool BlocksRaycasts() const { return blocksRaycasts; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }
    /// Whether the stock controls below it answer; they are hit either way.
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }

    bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) override { return blocksRaycasts; }

private:
    void OnEnable() override;
    void OnDisable() override;

    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
};

}  // namespace engine
