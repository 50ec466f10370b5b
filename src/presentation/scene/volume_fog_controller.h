#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {
class Camera;
class Material;
}  // namespace engine

/// Turns the sphere it sits on into a volume of fog: its fog shader tints what the scene depth puts inside the sphere.
/// The object is scaled to the sphere's diameter; its mesh comes from its template.
class VolumeFogController : public engine::Behaviour {
public:
    static void Describe(engine::Fields<VolumeFogController>& fields);

    static constexpr const char* kShaderName = "FOG/volume_fog";
    static constexpr const char* kColorName = "_FogColor";
    /// The sphere in world space: centre and radius.
    static constexpr const char* kParamName = "FogParam";

    /// Changes of these two show from the next frame on.
    float radius = 30;
    engine::Color fogColor = engine::Color::white;

    /// Made at creation; the renderer's shared material.
    engine::Ref<engine::Material> fogMat;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

    void AfterDrawn(engine::Camera& camera);
};
