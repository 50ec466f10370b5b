/*
 * Keeps the map of the player's squad in step with the server and sends the squad's requests. A
 * fight list replaces the map and raises OnEntourageFightFinished; revivals, awakenings, property
 * changes and deaths then alter the entries in place. The shared count unfinisedNum starts at the
 * squad's size, falls with an awakening and rises with a death.
 */
#include "world/mercenary/entourage_mng.h"

#include "behaviour/ability/ability_mng.h"
#include "engine/core/log.h"
#include "game/game_center.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/camera/camera_mng.h"
#include "protocol/messages/pt_action_d002.h"
#include "protocol/messages/pt_action_int_d003.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_entourage_die_f023.h"
#include "protocol/messages/pt_entourage_revive_f024.h"
#include "protocol/messages/pt_on_scene_heros_f134.h"
#include "protocol/messages/pt_req_entourage_create_model_f03b.h"
#include "protocol/messages/pt_scene_hero_prop_change_f141.h"
#include "world/mercenary/entourage_info.h"
#include "world/player/main_player_mng.h"

namespace {

constexpr int kFightListAction = 11047;
constexpr int kReviveAction = 20091;

}  // namespace

std::shared_ptr<EntourageMng> EntourageMng::CreateNew(MainPlayerMng* mainPlayerMng) {
    if (!mainPlayerMng) {
        engine::Log::Error("MainPlayerMng 数据为空");
        return nullptr;
    }
    // The existing manager keeps its map, its count and its event's subscribers; just the handlers
    // are renewed. UnRegist runs first so that Init does not register them on top of the old ones.
    if (const std::shared_ptr<EntourageMng>& current = mainPlayerMng->entourageMng) {
        current->UnRegist();
        current->Init();
        return current;
    }
    auto mng = std::make_shared<EntourageMng>();
    mng->Init();
    return mng;
}

void EntourageMng::Init() {
    MsgHander::Regist(this, &EntourageMng::S2C_EntourageFightList);
    MsgHander::Regist(this, &EntourageMng::S2C_EntourageReLive);
    MsgHander::Regist(this, &EntourageMng::S2C_EntrouageAwake);
    MsgHander::Regist(this, &EntourageMng::S2C_SceneHeroPropChange);
    MsgHander::Regist(this, &EntourageMng::S2C_EntrouageDead);
}

// Mirrors Init: a handler added there must be removed here too, or CreateNew would register it
// again without having taken it off.
void EntourageMng::UnRegist() {
    MsgHander::UnRegist(this, &EntourageMng::S2C_EntourageFightList);
    MsgHander::UnRegist(this, &EntourageMng::S2C_EntourageReLive);
    MsgHander::UnRegist(this, &EntourageMng::S2C_EntrouageAwake);
    MsgHander::UnRegist(this, &EntourageMng::S2C_SceneHeroPropChange);
    MsgHander::UnRegist(this, &EntourageMng::S2C_EntrouageDead);
}

void EntourageMng::C2S_FightInfo(std::uint64_t itemId, int createType) {
    pt_req_entourage_create_model_f03b message;
    message.id = itemId;
    message.create_type = static_cast<std::uint32_t>(createType);
    NetMsgMng::SendMsg(message);
}

void EntourageMng::C2S_EntourageFightList() {
    pt_action_d002 message;
    message.action = kFightListAction;
    NetMsgMng::SendMsg(message);
}

void EntourageMng::C2S_EntourageDeadReLive() {
    for (const auto& [itemId, info] : curUsingEntourageInfoDic) {
        // The test is IsAlive, not the Dead state. A fight list sets IsAlive to false as well, so
        // a mercenary can be asked for without having died.
        if (info->IsAlive()) continue;
        pt_action_int_d003 message;
        message.action = kReviveAction;
        message.data = itemId;
        NetMsgMng::SendMsg(message);
    }
}

