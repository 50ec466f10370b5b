#pragma once

#include <map>

#include "engine/math/vector.h"

class UIModel3D;

/// The slots of the previews on the preview stage: each live preview owns a container 250 units along +x from the
/// one before it.
namespace UIModel3DUtilities {

/// The remainder by 360, in [0, 360).
float NormalizeAngle(float value);
engine::Vector3 NormalizeRotation(engine::Vector3 rotation);

/// The registered position of `preview`, else the next free one.
engine::Vector3 GetTargetContainerPosition(const UIModel3D* preview);
/// The first registration of a preview stays.
void RegisterTargetContainerPosition(const UIModel3D* preview, engine::Vector3 position);
void UnRegisterTargetContainer(const UIModel3D* preview);
/// Zero while no preview is registered, else 250 beyond the largest registered x.
engine::Vector3 GetNextFreeTargetContainerPosition();

/// The local stage position of every preview that owns a container.
std::map<const UIModel3D*, engine::Vector3>& targetContainers();

}  // namespace UIModel3DUtilities
