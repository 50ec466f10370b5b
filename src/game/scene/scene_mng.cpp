#include "game/scene/scene_mng.h"

#include <fmt/format.h>

#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "engine/core/log.h"
#include "engine/lua/lua_error.h"
#include "engine/math/scalar.h"
#include "foundation/utils/utils.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/game_stage.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "protocol/messages/pt_load_scene_finish_b005.h"
#include "protocol/messages/pt_monster_affiliation_c01b.h"
#include "protocol/messages/pt_req_setting_pick_item_c102.h"
#include "protocol/messages/pt_scene_add_arrow_c014.h"
#include "protocol/messages/pt_scene_add_c002.h"
#include "protocol/messages/pt_scene_add_trap_c015.h"
#include "protocol/messages/pt_scene_copy_id_f138.h"
#include "protocol/messages/pt_scene_dec_c003.h"
#include "protocol/messages/pt_scene_delete_arrow_c016.h"
#include "protocol/messages/pt_scene_delete_trap_c017.h"
#include "protocol/messages/pt_scene_full_tips_d240.h"
#include "protocol/messages/pt_scene_hide_c020.h"
#include "protocol/messages/pt_scene_info_b106.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "protocol/messages/pt_scene_pickup_c012.h"
#include "protocol/messages/pt_update_base_d01d.h"
#include "protocol/messages/pt_update_camp_d21d.h"

namespace {

/// The scene id of the main player's record.
int MainPlayerSceneID() {
    // TODO: MainPlayerMng's MainPlayerInfo.SceneID, once the main player's record exists.
    return 0;
}

}  // namespace

std::shared_ptr<SceneMng> SceneMng::CreateNew() {
    if (const std::shared_ptr<SceneMng>& held = GameCenter::sceneMng) {
        held->UnRegist();
        held->Init();
        return held;
    }
    auto created = std::make_shared<SceneMng>();
    created->Init();
    return created;
}

void SceneMng::Init() {
    enterSceneSerlizeID = 0;
    GameCenter::OnConnectStateChange.Add(this, &SceneMng::OnConnectStateChange);
    RegistHandlers(true);
}

void SceneMng::UnRegist() {
    GameCenter::OnConnectStateChange.Remove(this, &SceneMng::OnConnectStateChange);
    RegistHandlers(false);
    EnterSucceed(false);
    enterSceneSerlizeID = 0;
    ClearRecords();
}

void SceneMng::RegistHandlers(bool add) {
    const auto apply = [add](SceneMng* self, auto method) {
        if (add) {
            MsgHander::Regist(self, method);
        } else {
            MsgHander::UnRegist(self, method);
        }
    };
    apply(this, &SceneMng::S2C_ChangeSceneBack);
    apply(this, &SceneMng::S2C_ObjectMove);
    apply(this, &SceneMng::S2C_OnSceneAddObject);
    apply(this, &SceneMng::S2C_OnSceneDeleteObject);
    apply(this, &SceneMng::S2C_AddBallisticCurve);
    apply(this, &SceneMng::S2C_AddTrap);
    apply(this, &SceneMng::S2C_DeleteBallisticCurve);
    apply(this, &SceneMng::S2C_DeleteTrap);
    apply(this, &SceneMng::S2C_OnSceneHideObject);
    apply(this, &SceneMng::S2C_OnMonsterChangeOwner);
    apply(this, &SceneMng::S2C_OnBaseValueChange);
    apply(this, &SceneMng::S2C_PlayerCampChange);
    apply(this, &SceneMng::S2C_ChangeSceneFail);
    apply(this, &SceneMng::S2C_ActiveCopyInfo);
}

void SceneMng::ClearRecords() {
    opcInfoDictionary.Clear();
    mobInfoDictionary.Clear();
    entourageInfoDictionary.Clear();
    abilityBallisticCurveInfoDictionary.Clear();
    trapInfoDictionary.Clear();
}

void SceneMng::CleanAll(bool includeClient) {
    enterSucceed = false;
    ClearRecords();
    if (OnCleanAll) OnCleanAll(includeClient);
}

void SceneMng::OnConnectStateChange(bool isConnect) {
    if (isConnect) enterSucceed = true;
}

