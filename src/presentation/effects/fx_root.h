#pragma once

#include <vector>

#include "engine/animation/clip_player.h"
#include "engine/core/behaviour.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"

class LightningEmitter;

/// The root of an effect: particle systems, animated meshes, trails and lightning below one object. It restarts an
/// effect that comes back from a pool, plays it after a delay, changes its speed, stops it, and knows how long it
/// naturally lasts. It also counts the effects that are enabled in the whole scene.
///
/// Enabling the root switches its children off: an effect shows nothing until Play switches them on.
class FXRoot : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FXRoot>& fields);

    /// 0..10 is kept as it is; below 0 gives 0, above 10 gives 10 and forgets the delay that was set.
    float Delaytime() const { return delaytime; }
    void SetDelaytime(float value);
    float Speed() const { return speed; }
    /// Clamped to 0..10.
    void SetSpeed(float value);
    bool IsPlaying() const { return isPlaying; }

    /// Enabled roots, playing or not.
    static int CurFxCount() { return static_cast<int>(curFxSerlizedIDList.size()); }
    /// 1..2147483647, then 1 again.
    static int CreateSerlizedID();

    /// Start delays of the particle systems scale with the inverse of the speed.
    void SetAllSpeed(float value);
    /// The longest of the particle systems' duration plus start delay and of the animators' clips.
    void InitLength();

    void Play(float delay, float speed);
    /// A playing effect is stopped first, so that its particles restart.
    void Play();
    /// Switches the children off and clears the particles and the lightning's ends. A waiting delayed start goes on.
    void Stop();
    void EnableAllPartiche();
    engine::Routine EnableAllPartiche(float delay);

    /// Only the buff effects set it; nothing reads it.
    bool isWorldMatrix = false;
    /// Filled from below the root at wake when the template leaves them empty.
    std::vector<engine::Ref<engine::ParticleSystem>> particlesystems;
    std::vector<engine::Ref<engine::ClipPlayer>> particheAnimators;
    std::vector<engine::Ref<engine::SceneObject>> childs;
    float initdelaytime = 0;
    float initspeed = 1;
    float delaytime = 0;
    float speed = 1;
    bool isPlaying = false;
    float length = 0;
    engine::RoutineHandle lastIEnumerator;
    /// Each particle system's start delay as first recorded, by index.
    std::vector<float> particleDelayList;
    std::vector<engine::Ref<engine::TrailRenderer>> trailRenderer;
    engine::Ref<LightningEmitter> lightningEmitter;
    int mySerlizedID = -1;

    static inline int curSerlizedID = 0;
    static inline std::vector<int> curFxSerlizedIDList;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    void CollectParts();
};
