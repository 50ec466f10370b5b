/*
 * Runs emission and motion for the enabled systems from one frame callback. `Advance` first spends
 * the start delay, then moves the live particles, emits those newly due and carries the emission
 * clock forward. What is due comes from a running total, `EmittedBy`, rather than a remainder kept
 * between frames.
 */
#include "engine/render/effects/particle_system.h"

#include <algorithm>
#include <random>

#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/time.h"

namespace engine {
namespace {

/// Whatever a template asks for.
constexpr int kParticleLimit = 100'000;

// The list is never destroyed, so it outlasts a system that is disabled while the program's
// statics are torn down.
std::vector<ParticleSystem*>& EnabledSystems() {
    static auto* systems = new std::vector<ParticleSystem*>;
    return *systems;
}

/// In 0..1. Effects draw from a stream of their own, so that they do not disturb the game's seeded numbers.
float Draw() {
    static std::minstd_rand generator;
    return std::uniform_real_distribution<float>()(generator);
}

/// Evenly spread within an angle of the up direction.
Vector3 DrawDirection(float degrees) {
    // Equal slices of height cover equal areas of a sphere, so an even draw of height spreads the
    // directions evenly; 90 degrees gives heights from 1 to 0.
    const float height = Lerp(1, std::cos(Clamp(degrees, 0, 180) * kDegToRad), Draw());
    const float reach = std::sqrt(std::max(0.f, 1 - height * height));
    const float bearing = Draw() * 2 * kPi;
    return {reach * std::sin(bearing), height, reach * std::cos(bearing)};
}

void Convert(Particle& particle, const Matrix4& change) {
    particle.position = change.MultiplyPoint(particle.position);
    particle.velocity = change.MultiplyVector(particle.velocity);
}

}  // namespace

MIREL_REGISTER(ParticleSystem);

void ParticleSystem::Burst::Describe(Fields<Burst>& fields) {
    fields.Add("time", &Burst::time).Add("count", &Burst::count);
}

void ParticleSystem::Describe(Fields<ParticleSystem>& fields) {
    fields.Add("duration", &ParticleSystem::duration)
        .Add("loop", &ParticleSystem::loop)
        .Add("startDelay", &ParticleSystem::startDelay)
        .Add("playbackSpeed", &ParticleSystem::playbackSpeed)
        .Add("maxParticles", &ParticleSystem::maxParticles)
        .Add("worldSpace", &ParticleSystem::worldSpace)
        .Add("rate", &ParticleSystem::rate)
        .Add("bursts", &ParticleSystem::bursts)
        .Add("radius", &ParticleSystem::radius)
        .Add("spread", &ParticleSystem::spread)
        .Add("startSpeed", &ParticleSystem::startSpeed)
        .Add("startLifetime", &ParticleSystem::startLifetime)
        .Add("gravity", &ParticleSystem::gravity)
        .Add("startSize", &ParticleSystem::startSize)
        .Add("endSize", &ParticleSystem::endSize)
        .Add("startColor", &ParticleSystem::startColor)
        .Add("endColor", &ParticleSystem::endColor);
}

void ParticleSystem::SetParticles(std::span<const Particle> value) {
    value = value.first(std::min(value.size(), Capacity()));
    // A span of the system's own first particles is only trimmed below, since a vector must not be
    // assigned from a range of itself.
    if (value.data() != particles.data()) particles.assign(value.begin(), value.end());
    particles.resize(value.size());
}

void ParticleSystem::SetSimulationSpace(Space space) {
    if (space == SimulationSpace()) return;
    worldSpace = space == Space::World;
    const Matrix4 change = worldSpace ? GetTransform().LocalToWorld() : GetTransform().WorldToLocal();
    for (Particle& particle : particles) Convert(particle, change);
}

void ParticleSystem::OnEnable() {
    static const Frame::System advance{Frame::Phase::Particles, &AdvanceAll};
    EnabledSystems().push_back(this);
    waited = 0;
    emissionTime = 0;
}

void ParticleSystem::OnDisable() {
    std::erase(EnabledSystems(), this);
    Clear();
}

void ParticleSystem::AdvanceAll() {
    for (ParticleSystem* system : EnabledSystems()) system->Advance(Time::Delta());
}

void ParticleSystem::Advance(float seconds) {
    if (emissionTime == 0) {
        waited += seconds;
        // Only the part of the step past the delay counts: with a delay of 1 and steps of 0.4, the
        // third step passes on 0.2.
        seconds = std::min(seconds, waited - startDelay);
    }
    const float step = seconds * playbackSpeed;
    // Put as a negation so that NaN stops here too, as do a zero or negative speed and an infinite
    // step.
    if (!(seconds > 0 && step > 0 && std::isfinite(step))) return;

    // Moving comes first, so that new particles show at their starting place and with their full
    // lifetime.
    Move(step);
    // The difference of two totals loses no fractions: at a rate of 10 and steps of 0.04 the
    // totals are 0, 0 and 1, so the third step emits one.
    Emit(ToInt(EmittedBy(emissionTime + step) - EmittedBy(emissionTime)));
    emissionTime += step;
}

void ParticleSystem::Move(float seconds) {
    Vector3 pull = Vector3::down * (gravity * seconds);
    if (!worldSpace && gravity != 0) pull = GetTransform().InverseTransformDirection(pull);
    for (Particle& particle : particles) {
        particle.velocity += pull;
        particle.position += particle.velocity * seconds;
        particle.remainingLifetime -= seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return !(particle.remainingLifetime > 0); });
}

double ParticleSystem::EmittedBy(double time) const {
    const bool repeats = loop && duration > 0;
    double count = std::floor(rate * (repeats ? time : std::min<double>(time, duration)));
    for (const Burst& burst : bursts) {
        // The comparison is strict, so a burst at 0 is not in the total at 0 and comes with the
        // first step. Looping over 2 seconds, a burst at 0.5 has come ceil(2.5 / 2) = 2 times by
        // second 3.
        if (time > burst.time) count += burst.count * (repeats ? std::ceil((time - burst.time) / duration) : 1);
    }
    return count;
}

void ParticleSystem::Emit(int count) {
    // Particles beyond the capacity are dropped, not owed, as the emission clock moves on
    // regardless.
    for (; count > 0 && particles.size() < Capacity(); --count) {
        Particle particle;
        // The cube root spreads them evenly through the ball; without it they would crowd around
        // the middle.
        particle.position = DrawDirection(180) * (radius * std::cbrt(Draw()));
        particle.velocity = DrawDirection(spread) * startSpeed;
        particle.remainingLifetime = particle.startLifetime = startLifetime;
        if (worldSpace) Convert(particle, GetTransform().LocalToWorld());
        particles.push_back(particle);
    }
}

size_t ParticleSystem::Capacity() const {
    return Clamp(maxParticles, 0, kParticleLimit);
}

}  // namespace engine
