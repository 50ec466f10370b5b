#pragma once

#include "engine/render/effects/facing_renderer.h"

namespace engine {

class ParticleSystem;

/// Draws the particles of the system on its object as squares, oldest first. They grow with the object's scale.
class ParticleRenderer final : public FacingRenderer {
public:
    Bounds WorldBounds() const override;

private:
    void Build(const View& view, MeshData& data) override;

    /// Calls `visit` with the place, half the size and the colour of each particle.
    template <class Visit>
    void ForEachParticle(Visit visit) const;

    mutable Ref<ParticleSystem> system;
};

}  // namespace engine
