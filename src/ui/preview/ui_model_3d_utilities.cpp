/*
 * Hands out stage positions from one shared map keyed by preview address, computing the next free
 * slot from the entries present, and wraps rotation angles.
 */
#include "ui/preview/ui_model_3d_utilities.h"

#include <algorithm>
#include <cmath>

namespace UIModel3DUtilities {

float NormalizeAngle(float value) {
    const float rest = std::fmod(value, 360.0f);
    // fmod keeps the sign of its input, so -450 leaves -90 and becomes 270.
    return rest < 0 ? rest + 360 : rest;
}

engine::Vector3 NormalizeRotation(engine::Vector3 rotation) {
    return {NormalizeAngle(rotation.x), NormalizeAngle(rotation.y), NormalizeAngle(rotation.z)};
}

std::map<const UIModel3D*, engine::Vector3>& targetContainers() {
    static std::map<const UIModel3D*, engine::Vector3> containers;
    return containers;
}

engine::Vector3 GetTargetContainerPosition(const UIModel3D* preview) {
    const auto found = targetContainers().find(preview);
    // Looking up reserves nothing: until a position is registered, another unregistered preview
    // gets the same one.
    return found != targetContainers().end() ? found->second : GetNextFreeTargetContainerPosition();
}

void RegisterTargetContainerPosition(const UIModel3D* preview, engine::Vector3 position) {
    targetContainers().emplace(preview, position);
}

void UnRegisterTargetContainer(const UIModel3D* preview) {
    targetContainers().erase(preview);
}

engine::Vector3 GetNextFreeTargetContainerPosition() {
    if (targetContainers().empty()) return {};
    float largest = targetContainers().begin()->second.x;
    for (const auto& [preview, position] : targetContainers()) largest = std::max(largest, position.x);
    // Gaps are not refilled: with 0 and 500 left after 250 is erased, the next is 750.
    return {largest + 250, 0, 0};
}

}  // namespace UIModel3DUtilities
