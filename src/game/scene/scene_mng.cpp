#include "game/scene/scene_mng.h"

#include "game/game_center.h"

// TODO: the bodies come in the next commits.
std::shared_ptr<SceneMng> SceneMng::CreateNew() {
    if (GameCenter::sceneMng) {
        GameCenter::sceneMng->UnRegist();
        GameCenter::sceneMng->Init();
        return GameCenter::sceneMng;
    }
    auto created = std::make_shared<SceneMng>();
    created->Init();
    return created;
}
void SceneMng::Init() {
    enterSceneSerlizeID = 0;
}
void SceneMng::UnRegist() {}
void SceneMng::CleanAll(bool) {}
void SceneMng::OnConnectStateChange(bool) {}
std::shared_ptr<OtherPlayerInfo> SceneMng::GetOPCInfo(std::uint64_t id) const {
    return opcInfoDictionary.Get(id);
}
std::shared_ptr<OtherPlayerInfo> SceneMng::GetOPCInfo(const std::string&) const {
    return nullptr;
}
std::shared_ptr<MonsterInfo> SceneMng::GetMobInfo(std::uint64_t id) const {
    return mobInfoDictionary.Get(id);
}
std::shared_ptr<EntourageInfo> SceneMng::GetEntourageInfo(std::uint64_t id) const {
    return entourageInfoDictionary.Get(id);
}
std::shared_ptr<TrapInfo> SceneMng::GetTrapInfo(std::uint64_t id) const {
    return trapInfoDictionary.Get(id);
}
std::shared_ptr<AbilityBallisticCurveInfo> SceneMng::GetAbilityBallisticCurveInfo(int id) const {
    return abilityBallisticCurveInfoDictionary.Get(id);
}
void SceneMng::C2C_AddBallisticCurve(const std::shared_ptr<AbilityInstance>&) {}
void SceneMng::C2C_AddMoreBallisticCurve(const std::vector<std::shared_ptr<AbilityInstance>>&) {}
void SceneMng::C2C_OnDeleteAbilityBallisticLockCurve(int) {}
void SceneMng::C2C_CleanAllAbilityBallisticCurve() {}
void SceneMng::C2S_EnterSceneSucceed() {}
void SceneMng::C2S_PickUpDropItem(std::uint64_t, bool) {}
void SceneMng::C2S_PickUpChooseSet(int, int, int) {}
void SceneMng::S2C_ChangeSceneBack(const pt_scene_info_b106&) {}
void SceneMng::S2C_ObjectMove(const pt_scene_move_c001&) {}
void SceneMng::S2C_OnSceneAddObject(const pt_scene_add_c002&) {}
void SceneMng::S2C_OnSceneDeleteObject(const pt_scene_dec_c003&) {}
void SceneMng::S2C_AddBallisticCurve(const pt_scene_add_arrow_c014&) {}
void SceneMng::S2C_AddTrap(const pt_scene_add_trap_c015&) {}
void SceneMng::S2C_DeleteBallisticCurve(const pt_scene_delete_arrow_c016&) {}
void SceneMng::S2C_DeleteTrap(const pt_scene_delete_trap_c017&) {}
void SceneMng::S2C_OnSceneHideObject(const pt_scene_hide_c020&) {}
void SceneMng::S2C_OnMonsterChangeOwner(const pt_monster_affiliation_c01b&) {}
void SceneMng::S2C_OnBaseValueChange(const pt_update_base_d01d&) {}
void SceneMng::S2C_PlayerCampChange(const pt_update_camp_d21d&) {}
void SceneMng::S2C_ChangeSceneFail(const pt_scene_full_tips_d240&) {}
void SceneMng::S2C_ActiveCopyInfo(const pt_scene_copy_id_f138&) {}
void SceneMng::EnterSucceed(bool value) {
    enterSucceed = value;
}
void SceneMng::ClearRecords() {}
void SceneMng::RegistHandlers(bool) {}
