/*
 * Keeps the records of everything the server places in the current scene: other players, monsters,
 * mercenaries, projectiles and traps. Messages change the records first and then raise an event,
 * from which subscribers learn what to build or remove. Entering a scene is a handshake: the
 * client reports the loaded scene, which closes the entered state, and the server's scene message
 * opens it again. Projectiles are accepted only while that state is open. Actors already on the
 * stage are addressed directly only for moves and for coming out of hiding.
 */
#include "game/scene/scene_mng.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/projectile/ability_ballistic_curve.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "config/rows/scene_rows.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/lua/lua_error.h"
#include "engine/math/scalar.h"
#include "foundation/utils/utils.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/game_stage.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/camera/camera_mng.h"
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
#include "world/data/trap_info.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/other_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"
#include "world/player/other_player.h"
#include "world/player/other_player_info.h"
#include "world/smart_actor.h"

using engine::Ref;

namespace {

/// The scene id of the main player's record.
int MainPlayerSceneID() {
    // Without a record the id is 0, and the load report and the script call use it as it is.
    const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord();
    return record ? record->SceneID() : 0;
}

GameStage* CurrentStage() {
    return GameCenter::curGameStage.Get();
}

/// The kind of scene object that a message's sort names, for the sorts that the scene messages carry.
std::optional<ObjectType> SortOf(std::uint32_t sort) {
    // A sort outside these three, such as 2, gives nullopt, and the callers skip that object
    // instead of guessing a kind.
    switch (sort) {
        case 1:
            return ObjectType::Player;
        case 4:
            return ObjectType::MOB;
        case 7:
            return ObjectType::Entourage;
        default:
            return std::nullopt;
    }
}

template <class Event, class... Args>
void Raise(const Event& event, const Args&... args) {
    // An event without subscribers is skipped, so the handlers can raise without a test of their
    // own.
    if (event) event(args...);
}

}  // namespace

