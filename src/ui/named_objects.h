#pragma once

#include <string_view>

#include "engine/core/ref.h"
#include "engine/core/transform.h"

/// What can name the objects of a panel: the transform of the object of that name, or none.
class NamedObjects {
public:
    virtual engine::Ref<engine::Transform> NamedTransform(std::string_view objName) const = 0;

protected:
    ~NamedObjects() = default;
};
