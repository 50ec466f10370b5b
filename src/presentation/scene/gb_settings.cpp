/*
 * Holds the settings of a placing brush and draws a debug sphere for it, next to a small test
 * component that logs. `Describe` binds each setting to a text name. `OnUpdate` reads the values
 * afresh each frame it draws, so a changed position, size or mode shows at the next one.
 */
#include "presentation/scene/gb_settings.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/device/settings.h"
#include "engine/render/debug_draw.h"

MIREL_REGISTER(GBSettings);
MIREL_REGISTER(ShockWaveTest);

void GBSettings::Describe(engine::Fields<GBSettings>& fields) {
    // The text names equal the member names except for `delete`, a C++ keyword, whose member
    // carries a trailing underscore.
    fields.Add("brushSize", &GBSettings::brushSize)
        .Add("fireFromCamera", &GBSettings::fireFromCamera)
        .Add("minScale", &GBSettings::minScale)
        .Add("maxScale", &GBSettings::maxScale)
        .Add("spacing", &GBSettings::spacing)
        .Add("preventOverlap", &GBSettings::preventOverlap)
        .Add("yOffset", &GBSettings::yOffset)
        .Add("alignToNormal", &GBSettings::alignToNormal)
        .Add("randomRotX", &GBSettings::randomRotX)
        .Add("randomRotY", &GBSettings::randomRotY)
        .Add("randomRotZ", &GBSettings::randomRotZ)
        .Add("brushActive", &GBSettings::brushActive)
        .Add("randomRotation", &GBSettings::randomRotation)
        .Add("delete", &GBSettings::delete_)
        .Add("raycastMode", &GBSettings::raycastMode)
        .Add("parentObject", &GBSettings::parentObject)
        .Add("minBrushSize", &GBSettings::minBrushSize)
        .Add("maxBrushSize", &GBSettings::maxBrushSize)
        .Add("minMinScale", &GBSettings::minMinScale)
        .Add("maxMinScale", &GBSettings::maxMinScale)
        .Add("minMaxScale", &GBSettings::minMaxScale)
        .Add("maxMaxScale", &GBSettings::maxMaxScale)
        .Add("minYOffset", &GBSettings::minYOffset)
        .Add("maxYOffset", &GBSettings::maxYOffset)
        .Add("minSpacing", &GBSettings::minSpacing)
        .Add("maxSpacing", &GBSettings::maxSpacing)
        .Add("gizmoPos", &GBSettings::gizmoPos)
        .Add("gizmoActive", &GBSettings::gizmoActive)
        .Add("activeGeometry", &GBSettings::activeGeometry)
        .Add("activeGeometryPaths", &GBSettings::activeGeometryPaths);
}

void GBSettings::OnUpdate() {
    // Read once, at the first update of any such component, and shared by all of them; a later
    // change of the setting is not noticed while the program runs.
    static const bool editor = engine::Settings::GetBool("editor");
    if (!editor || !gizmoActive) return;
    // Only the cone mode shows the brush's extent, so `brushSize` 10 draws a sphere of 10; the
    // other mode marks the spot with a fixed 0.3.
    if (raycastMode == RaycastMode::coneCast) {
        engine::DebugDraw::Sphere(gizmoPos, brushSize, delete_ ? engine::Color::red : engine::Color::green);
    } else {
        engine::DebugDraw::Sphere(gizmoPos, 0.3f, delete_ ? engine::Color::red : engine::Color::cyan);
    }
}

void ShockWaveTest::OnCreate() {
    engine::Log::Message("1111111");
}

void ShockWaveTest::OnStart() {
    engine::Log::Message("22222");
}
