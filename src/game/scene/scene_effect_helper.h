#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

/// Marks the place in a scene at which one decorative effect is shown. A marker without a name takes its parent's
/// name with "_effect" and moves to the world origin.
class SceneEffectHelper : public engine::Behaviour {
public:
    static void Describe(engine::Fields<SceneEffectHelper>& fields) {
        fields.Add("EffectName", &SceneEffectHelper::EffectName);
    }

    std::string EffectName;

private:
    void OnCreate() override;
};
