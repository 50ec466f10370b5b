#pragma once

#include <cstdint>
#include <memory>

#include "foundation/containers/ordered_map.h"
#include "game/stage/play_game_stage.h"

class AbilityBallisticCurve;

/// The stage of a dungeon: the city's machine on the container scene "DungeonStage", with the main camera off until
/// loading begins, the end of loading reported on every exit of the load state, and the scene manager's projectile
/// records shown as pooled projectile objects.
class DungeonStage : public PlayGameStage {
public:
    void OnSceneStateChange(bool succeed) override;

    /// A negative id spawns an object for every projectile record without one; any other id returns that projectile's
    /// object to its pool.
    void RefreshAbilityBallisticCurve(int id);

    void Regist() override;
    void UnRegist() override;

    const OrderedMap<int, std::shared_ptr<AbilityBallisticCurve>>& AbilityBallisticCurveDic() const {
        return abilityBallisticCurveDic;
    }

protected:
    const char* ContainerSceneName() const override { return "DungeonStage"; }
    void GoRun() override;
    bool EndsLoad(const fsm::State*) const override { return true; }
    bool ReconnectBeforeLoad() const override { return true; }

    void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void EnterLoadtate(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    void OnDisable() override;

private:
    OrderedMap<int, std::shared_ptr<AbilityBallisticCurve>> abilityBallisticCurveDic;
};
