/*
 * Fits the city into the shared stage machine, mostly by passing calls on to the base stage or the
 * game centre.
 */
#include "game/stage/city_stage.h"

#include "engine/core/class_info.h"
#include "game/game_center.h"

MIREL_REGISTER(CityStage);

void CityStage::OnSceneStateChange(bool succeed) {
    PlayGameStage::OnSceneStateChange(succeed);
}

void CityStage::GoRun() {
    if (GameCenter::instance) GameCenter::instance->GoRunCity();
}

bool CityStage::EndsLoad(const fsm::State* to) const {
    return to == runState;
}

void CityStage::EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    // The base enters the state first; the characters are built after it.
    PlayGameStage::EnterRunState(from, to, event);
    BuildOPCs();
}