void EntourageMng::S2C_EntourageFightList(const pt_on_scene_heros_f134& message) {
    // Tested before the map is cleared, so a message with no entry or several leaves the present
    // squad untouched.
    if (message.list.size() != 1) return;
    curUsingEntourageInfoDic.Clear();
    const auto& heroes = message.list.front().heros;
    for (const auto& hero : heroes) {
        auto data = std::make_shared<EntourageMngData>(hero);
        std::shared_ptr<EntourageInfo> info;
        // The map was cleared above, so a hit means the id came earlier in this same message. Ids
        // 7, 9, 7 give two entries, and the second 7 updates the first one's info.
        if (curUsingEntourageInfoDic.Contains(hero.item_id)) {
            info = curUsingEntourageInfoDic.Get(hero.item_id);
            info->UpDateAll(std::move(data));
        } else {
            info = std::make_shared<EntourageInfo>(std::move(data));
            curUsingEntourageInfoDic.Set(hero.item_id, info);
        }
        info->IsAlive(false);
        // Normal makes MainEntourage::Init ask for the model with create type 0.
        info->HeroLiveState(HeroReLiveState::Normal);
    }
    if (OnEntourageFightFinished == nullptr) return;
    // The flag and the count are set before the event is raised, so its subscribers already read
    // the new values.
    isOper = true;
    // A hero repeated within the list is one mercenary.
    unfinisedNum = static_cast<std::int32_t>(curUsingEntourageInfoDic.Count());
    if (GameCenter::abilityMng) GameCenter::abilityMng->ClearAllHeroSkillList();
    OnEntourageFightFinished();
}

void EntourageMng::S2C_EntourageReLive(const pt_entourage_revive_f024& message) {
    if (!curUsingEntourageInfoDic.Contains(message.item_id)) return;
    curUsingEntourageInfoDic.Get(message.item_id)->HeroLiveState(HeroReLiveState::ReLive);
    // The rebuild waits until nobody is Dead. With two of three mercenaries dead, the first
    // revival returns here and the second raises the event.
    for (const auto& [itemId, info] : curUsingEntourageInfoDic) {
        if (info->HeroLiveState() == HeroReLiveState::Dead) return;
    }
    if (!(OnEntourageFightFinished == nullptr)) OnEntourageFightFinished();
}

void EntourageMng::S2C_EntrouageAwake(const pt_entourage_create_model_f03a& message) {
    if (!curUsingEntourageInfoDic.Contains(message.item_id)) return;
    // The entry is held: the awakening's subscribers may rebuild the map.
    const std::shared_ptr<EntourageInfo> info = curUsingEntourageInfoDic.Get(message.item_id);
    info->Update(message);
    // Lowered after Update, so handlers that run inside it still read the old count.
    --unfinisedNum;
}

void EntourageMng::S2C_SceneHeroPropChange(const pt_scene_hero_prop_change_f141& message) {
    // The matches are gathered first, so PropUpdate runs outside the loop over the map and a
    // change to the map cannot break the iteration.
    std::vector<std::shared_ptr<EntourageInfo>> matching;
    for (const auto& [itemId, info] : curUsingEntourageInfoDic) {
        if (info->ServerInstanceID() == message.oid) matching.push_back(info);
    }
    for (const auto& info : matching) info->PropUpdate(message);
}

void EntourageMng::S2C_EntrouageDead(const pt_entourage_die_f023& message) {
    // The message carries the scene-object id, the map the item id: 1000000000042 gives key 42.
    // The subtraction is unsigned, so an id below the base wraps to a very large key.
    const std::uint64_t key = message.id - kSceneIdBase;
    if (curUsingEntourageInfoDic.Contains(key)) {
        const std::shared_ptr<EntourageInfo> info = curUsingEntourageInfoDic.Get(key);
        ++unfinisedNum;
        info->IsAlive(false);
        info->HasAwake(false);
        // Dead holds back the rebuild in S2C_EntourageReLive and keeps MainEntourage::Init from
        // asking for a model.
        info->HeroLiveState(HeroReLiveState::Dead);
    }
    if (GameCenter::cameraMng) {
        // The flag is true when the whole squad is down: with three mercenaries and two already
        // down, the third death makes it 3 == 3.
        GameCenter::cameraMng->EntourageDeadCameraUpdate(message.id, unfinisedNum == curUsingEntourageInfoDic.Count());
    }
}
