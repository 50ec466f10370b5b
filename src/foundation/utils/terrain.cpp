/*
 * Probes the terrain along vertical lines. One private cast looks at the layer "Terrain" alone;
 * the public functions differ in the heights they give it and in what they make of a miss.
 */
#include "foundation/utils/terrain.h"

#include "engine/physics/physics.h"

namespace Utils {
namespace {

std::optional<engine::CastHit> CastDown(engine::Vector3 position, float startHeight, float endHeight) {
    const engine::LayerMask terrain = engine::Layers::Bit(engine::Layers::NameToLayer("Terrain"));
    return engine::Physics::LineCast(position.WithY(startHeight), position.WithY(endHeight), terrain);
}

}  // namespace

engine::Vector3 LineCast(engine::Vector3 position, float startHeight, float endHeight) {
    const auto hit = CastDown(position, startHeight, endHeight);
    return hit ? hit->point : position;
}

engine::Vector3 LineCastInScene(engine::Vector3 position) {
    constexpr float reach = 3;
    // At y = 10 the line runs from 13 down to 7.
    return LineCast(position, position.y + reach, position.y - reach);
}

bool CheckPosInNavmesh(engine::Vector3 position) {
    constexpr float reach = 1000;
    return CastDown(position, reach, -reach).has_value();
}

}  // namespace Utils
