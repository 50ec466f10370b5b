#include "game/stage/dungeon_stage.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(DungeonStage);

void DungeonStage::OnSceneStateChange(bool succeed) {
    PlayGameStage::OnSceneStateChange(succeed);
}
void DungeonStage::RefreshAbilityBallisticCurve(int) {}
void DungeonStage::Regist() {
    PlayGameStage::Regist();
}
void DungeonStage::UnRegist() {
    PlayGameStage::UnRegist();
}
void DungeonStage::GoRun() {}
void DungeonStage::EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterAwakeState(from, to, event);
}
void DungeonStage::EnterLoadtate(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterLoadtate(from, to, event);
}
void DungeonStage::EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event) {
    PlayGameStage::EnterRunState(from, to, event);
}
void DungeonStage::OnDisable() {
    PlayGameStage::OnDisable();
}
