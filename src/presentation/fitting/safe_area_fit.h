#pragma once

#include <algorithm>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/device/phone.h"
#include "engine/math/shapes.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

/// What a safe-area fitter last saw of the screen. Each fitter class keeps its own.
struct SafeAreaScreenState {
    bool screenChangeVarsInitialized = false;
    engine::ScreenOrientation lastOrientation = engine::ScreenOrientation::Portrait;
    engine::Vector2 lastResolution;
    engine::Rect lastSafeArea;

    /// Takes the current orientation, screen size and safe area.
    void Record();
    /// Whether the safe area or the orientation moved since the last record; a new resolution alone does not count.
    bool Changed() const;
};

/// Keeps something on its object inside the screen's safe area, the part that no notch or rounded corner covers.
/// The first living instance of a class watches the screen on phones and refits every instance of its class when the
/// safe area or the orientation changes. `Derived` says what the fitted thing is and how it is fitted.
template <class Derived>
class SafeAreaFit : public engine::Behaviour {
public:
    /// Every living instance, in order of creation.
    static inline std::vector<Derived*> instances;
    static inline SafeAreaScreenState screen;

    /// Records the screen and refits every instance, in list order.
    static void SafeAreaChanged() {
        screen.Record();
        for (Derived* instance : std::vector<Derived*>(instances)) instance->ApplySafeArea();
    }

private:
    void OnCreate() override {
        Derived* self = static_cast<Derived*>(this);
        if (std::find(instances.begin(), instances.end(), self) == instances.end()) instances.push_back(self);
        self->TakeTarget();
        if (!screen.screenChangeVarsInitialized) {
            screen.Record();
            screen.screenChangeVarsInitialized = true;
        }
    }
    void OnStart() override { static_cast<Derived*>(this)->ApplySafeArea(); }
    void OnUpdate() override;
    void OnDestroy() override { std::erase(instances, static_cast<Derived*>(this)); }
};

/// Limits the camera on its object to the safe area.
class SafeAreaCameraFit : public SafeAreaFit<SafeAreaCameraFit> {
public:
    engine::Ref<engine::Camera> camera;

    /// Sets the camera's pixel area to the safe area; nothing without a camera.
    void ApplySafeArea();

private:
    friend class SafeAreaFit<SafeAreaCameraFit>;
    void TakeTarget();
};

/// Limits the UI rectangle of its object to the safe area, through its anchors.
class SafeAreaRectTransformFit : public SafeAreaFit<SafeAreaRectTransformFit> {
public:
    engine::Ref<engine::RectTransform> safeAreaTransform;

    /// Anchors the rectangle to the safe area's corners as parts of the screen; nothing without a rectangle.
    void ApplySafeArea();

private:
    friend class SafeAreaFit<SafeAreaRectTransformFit>;
    void TakeTarget();
};
