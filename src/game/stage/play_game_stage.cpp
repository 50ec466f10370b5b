#include "game/stage/play_game_stage.h"

#include "game/scene/scene_root.h"

// TODO: the bodies come in the next commits.
void PlayGameStage::StartLoadScene(const std::string&, int) {}
void PlayGameStage::DoStartLoad(int) {}
void PlayGameStage::AddTask(LoadTask task) {
    loadSceneTaskList.push_back(std::move(task));
}
void PlayGameStage::ActTask(const std::string&, int) {}
void PlayGameStage::TaskComplete() {}
void PlayGameStage::UnloadUseness(const std::string&, int, engine::Action complete) {
    complete();
}
void PlayGameStage::BuildPool(const std::string&, int, engine::Action complete) {
    complete();
}
void PlayGameStage::BuildMainPlayer(const std::string&, int, engine::Action complete) {
    complete();
}
void PlayGameStage::BuildMonsters() {}
void PlayGameStage::BuildMonsters(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildMonsters, std::move(complete));
}
void PlayGameStage::BuildOPCs() {}
void PlayGameStage::BuildOPCs(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildOPCs, std::move(complete));
}
void PlayGameStage::BuildEntourages() {}
void PlayGameStage::BuildEntourages(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildEntourages, std::move(complete));
}
void PlayGameStage::BuildTraps() {}
void PlayGameStage::BuildTraps(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildTraps, std::move(complete));
}
void PlayGameStage::BuildMainEntourage() {
    BuildRealMainEntourage();
}
void PlayGameStage::BuildRealMainEntourage() {}
void PlayGameStage::DisplayMobs() {}
void PlayGameStage::DisplayTraps() {}
void PlayGameStage::DisplayEntourages() {}
void PlayGameStage::DisplayOPCs() {}
void PlayGameStage::UpdateOtherPlayerList() {}
void PlayGameStage::DeleteInterObj(ObjectType, std::uint64_t) {}
void PlayGameStage::CleanAll(bool) {}
void PlayGameStage::Regist() {
    GameStage::Regist();
}
void PlayGameStage::UnRegist() {
    GameStage::UnRegist();
}
void PlayGameStage::ConnectStateChange(bool) {}
void PlayGameStage::ExitReconnect() {}
void PlayGameStage::OnGameStateToLogin() {}
void PlayGameStage::OnSceneStateChange(bool) {}
void PlayGameStage::SetSceneEffects(SceneRoot* sr) {
    curSceneRoot = sr;
}
void PlayGameStage::LoadSceneEffects() {}
std::vector<std::string> PlayGameStage::GetEffectPreloadList() const {
    return {};
}
void PlayGameStage::OnRefreshBoneEffect() {}
void PlayGameStage::OnRefreshBoneEffect(EquipmentSort) {
    OnRefreshBoneEffect();
}
void PlayGameStage::InitStateMachine() {
    GameStage::InitStateMachine();
}
void PlayGameStage::OnDisable() {
    GameStage::OnDisable();
}
void PlayGameStage::OnDestroy() {
    GameStage::OnDestroy();
}
void PlayGameStage::Update() {
    GameStage::Update();
}
void PlayGameStage::EnterAwakeState(fsm::State*, fsm::State*, const fsm::Event&) {}
void PlayGameStage::UpdateAwakeState(fsm::State*) {}
void PlayGameStage::EnterLoadtate(fsm::State*, fsm::State*, const fsm::Event&) {}
void PlayGameStage::UpdateLoadState(fsm::State*) {}
void PlayGameStage::ExitLoadState(fsm::State*, fsm::State*, const fsm::Event&) {}
void PlayGameStage::EnterRunState(fsm::State*, fsm::State*, const fsm::Event&) {}
void PlayGameStage::RunTask(void (PlayGameStage::*builder)(), engine::Action complete) {
    (this->*builder)();
    complete();
}
