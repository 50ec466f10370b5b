#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

/// Holds the renderers of a model object, for those that tint or swap its materials.
class ModleEffectHelper : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ModleEffectHelper>& fields);

    std::vector<engine::Ref<engine::Renderer>> renderers;
};
