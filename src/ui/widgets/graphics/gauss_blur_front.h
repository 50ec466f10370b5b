#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Material;
}

/// Puts the image on its object on a blur material of its own, and gives it the blur's size once.
class GaussBlurFront : public engine::Behaviour {
public:
    static void Describe(engine::Fields<GaussBlurFront>& fields);

    /// Made on first use, on the shader "UI/GaussBlurFront", and given to the image. None while that shader is
    /// missing; the image then keeps its own material.
    const engine::Ref<engine::Material>& Mat();

    float size = 5;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::Material> mat;
};
