#pragma once

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

class Material;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct Fog {
    static void Describe(Fields<Fog>& fields);

    bool enabled = false;
    FogMode mode = FogMode::Linear;
    Color color = Color::gray;
    /// The distances between which linear fog thickens.
    float start = 0;
    float end = 300;
    /// For the other modes.
    float density = 0.01f;
};

/// What surrounds everything that the cameras draw.
struct Environment {
    static void Describe(Fields<Environment>& fields);

    /// The one in force, which may be changed at any time.
    static Environment& Current();

    Fog fog;
    Color ambientLight{0.2f, 0.2f, 0.2f};
    Ref<Material> skyBox;
};

/// Puts a scene's environment in force while it is enabled.
class SceneEnvironment final : public Behaviour {
public:
    static void Describe(Fields<SceneEnvironment>& fields);

private:
    void OnEnable() override;
    void OnDisable() override;

    Environment environment;
};

}  // namespace engine
