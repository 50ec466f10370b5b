/*
 * Turns each live particle into a quad that faces the camera. `ForEachParticle` works out place,
 * size and colour for both the bounds and the mesh, so that the two agree.
 */
#include "engine/render/effects/particle_renderer.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/render/effects/particle_system.h"

namespace engine {

MIREL_REGISTER(ParticleRenderer);

template <class Visit>
void ParticleRenderer::ForEachParticle(Visit visit) const {
    if (!system) system = GetComponent<ParticleSystem>();
    ParticleSystem* source = system.Get();
    if (!source || source->Particles().empty()) return;

    // World-space particles are stored where they are drawn and need no matrix, though their size
    // still follows the object's scale.
    const Matrix4 toWorld = source->SimulationSpace() == Space::World ? Matrix4() : GetTransform().LocalToWorld();
    const Vector3 scales = GetTransform().LossyScale();
    const float scale = std::max(std::abs(scales.x), std::abs(scales.y));
    const float endSize = source->endSize.value_or(source->startSize);
    const Color endColor = source->endColor.value_or(source->startColor);
    for (const Particle& particle : source->Particles()) {
        // Runs from 0 at birth to 1 at death: with 1.5 of 2 seconds left it is 0.25, and sizes
        // from 1 to 3 then give 1.5.
        const float age = InverseLerp(particle.startLifetime, 0, particle.remainingLifetime);
        visit(toWorld.MultiplyPoint(particle.position), std::abs(Lerp(source->startSize, endSize, age)) * scale / 2,
              Lerp(source->startColor, endColor, age));
    }
}

Bounds ParticleRenderer::WorldBounds() const {
    std::optional<Bounds> bounds;
    ForEachParticle([&](Vector3 position, float half, Color) {
        // A corner lies half the side times the root of 2 from the middle, and the square may face
        // any way.
        const Bounds own{position, Vector3::one * (half * std::sqrt(2.f))};
        bounds ? bounds->Encapsulate(own) : void(bounds = own);
    });
    return bounds.value_or(Bounds{GetTransform().Position(), {}});
}

void ParticleRenderer::Build(const View& view, MeshData& data) {
    ForEachParticle([&](Vector3 position, float half, Color color) {
        AddPair(data, position - view.right * half, view.up * half, 0, color, false);
        AddPair(data, position + view.right * half, view.up * half, 1, color, true);
    });
}

}  // namespace engine
