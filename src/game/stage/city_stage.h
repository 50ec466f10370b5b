#pragma once

#include "game/stage/play_game_stage.h"

/// The stage of the city: it waits for the container scene "CityStage", loads the scene of the main player's record,
/// reports the end of loading when the load state gives way to "run", and then shows the monsters and other players.
class CityStage : public PlayGameStage {
public:
    void OnSceneStateChange(bool succeed) override;

protected:
    const char* ContainerSceneName() const override { return "CityStage"; }
    void GoRun() override;
    bool EndsLoad(const fsm::State* to) const override;

    void EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) override;
    virtual void UpdateRunState(fsm::State*) {}
    virtual void ExitRunState(fsm::State*, fsm::State*, const fsm::Event&) {}
};
