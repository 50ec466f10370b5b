#include "foundation/utils/terrain.h"

#include "engine/physics/physics.h"

namespace Utils {

engine::Vector3 LineCast(engine::Vector3 position, float startHeight, float endHeight) {
    const engine::LayerMask terrain = engine::Layers::Bit(engine::Layers::NameToLayer("Terrain"));
    const auto hit = engine::Physics::LineCast(position.WithY(startHeight), position.WithY(endHeight), terrain);
    return hit ? hit->point : position;
}

engine::Vector3 LineCastInScene(engine::Vector3 position) {
    constexpr float reach = 3;
    return LineCast(position, position.y + reach, position.y - reach);
}

}  // namespace Utils
