#pragma once

#include <array>

#include "engine/core/behaviour.h"
#include "engine/core/fields.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

/// The camp-fire spot that the idle-stage main player puts round itself at camp: the six stand places of the
/// mercenaries, the markers on which the camp, the harvest display and the pet sit, and the camp's light and touch
/// box, which are on while the party rests. Every reference is set in the template "PersonBossHuoDuiPos".
class HuoDuiPos : public engine::Behaviour {
public:
    static void Describe(engine::Fields<HuoDuiPos>& fields);

    /// Light and touch box off for the fight, on for the rest. Without a light it logs an error and does nothing.
    void SwitchModel(bool isFight);
    /// The stand place numbered from 1; none, with a log line, for 0, a number past the last (or below 0), or an empty
    /// slot.
    engine::Ref<engine::Transform> GetPos(int index) const;

    std::array<engine::Ref<engine::Transform>, 6> StandPos;
    engine::Ref<engine::SceneObject> NormalLight;
    engine::Ref<engine::SceneObject> touchBox;
    engine::Ref<engine::SceneObject> CampObj;
    engine::Ref<engine::SceneObject> HarvestObj;
    engine::Ref<engine::SceneObject> PetObj;
};