void SceneMng::EnterSucceed(bool value) {
    if (value == enterSucceed) return;
    enterSucceed = value;
    SceneStateChange(value);
    const engine::Ref<LuaEngine>& lua = LuaEngine::Instance();
    if (!lua) return;
    // A subscriber may have changed it again.
    if (enterSucceed) {
        lua->SceneLoaded();
    } else {
        lua->StartLoadScene(MainPlayerSceneID());
    }
}

// Lookups

std::shared_ptr<OtherPlayerInfo> SceneMng::GetOPCInfo(std::uint64_t id) const {
    return opcInfoDictionary.Get(id);
}

std::shared_ptr<OtherPlayerInfo> SceneMng::GetOPCInfo(const std::string& name) const {
    // TODO: the first record whose Name equals `name`, once other players' records exist.
    (void)name;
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

// Projectiles

void SceneMng::C2C_AddBallisticCurve(const std::shared_ptr<AbilityInstance>& instance) {
    if (!enterSucceed || !instance) return;
    // TODO: unless the instance IsDummy, a new AbilityBallisticCurveInfo built from it is stored under its InstanceID
    // and OnAbilityBallisticCurveUpdate(-1) raised, once ability instances and projectile records exist.
}

void SceneMng::C2C_AddMoreBallisticCurve(const std::vector<std::shared_ptr<AbilityInstance>>& list) {
    if (!enterSucceed) return;
    const bool pending = list.empty();
    const std::vector<std::shared_ptr<AbilityInstance>> source = pending ? MoreBallisticSkillList : list;
    for (const std::shared_ptr<AbilityInstance>& instance : source) {
        if (!instance) continue;
        // TODO: a dummy instance is skipped; any other becomes an AbilityBallisticCurveInfo stored under its
        // InstanceID, once ability instances and projectile records exist.
    }
    if (pending) MoreBallisticSkillList.clear();
    if (OnAbilityBallisticCurveUpdate) OnAbilityBallisticCurveUpdate(-1);
}

void SceneMng::C2C_OnDeleteAbilityBallisticLockCurve(int id) {
    if (const std::shared_ptr<AbilityBallisticCurveInfo> record = abilityBallisticCurveInfoDictionary.Get(id)) {
        // TODO: a locked record (IsLock) is completed first (OnReached), once projectile records exist.
        abilityBallisticCurveInfoDictionary.Remove(id);
    }
    if (OnAbilityBallisticCurveUpdate) OnAbilityBallisticCurveUpdate(id);
}

void SceneMng::C2C_CleanAllAbilityBallisticCurve() {
    if (OnAbilityBallisticCurveUpdate) {
        for (const int id : abilityBallisticCurveInfoDictionary.Keys()) OnAbilityBallisticCurveUpdate(id);
    }
    abilityBallisticCurveInfoDictionary.Clear();
}

// Requests

void SceneMng::C2S_EnterSceneSucceed() {
    EnterSucceed(false);
    pt_load_scene_finish_b005 report;
    report.scene = static_cast<std::uint32_t>(MainPlayerSceneID());
    // The number is drawn, but the report goes out with 0, as the server expects.
    enterSceneSerlizeID = static_cast<int>(NetMsgMng::CreateNewSerializeID());
    NetMsgMng::SendMsg(report);
}

void SceneMng::C2S_PickUpDropItem(std::uint64_t serverInstanceID, bool decompose) {
    pt_scene_pickup_c012 request;
    qz::net::NetBase::pickup_des pickup;
    pickup.id = static_cast<std::uint32_t>(serverInstanceID & 0xFFFFFFFFu);
    pickup.state = decompose ? 1 : 0;
    request.pickup_list.push_back(pickup);
    NetMsgMng::SendMsg(request);
}

void SceneMng::C2S_PickUpChooseSet(int white, int green, int blue) {
    pt_req_setting_pick_item_c102 request;
    request.setting_white = static_cast<std::uint32_t>(white);
    request.setting_green = static_cast<std::uint32_t>(green);
    request.setting_blue = static_cast<std::uint32_t>(blue);
    NetMsgMng::SendMsg(request);
}

// The server's messages

void SceneMng::S2C_ChangeSceneBack(const pt_scene_info_b106& msg) {
    if (GameCenter::instance) {
        GameCenter::instance->IsReConnecteding(false);
        if (GameCenter::curGameStage) GameCenter::curGameStage->myLastIP = GameCenter::instance->IpAddress();
    }
    sceneID = static_cast<int>(msg.scene);
    // TODO: MainPlayerMng's MainPlayerInfo.SceneID takes the scene, once the main player's record exists.
    if (const auto row = ConfigMng::Instance().GetSceneRef(sceneID)) sceneType = row->sort;
    EnterSucceed(true);
    enterSceneSerlizeID = 0;
    // TODO: MainPlayerMng::ApplySubData unless HasApplySubData, once the main player manager exists.
    if (sceneType != SceneType::MAIN && sceneType != SceneType::SINGLE_BOSS) {
        // TODO: GameCenter::cameraMng->OnlyPlayerCameraSwitch(curGameStage->SceneID(), 2, false, false), once the
        // camera manager exists.
    }
}

void SceneMng::S2C_ObjectMove(const pt_scene_move_c001& msg) {
    // TODO: the fighting actor of the move is looked up, snapped when it strays and walked along the path, once
    // actors exist.
    (void)msg;
}

void SceneMng::S2C_OnSceneAddObject(const pt_scene_add_c002& msg) {
    // TODO: players, monsters and mercenaries become records, once their records exist.
    (void)msg;
}

void SceneMng::S2C_OnSceneDeleteObject(const pt_scene_dec_c003& msg) {
    // TODO: the monster, other-player or mercenary record of the id goes, once the records exist.
    (void)msg;
}

void SceneMng::S2C_AddBallisticCurve(const pt_scene_add_arrow_c014& msg) {
    if (!enterSucceed) return;
    // TODO: records within 40 units of the main player, once projectile records exist.
    (void)msg;
}

void SceneMng::S2C_AddTrap(const pt_scene_add_trap_c015& msg) {
    // TODO: a TrapInfo for each scene_trap, stored under its did, once traps' records exist.
    (void)msg;
    if (OnTrapInfoDicUpdate) OnTrapInfoDicUpdate();
}

void SceneMng::S2C_DeleteBallisticCurve(const pt_scene_delete_arrow_c016& msg) {
    const int id = static_cast<int>(msg.aid);
    if (!abilityBallisticCurveInfoDictionary.Remove(id)) return;
    if (OnAbilityBallisticCurveUpdate) OnAbilityBallisticCurveUpdate(id);
}

void SceneMng::S2C_DeleteTrap(const pt_scene_delete_trap_c017& msg) {
    if (!trapInfoDictionary.Remove(msg.tid)) return;
    if (OnDelInterObj) OnDelInterObj(ObjectType::Trap, msg.tid);
}

void SceneMng::S2C_OnSceneHideObject(const pt_scene_hide_c020& msg) {
    // TODO: the records of sorts 1, 4 and 7 are hidden at their last server position, once the records exist.
    (void)msg;
}

void SceneMng::S2C_OnMonsterChangeOwner(const pt_monster_affiliation_c01b& msg) {
    // TODO: MonsterInfo::UpdateOwner, once monsters' records exist.
    (void)msg;
}

void SceneMng::S2C_OnBaseValueChange(const pt_update_base_d01d& msg) {
    // TODO: ChangeValue on the main player's or another player's record, once they exist.
    (void)msg;
}

void SceneMng::S2C_PlayerCampChange(const pt_update_camp_d21d& msg) {
    // TODO: SetCamp on the main player's or another player's record, once they exist.
    (void)msg;
}

void SceneMng::S2C_ChangeSceneFail(const pt_scene_full_tips_d240&) {
    changeSceneFail = true;
}

void SceneMng::S2C_ActiveCopyInfo(const pt_scene_copy_id_f138& msg) {
    // Without the script function, or without a number from it, the copy counts as no special kind.
    activeType = 0;
    const engine::Ref<LuaEngine>& lua = LuaEngine::Instance();
    if (!lua) return;
    try {
        const engine::LuaFunctionRef function = lua->GetLuaFunction("DungeonMgr.GetduplicateGoldCopyData");
        if (!function) return;
        activeType = engine::ToInt<int>(function.Call<double>(msg.copy_id));
    } catch (const engine::LuaError& error) {
        engine::Log::Error("DungeonMgr.GetduplicateGoldCopyData: {}", error.what());
    }
}