std::shared_ptr<SceneMng> SceneMng::CreateNew() {
    if (const std::shared_ptr<SceneMng>& held = GameCenter::sceneMng) {
        // The manager in use comes back with its records emptied, because UnRegist clears them.
        // The scene id and scene type are not touched by that.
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
    // Handlers and the connection event go first, so no message reaches the manager while it is
    // being emptied. EnterSucceed then tells the scripts that the scene is left, if it was
    // entered. The records go last and without OnCleanAll; code that needs that event has to call
    // CleanAll.
    GameCenter::OnConnectStateChange.Remove(this, &SceneMng::OnConnectStateChange);
    RegistHandlers(false);
    EnterSucceed(false);
    enterSceneSerlizeID = 0;
    ClearRecords();
}

void SceneMng::RegistHandlers(bool add) {
    // One list serves both directions, so a handler added here is also removed again. A handler
    // left registered would go on receiving messages after UnRegist.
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
    // Written directly, so neither SceneStateChange nor the scripts hear of it. A load report
    // right after this, as in the move to limbo, then finds the state already closed and does not
    // announce a load; the confirmation still announces the scene as loaded.
    enterSucceed = false;
    ClearRecords();
    // Raised after the records are gone, so subscribers that look them up find the scene empty.
    Raise(OnCleanAll, includeClient);
}

void SceneMng::OnConnectStateChange(bool isConnect) {
    // A new connection opens the state without any notice to subscribers or scripts. A lost one
    // leaves the state as it is.
    if (isConnect) enterSucceed = true;
}

void SceneMng::EnterSucceed(bool value) {
    // Only a real change is announced, so repeated reports or confirmations do not make the
    // scripts start or finish a load twice.
    if (value == enterSucceed) return;
    enterSucceed = value;
    SceneStateChange(value);
    const Ref<LuaEngine>& lua = LuaEngine::Instance();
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
    // Names are not keys, so this walks the records and takes the first match, passing over null
    // ones.
    for (const auto& [id, record] : opcInfoDictionary) {
        if (record && record->Name() == name) return record;
    }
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
    // Outside an entered scene the projectile is dropped and not stored for later.
    if (!enterSucceed || !instance || instance->IsDummy()) return;
    auto record = std::make_shared<AbilityBallisticCurveInfo>(instance);
    abilityBallisticCurveInfoDictionary.Set(record->InstanceID(), record);
    // The value -1 names no single projectile and tells subscribers that records were added; a
    // removal passes the id of the projectile that went.
    Raise(OnAbilityBallisticCurveUpdate, -1);
}

void SceneMng::C2C_AddMoreBallisticCurve(const std::vector<std::shared_ptr<AbilityInstance>>& list) {
    if (!enterSucceed) return;
    // An empty list asks for the instances waiting in MoreBallisticSkillList. Before the scene is
    // entered the call has already returned, so those keep waiting.
    const bool pending = list.empty();
    // Works on a copy, so the loop does not depend on the waiting list staying unchanged. With A,
    // a dummy and B waiting, A and B get records, and the clearing below removes all three.
    const std::vector<std::shared_ptr<AbilityInstance>> source = pending ? MoreBallisticSkillList : list;
    // A dummy is passed over, so that the instances behind it are not held up and those before it not launched again.
    for (const std::shared_ptr<AbilityInstance>& instance : source) {
        if (!instance || instance->IsDummy()) continue;
        auto record = std::make_shared<AbilityBallisticCurveInfo>(instance);
        abilityBallisticCurveInfoDictionary.Set(record->InstanceID(), record);
    }
    if (pending) MoreBallisticSkillList.clear();
    Raise(OnAbilityBallisticCurveUpdate, -1);
}

void SceneMng::C2C_OnDeleteAbilityBallisticLockCurve(int id) {
    if (const std::shared_ptr<AbilityBallisticCurveInfo> record = abilityBallisticCurveInfoDictionary.Get(id)) {
        // A locked projectile counts as having hit when it ends, so OnReached runs while its
        // record is still stored.
        if (record->IsLock()) record->OnReached();
        abilityBallisticCurveInfoDictionary.Remove(id);
    }
    // Raised even when the id has no record, unlike the server's delete, so that a subscriber can
    // still remove what it shows under that id.
    if (OnAbilityBallisticCurveUpdate) OnAbilityBallisticCurveUpdate(id);
}

void SceneMng::C2C_CleanAllAbilityBallisticCurve() {
    if (OnAbilityBallisticCurveUpdate) {
        // Each removal is announced while the records still exist, and the map is emptied
        // afterwards. The loop goes over the keys so that it does not walk the map while
        // subscribers run.
        for (const int id : abilityBallisticCurveInfoDictionary.Keys()) OnAbilityBallisticCurveUpdate(id);
    }
    abilityBallisticCurveInfoDictionary.Clear();
}

// Requests

void SceneMng::C2S_EnterSceneSucceed() {
    C2S_EnterSceneSucceed(MainPlayerSceneID());
}

void SceneMng::C2S_EnterSceneSucceed(int loadedScene) {
    // Closes the state before the report goes out, so the confirmation counts as a change and is
    // announced. Until then projectiles are refused.
    EnterSucceed(false);
    pt_load_scene_finish_b005 report;
    report.scene = static_cast<std::uint32_t>(loadedScene);
    // The number is drawn, but the report goes out with 0, as the server expects.
    enterSceneSerlizeID = static_cast<int>(NetMsgMng::CreateNewSerializeID());
    NetMsgMng::SendMsg(report);
    // Told after the sending; the root is later asked whether a confirmation is stale before this
    // manager accepts it.
    if (GameCenter::instance) GameCenter::instance->SceneReported();
}

void SceneMng::C2S_PickUpDropItem(std::uint64_t serverInstanceID, bool decompose) {
    pt_scene_pickup_c012 request;
    qz::net::NetBase::pickup_des pickup;
    // The message carries 32 bits, so only the lower half of the id is sent: 0x100000005 goes out
    // as 5.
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
    // The answer to a load report that a scene order has overtaken: the client is on its way to the ordered scene,
    // whose own confirmation follows its report.
    if (GameCenter::instance && GameCenter::instance->IsStaleConfirmation()) return;
    if (GameCenter::instance) {
        GameCenter::instance->IsReConnecteding(false);
        if (GameCenter::curGameStage) GameCenter::curGameStage->myLastIP = GameCenter::instance->IpAddress();
    }
    // Scene id, player record and scene type are all set before EnterSucceed(true), because that
    // call runs subscribers and scripts, which would otherwise read the values of the scene
    // before.
    sceneID = static_cast<int>(msg.scene);
    if (const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord()) record->SceneID(sceneID);
    // A scene without a config row leaves the type of the previous scene in place.
    if (const auto row = ConfigMng::Instance().GetSceneRef(sceneID)) sceneType = row->sort;
    EnterSucceed(true);
    enterSceneSerlizeID = 0;
    // The sub data is applied on the first confirmation that finds it missing, not on every scene
    // change.
    if (GameCenter::mainPlayerMng && !GameCenter::mainPlayerMng->HasApplySubData()) {
        GameCenter::mainPlayerMng->ApplySubData();
    }
    // MAIN and SINGLE_BOSS scenes keep the camera as it is here; all others start on the player
    // alone.
    if (sceneType != SceneType::MAIN && sceneType != SceneType::SINGLE_BOSS && GameCenter::cameraMng) {
        GameCenter::cameraMng->OnlyPlayerCameraSwitch(CurrentStage() ? CurrentStage()->SceneID() : 0, 2, false, false);
    }
}

void SceneMng::S2C_ObjectMove(const pt_scene_move_c001& msg) {
    // A move without points says nothing of where the actor is.
    if (msg.point_list.empty()) return;
    GameStage* stage = CurrentStage();
    const std::optional<ObjectType> type = SortOf(msg.obj_sort);
    // Without a stage, or with a sort that SortOf does not know, the actor stays null and the move
    // ends in the log line below.
    const Ref<SmartActor> actor = stage && type ? stage->GetObject(*type, msg.oid).As<SmartActor>() : nullptr;
    if (!actor) {
        Utils::DebugLog(fmt::format("找不到ID为:{}的场景对象!", msg.oid));
        return;
    }
    const qz::net::NetBase::point3& first = msg.point_list.front();
    const engine::Vector3 position = actor->GetTransform().Position();
    // The larger of the two ground gaps counts, and height is ignored. An actor at (10, 0, 10)
    // with a first point of (11.5, 5, 12.5) has gaps of 1.5 and 2.5, so the deviation is 2.5 and
    // it is placed anew.
    const float deviation = std::max(std::abs(position.x - first.x), std::abs(position.z - first.z));
    // Any movement by an ability is cancelled before the position is corrected, so that it does
    // not work against the server's path.
    actor->CancelAbilityMove(msg.is_path_move == 1);
    // At another time scale a gap is expected, since the client's actors then run faster or slower
    // than the server's, so the actor only turns and walks.
    if (deviation > 2.0f && engine::Time::Scale() == 1) {
        engine::Log::Message("捕获移动异常！");
        stage->PlaceGameObjectFromServer(*actor, first.x, first.z, engine::ToInt(msg.dir), 0);
    } else {
        actor->FaceTo(msg.dir);
    }
    std::vector<engine::Vector3> path;
    path.reserve(msg.point_list.size());
    // The first point stays in the path, so an actor that was not placed anew walks to it before
    // the rest.
    for (const auto& point : msg.point_list) path.push_back({point.x, point.y, point.z});
    actor->MoveTo(path, msg.dir, true);
}

void SceneMng::S2C_OnSceneAddObject(const pt_scene_add_c002& msg) {
    GameStage* stage = CurrentStage();
    if (!msg.ply_list.empty()) {
        // The message lists equipment flat for all players, so it is grouped by owner first.
        // Entries (7, 101), (7, 102) and (9, 300) give player 7 the list 101, 102 and player 9 the
        // list 300.
        std::unordered_map<std::uint64_t, std::vector<std::int32_t>> equipment;
        for (const auto& entry : msg.usr_equip_list) {
            equipment[entry.uid].push_back(static_cast<std::int32_t>(entry.equip_id));
        }
        for (const auto& ply : msg.ply_list) {
            std::vector<std::int32_t> equips;
            if (const auto found = equipment.find(ply.pid); found != equipment.end()) equips = found->second;
            if (const std::shared_ptr<OtherPlayerInfo> record = opcInfoDictionary.Get(ply.pid)) {
                // A known player is updated in place, so holders of the record keep a valid one.
                // The record leaves hiding before the actor is told, because the actor's update
                // should find the new state; the other values follow.
                record->UpdateHide(false, ply.x, ply.z);
                if (const Ref<OtherPlayer> actor = GameStageUtility::GetOtherPlayer(stage, ply.pid)) {
                    actor->OnHideUpdate();
                }
                record->Update(std::move(equips), ply);
            } else {
                opcInfoDictionary.Set(ply.pid, std::make_shared<OtherPlayerInfo>(ply, std::move(equips), true));
            }
        }
        // Raised once after the whole list, so subscribers see all players of the message
        // together.
        Raise(OnOPCInfoListUpdate);
    }
    if (!msg.monster_list.empty()) {
        for (const auto& monster : msg.monster_list) {
            if (const std::shared_ptr<MonsterInfo> record = mobInfoDictionary.Get(monster.mid)) {
                // The same order as for players: the record leaves hiding, then its actor is told,
                // then the values are taken.
                record->UpdateHide(false, monster.x, monster.z);
                if (const Ref<Monster> actor = GameStageUtility::GetMOB(stage, monster.mid)) {
                    actor->OnHideUpdate();
                }
                record->Update(monster);
            } else if (std::shared_ptr<MonsterInfo> created = MonsterInfo::Create(monster)) {
                // A type without a row has been logged by the lookup; the rest of the message goes on.
                mobInfoDictionary.Set(monster.mid, std::move(created));
            }
        }
        Raise(OnMobInfoListUpdate);
    }
    if (!msg.entourage_list.empty()) {
        // While a scene loads there is no main player object, so the record tells the player's own mercenaries.
        const std::shared_ptr<MainPlayerInfo> self = GameCenter::MainPlayerRecord();
        const std::uint64_t selfID = self ? self->ServerInstanceID() : 0;
        for (const auto& entourage : msg.entourage_list) {
            if (self && entourage.owner == selfID) continue;
            auto fresh = std::make_shared<EntourageInfo>(entourage);
            if (const std::shared_ptr<EntourageInfo> record = entourageInfoDictionary.Get(entourage.eid)) {
                record->UpdateHide(false, entourage.x, entourage.z);
                const Ref<OtherEntourage> actor = GameStageUtility::GetOtherEntourage(stage, entourage.eid);
                if (actor) actor->OnHideUpdate();
                // A living actor stays bound to its record, which takes the message's values.
                if (actor && record->IsAlive()) {
                    record->UpDateAll(fresh->GetEntourageData());
                    record->CurStar = fresh->CurStar;
                    continue;
                }
            }
            entourageInfoDictionary.Set(entourage.eid, std::move(fresh));
        }
        Raise(OnEntourageInfoListUpdate);
    }
}

void SceneMng::S2C_OnSceneDeleteObject(const pt_scene_dec_c003& msg) {
    // The message gives no kind, so the maps are searched in turn: monsters, players, mercenaries.
    // The first one that knows the id ends the search, and an unknown id does nothing.
    if (const std::shared_ptr<MonsterInfo> record = mobInfoDictionary.Get(msg.oid)) {
        const std::uint64_t id = record->ServerInstanceID();
        // A living monster is only logged; it is removed all the same, as the server decides.
        if (record->IsAlive()) Utils::DebugLog(fmt::format("Catch:后台在怪物未死亡的情况下试图删除怪物! {}", id));
        mobInfoDictionary.Remove(msg.oid);
        // Raised after the removal, so a subscriber that looks the id up no longer finds it.
        Raise(OnDelInterObj, ObjectType::MOB, id);
    } else if (opcInfoDictionary.Remove(msg.oid)) {
        Raise(OnDelInterObj, ObjectType::Player, msg.oid);
    } else if (entourageInfoDictionary.Remove(msg.oid)) {
        Raise(OnDelInterObj, ObjectType::Entourage, msg.oid);
    }
}

void SceneMng::S2C_AddBallisticCurve(const pt_scene_add_arrow_c014& msg) {
    if (!enterSucceed) return;
    const Ref<SmartActor>& player = GameCenter::curMainPlayer;
    // Remembers whether a projectile passed the tests, so that a message with only distant ones
    // raises no event.
    bool kept = false;
    for (const auto& arrow : msg.list) {
        auto record = std::make_shared<AbilityBallisticCurveInfo>(arrow);
        // Without a main player there is nothing to be near.
        if (!player) continue;
        // A heading that is no number would fly the projectile off to NaN. A start that is none fails the test of
        // distance, which is asked so that it does.
        if (!engine::IsFinite(record->Direction())) continue;
        const engine::Vector3 offset = record->StartPos() - player->GetTransform().Position();
        // The limit is 40 units, compared as a square to save the root. An offset of (24, 0, 32)
        // gives 576 + 1024 = 1600 and is kept, while (30, 0, 30) gives 1800 and is dropped. A NaN
        // makes the comparison false, and the negation then drops it; written with a plain > it
        // would pass.
        if (!(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z <= 1600)) continue;
        abilityBallisticCurveInfoDictionary.Set(record->InstanceID(), record);
        kept = true;
    }
    if (kept) Raise(OnAbilityBallisticCurveUpdate, -1);
}

void SceneMng::S2C_AddTrap(const pt_scene_add_trap_c015& msg) {
    // A trap whose id is already known gets a new record in place of the old one.
    for (const auto& trap : msg.list) trapInfoDictionary.Set(trap.did, std::make_shared<TrapInfo>(trap));
    Raise(OnTrapInfoDicUpdate);
}

void SceneMng::S2C_DeleteBallisticCurve(const pt_scene_delete_arrow_c016& msg) {
    // Converted to the map's key type; the event passes on the same number.
    const int id = static_cast<int>(msg.aid);
    // A projectile that was refused on arrival, for its distance for instance, has no record, so
    // its deletion ends here without an event.
    if (!abilityBallisticCurveInfoDictionary.Remove(id)) return;
    Raise(OnAbilityBallisticCurveUpdate, id);
}

void SceneMng::S2C_DeleteTrap(const pt_scene_delete_trap_c017& msg) {
    if (!trapInfoDictionary.Remove(msg.tid)) return;
    Raise(OnDelInterObj, ObjectType::Trap, std::uint64_t{msg.tid});
}

void SceneMng::S2C_OnSceneHideObject(const pt_scene_hide_c020& msg) {
    for (const auto& entry : msg.hide_list) {
        const std::optional<ObjectType> type = SortOf(entry.sort);
        if (!type) continue;
        std::shared_ptr<ActorInfo> record;
        switch (*type) {
            case ObjectType::Player:
                record = opcInfoDictionary.Get(entry.id);
                break;
            case ObjectType::MOB:
                record = mobInfoDictionary.Get(entry.id);
                break;
            case ObjectType::Entourage:
                record = entourageInfoDictionary.Get(entry.id);
                break;
            default:
                break;
        }
        if (!record) continue;
        // The message brings no position, so the record keeps its last server position. The record
        // itself stays in the map, and a later add message for the same id takes it out of hiding.
        const engine::Vector3 last = record->ServerPos();
        record->UpdateHide(true, last.x, last.z);
    }
}

void SceneMng::S2C_OnMonsterChangeOwner(const pt_monster_affiliation_c01b& msg) {
    for (const auto& affiliation : msg.monster_affiliation) {
        // Monsters without a record are passed over, and the rest of the list still goes on.
        if (const std::shared_ptr<MonsterInfo> record = mobInfoDictionary.Get(affiliation.monster_id)) {
            record->UpdateOwner(affiliation.owner_id);
        }
    }
}

void SceneMng::S2C_OnBaseValueChange(const pt_update_base_d01d& msg) {
    std::shared_ptr<PlayerBaseInfo> target;
    const std::shared_ptr<MainPlayerInfo> self = GameCenter::MainPlayerRecord();
    // The player's own record is not in the map of other players, so it is tried first. Both kinds
    // share a base type, which lets one loop apply the properties.
    if (self && msg.uid == self->ServerInstanceID()) {
        target = self;
    } else {
        target = opcInfoDictionary.Get(msg.uid);
    }
    if (!target) return;
    for (const auto& property : msg.property_list) target->ChangeValue(property);
}

void SceneMng::S2C_PlayerCampChange(const pt_update_camp_d21d& msg) {
    const Ref<SmartActor>& player = GameCenter::curMainPlayer;
    // Here the player is recognised by the scene object's id, while the camp is written to the
    // record.
    if (player && player->Id() == msg.uid) {
        if (const std::shared_ptr<MainPlayerInfo> self = GameCenter::MainPlayerRecord()) self->SetCamp(msg.camp);
    } else if (const std::shared_ptr<OtherPlayerInfo> record = opcInfoDictionary.Get(msg.uid)) {
        record->SetCamp(msg.camp);
    }
}

void SceneMng::S2C_ChangeSceneFail(const pt_scene_full_tips_d240&) {
    // Only the arrival counts; the message's contents are not read.
    changeSceneFail = true;
}

void SceneMng::S2C_ActiveCopyInfo(const pt_scene_copy_id_f138& msg) {
    // Without the script function, or without a number from it, the copy counts as no special kind.
    activeType = 0;
    const Ref<LuaEngine>& lua = LuaEngine::Instance();
    if (!lua) return;
    // The call runs script code, so its errors are caught and logged here instead of leaving the
    // message handler. The type then stays at the 0 set above, and not at the value of an earlier
    // copy.
    try {
        const engine::LuaFunctionRef function = lua->GetLuaFunction("DungeonMgr.GetduplicateGoldCopyData");
        if (!function) return;
        activeType = engine::ToInt<int>(function.Call<double>(msg.copy_id));
    } catch (const engine::LuaError& error) {
        engine::Log::Error("DungeonMgr.GetduplicateGoldCopyData: {}", error.what());
    }
}
