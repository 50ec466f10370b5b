/*
 * Fits cameras and UI rectangles to the screen's safe area. Each instance applies it once at start
 * on every platform; later changes are polled only on mobile platforms and passed to all instances
 * of the class.
 */
#include "presentation/fitting/safe_area_fit.h"

#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"

void SafeAreaScreenState::Record() {
    lastOrientation = engine::Phone::Current().Orientation();
    lastResolution = engine::Screen::Size();
    lastSafeArea = engine::Screen::SafeArea();
}

bool SafeAreaScreenState::Changed() const {
    return engine::Screen::SafeArea() != lastSafeArea || engine::Phone::Current().Orientation() != lastOrientation;
}

template <class Derived>
void SafeAreaFit<Derived>::OnUpdate() {
    // One instance polls for the whole class. When it is destroyed it leaves the list, and the
    // next in line takes over.
    if (instances.empty() || instances.front() != static_cast<Derived*>(this)) return;
    if (!engine::Application::IsMobilePlatform()) return;
    if (screen.Changed()) SafeAreaChanged();
}

// OnUpdate is defined in this source file, so every fitter class needs its explicit instantiation
// here to link.
template class SafeAreaFit<SafeAreaCameraFit>;
template class SafeAreaFit<SafeAreaRectTransformFit>;

void SafeAreaCameraFit::TakeTarget() {
    camera = Owner().GetComponent<engine::Camera>();
}

void SafeAreaCameraFit::ApplySafeArea() {
    if (!camera) return;
    camera->SetPixelArea(engine::Screen::SafeArea());
}

void SafeAreaRectTransformFit::TakeTarget() {
    safeAreaTransform = engine::Ref<engine::RectTransform>(engine::RectTransform::Of(Owner()));
}

void SafeAreaRectTransformFit::ApplySafeArea() {
    if (!safeAreaTransform) return;
    const engine::Rect area = engine::Screen::SafeArea();
    const engine::Vector2 size = engine::Screen::Size();
    // An area from y 100 to 1900 on a screen 2000 high gives anchors at 0.05 and 0.95.
    safeAreaTransform->SetAnchors({area.x / size.x, area.y / size.y}, {area.XMax() / size.x, area.YMax() / size.y});
}

MIREL_REGISTER(SafeAreaCameraFit);
MIREL_REGISTER(SafeAreaRectTransformFit);
