/*
 * Keeps the shown state and runs the blink: one named routine puts the shader on, feeds a rate to
 * SetBlinkColor each frame and restores the materials at the end.
 */
#include "presentation/render/renderer_ctrl.h"

#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "foundation/ex_ease.h"

namespace {

constexpr std::string_view kBlinkRoutine = "Blink_CO";

/// Climbs to 1 within the first tenth and falls back to 0 at the end.
float BlinkRate(float timer, float duration) {
    // At a tenth of the duration expo-out gives about 0.5, so x is 1; without a duration eased is
    // 1 and the rate 0.
    const float eased = exEase::ExpoOut(duration > 0 ? timer / duration : 1);
    const float x = 2 * eased;
    return x <= 1 ? x : 2 - x;
}

}  // namespace

bool RendererCtrl::Show(bool show, bool force) {
    if (!force && isShow_ == show) return false;
    isShow_ = show;
    return true;
}

void RendererCtrl::Blink(const engine::Ref<engine::Shader>& shader, engine::Color color, float duration) {
    // Two running blinks would both drive the rate.
    StopRoutine(kBlinkRoutine);
    StartRoutine(Blink_CO(BlinkParams(shader, color, duration)), kBlinkRoutine);
}

void RendererCtrl::StopBlink() {
    StopRoutine(kBlinkRoutine);
    ResetMaterials();
}

engine::Routine RendererCtrl::Blink_CO(BlinkParams params) {
    SetSkinnedMeshShader(params.shader);
    float timer = 0;
    while (timer <= params.duration) {
        SetBlinkColor(BlinkRate(timer, params.duration));
        timer += engine::Time::Delta();
        co_await engine::NextFrame{};
    }
    ResetMaterials();
}
