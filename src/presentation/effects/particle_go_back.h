#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/effects/particle_system.h"

/// Pulls the particles of a reward effect towards a point in front of the camera, faster in their last 0.3 s, and
/// has the effect destroyed after the first system's lifetime. Its systems are those on the root's direct children.
class ParticleGoBack : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> m_particleSystemArr;
    /// One buffer a system, as long as its maximum count, allocated once.
    std::vector<std::vector<engine::Particle>> m_particleArrayList;

    /// Where the particles go: the main camera plus the battle row's drop offset.
    static engine::Vector3 Target();

private:
    void OnCreate() override;
    void OnLateUpdate() override;
};

/// Destroys its object `lifetime` seconds after it starts.
class DestroyAfterTime : public engine::Behaviour {
public:
    static void Describe(engine::Fields<DestroyAfterTime>& fields);

    float lifetime = 0;

private:
    void OnStart() override;
};
