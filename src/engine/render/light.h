#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/layers.h"
#include "engine/math/color.h"

namespace engine {

/// A directional light that shines along its object's forward axis. An object gets only one: the first enabled light
/// whose mask holds its layer.
class Light final : public Behaviour {
public:
    static void Describe(Fields<Light>& fields);

    /// Null when no light reaches the layer.
    static const Light* For(int layer);

    Color color = Color::white;
    float intensity = 1;
    LayerMask cullingMask = kAllLayers;

private:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
