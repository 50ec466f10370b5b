#pragma once

#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {

class Camera;

/// A component that, while enabled, may refuse hits on the graphics on and below its object.
class RaycastFilter {
public:
    virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) = 0;

protected:
    virtual ~RaycastFilter() = default;
};

}  // namespace engine
