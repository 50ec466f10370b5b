#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"

namespace engine {

struct Particle {
    /// In the system's simulation space, as is the velocity.
    Vector3 position;
    Vector3 velocity;
    float remainingLifetime = 0;
    float startLifetime = 0;
};

/// Emits and moves particles, after the clips and before the late updates; a ParticleRenderer beside it draws them.
/// It starts afresh whenever it is activated or enabled.
class ParticleSystem : public Behaviour {
public:
    struct Burst {
        static void Describe(Fields<Burst>& fields);

        /// Seconds into the duration.
        float time = 0;
        int count = 0;
    };

    static void Describe(Fields<ParticleSystem>& fields);

    /// Removes the live particles; emission goes on.
    void Clear() { particles.clear(); }

    /// The live particles, which may be changed in place. Valid until the system next steps or is cleared.
    std::span<Particle> Particles() { return particles; }
    /// Replaces the live particles, with no more than the maximum.
    void SetParticles(std::span<const Particle> value);

    /// In world space, particles stay behind when the object moves. Changing it leaves the live ones where they are.
    Space SimulationSpace() const { return worldSpace ? Space::World : Space::Self; }
    void SetSimulationSpace(Space space);

    /// Seconds of emission, or of one round of it.
    float duration = 1;
    bool loop = true;
    /// Game seconds before emission begins; the playback speed does not shorten them.
    float startDelay = 0;
    float playbackSpeed = 1;
    int maxParticles = 1000;

    /// Particles a second.
    float rate = 10;
    std::vector<Burst> bursts;
    /// Particles start within this distance of the object, and fly off within `spread` degrees of its up direction.
    float radius = 0;
    float spread = 180;
    float startSpeed = 1;
    float startLifetime = 1;
    /// Downward in the world, in units a second squared.
    float gravity = 0;

    // Size and colour change evenly over a particle's life; without an end value they stay.
    float startSize = 1;
    std::optional<float> endSize;
    Color startColor = Color::white;
    std::optional<Color> endColor;

private:
    void OnEnable() override;
    void OnDisable() override;

    static void AdvanceAll();
    void Advance(float seconds);
    void Move(float seconds);
    /// How many particles are due from the start of emission until this time.
    double EmittedBy(double time) const;
    void Emit(int count);
    size_t Capacity() const;

    bool worldSpace = false;
    std::vector<Particle> particles;
    float waited = 0;
    double emissionTime = 0;
};

}  // namespace engine
