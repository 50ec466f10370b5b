/*
 * Looks up the path animator on its own object once at start, then lets mouse button releases
 * drive it on each update; without an animator the updates do nothing.
 */
#include "presentation/camera/simple_path_control.h"

#include "engine/animation/path_animator.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"

void SimplePathControl::Describe(engine::Fields<SimplePathControl>&) {}

void SimplePathControl::OnStart() {
    animator = Owner().GetComponent<engine::PathAnimator>();
}

void SimplePathControl::OnUpdate() {
    if (!animator) return;
    if (engine::Input::GetMouseButtonUp(0)) {
        if (animator->IsPlaying()) {
            animator->Pause();
        } else {
            animator->Play();
        }
    }
    // Works only while the path is stopped or paused: a secondary click during playback is
    // ignored.
    if (engine::Input::GetMouseButtonUp(1) && !animator->IsPlaying()) {
        animator->Seek(0);
        animator->Play();
    }
}

MIREL_REGISTER(SimplePathControl);
MIREL_REGISTER(CameraPathEvent);
