/*
 * Draws live particles towards a moving target by editing copies of them after each frame's
 * updates. OnCreate collects the systems and one buffer for each at the same index, and
 * OnLateUpdate fills, changes and hands back those buffers. OnCreate also adds the component that
 * later destroys the whole object; without any system, neither the pull nor the timed destruction
 * takes place.
 */
#include "presentation/effects/particle_go_back.h"

#include <algorithm>

#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/camera/camera_mng.h"

namespace {

constexpr int kBattleCameraType = 2;

}  // namespace

void ParticleGoBack::OnCreate() {
    for (engine::Transform* child : GetTransform().Children()) {
        if (const auto system = child->Owner().GetComponent<engine::ParticleSystem>()) {
            m_particleSystemArr.push_back(system);
        }
    }
    for (const auto& system : m_particleSystemArr) {
        // World space makes particle positions comparable with the world position that Target
        // returns.
        system->SetSimulationSpace(engine::Space::World);
        // A negative maximum would turn into a huge size in the cast, hence the floor of 0.
        m_particleArrayList.emplace_back().reserve(static_cast<std::size_t>(std::max(system->maxParticles, 0)));
    }
    if (!m_particleSystemArr.empty()) {
        Owner().AddComponent<DestroyAfterTime>()->lifetime = m_particleSystemArr.front()->startLifetime;
    }
}

engine::Vector3 ParticleGoBack::Target() {
    // The camera holder; without a camera manager, the engine's main camera.
    const engine::Ref<CameraMng>& cameras = GameCenter::cameraMng;
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    engine::Vector3 target = cameras && cameras->mainCamTransform ? cameras->mainCamTransform->Position()
                             : camera                             ? camera->GetTransform().Position()
                                                                  : engine::Vector3::zero;
    const engine::Ref<GameStage>& stage = GameCenter::curGameStage;
    // Without a stage the lookup uses scene 0, and without a row the camera position is returned
    // with no offset.
    const auto row = ConfigMng::Instance().GetCurSceneTypeCameraData(kBattleCameraType, stage ? stage->SceneID() : 0);
    if (row) target = target + row->drop_offset;
    return target;
}

void ParticleGoBack::OnLateUpdate() {
    if (m_particleSystemArr.empty()) return;
    const engine::Vector3 target = Target();
    for (std::size_t i = 0; i < m_particleSystemArr.size(); ++i) {
        const auto& system = m_particleSystemArr[i];
        // A system destroyed since creation is skipped but keeps its slot, so the indexes still
        // match the buffers.
        if (!system) continue;
        std::vector<engine::Particle>& buffer = m_particleArrayList[i];
        const auto live = system->Particles();
        buffer.assign(live.begin(), live.end());
        for (engine::Particle& particle : buffer) {
            const float left = particle.remainingLifetime;
            if (left > 1) continue;
            // The fraction is of the remaining distance and applies each frame: 10 units become
            // 9.5 and then 9.025, or 9 in the last 0.3 s.
            particle.position = engine::Lerp(particle.position, target, left > 0.3f ? 0.05f : 0.1f);
        }
        system->SetParticles(buffer);
    }
}

void DestroyAfterTime::Describe(engine::Fields<DestroyAfterTime>& fields) {
    fields.Add("lifetime", &DestroyAfterTime::lifetime);
}

void DestroyAfterTime::OnStart() {
    engine::Destroy(&Owner(), lifetime);
}

MIREL_REGISTER(ParticleGoBack);
MIREL_REGISTER(DestroyAfterTime);
