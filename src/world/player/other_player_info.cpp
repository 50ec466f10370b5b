/*
 * Copies what the server says about another player into a record and answers questions from it.
 * The record is built from a scene-add entry or from a camp display model, and the info object
 * holds it through `serverData`. Later messages change that same record in place, so whoever
 * shares it sees the new values. The getters read it afresh on each call and give 0 when it is
 * missing. `SetCamp` and `Jump` also raise events for listeners.
 */
#include "world/player/other_player_info.h"

#include "engine/math/scalar.h"
#include "protocol/messages/pt_scene_usr_team_chg_c018.h"
#include "protocol/records/camp_model_list.h"
#include "protocol/records/scene_ply.h"

OtherPlayerData::OtherPlayerData(const qz::net::NetBase::scene_ply& ply) {
    serverInstanceID = ply.pid;
    name = ply.name;
    guildName = ply.guildName;
    cosmeticID = static_cast<std::int32_t>(ply.model_clothes);
    baseValueDic.Set(ActorBaseTag::Level, ply.level);
    prof = static_cast<std::int32_t>(ply.prof);
    startPosX = ply.x;
    startPosY = ply.y;
    startPosZ = ply.z;
    dir = engine::ToInt(ply.dir);
    camp = static_cast<std::int32_t>(ply.camp);
    teamID = static_cast<std::int32_t>(ply.team_id);
    // Going through the unsigned type keeps just the low 32 bits: a leader id of 4294967301 (2^32
    // + 5) is stored as 5.
    leaderID = static_cast<std::int32_t>(static_cast<std::uint32_t>(ply.team_leader));
    relife = static_cast<std::int32_t>(ply.relife);
    shenqi_id = static_cast<std::int32_t>(ply.shenqi_id);
    shenqi_lev = static_cast<std::int32_t>(ply.shenqi_lev);
    // The two halves of health live in different tables: the limit is a fight property, the
    // current value a base value.
    propertyValueDic.Set(ActorPropertyTag::HPLIMIT, static_cast<std::int32_t>(ply.max_hp));
    baseValueDic.Set(ActorBaseTag::CurHP, ply.hp);
    baseValueDic.Set(ActorBaseTag::VipLevel, ply.vip_lev);
}

OtherPlayerData::OtherPlayerData(const qz::net::NetBase::camp_model_list& model) {
    serverInstanceID = model.pid;
    name = model.name;
    prof = static_cast<std::int32_t>(model.prof);
    startPosX = model.x;
    startPosY = model.y;
    startPosZ = model.z;
    dir = engine::ToInt(model.dir);
    camp = static_cast<std::int32_t>(model.camp);
    cosmeticID = static_cast<std::int32_t>(model.model_clothes);
    equipTypeList.clear();
    for (const auto& equip : model.equips) {
        equipTypeList.push_back(static_cast<std::int32_t>(static_cast<std::uint32_t>(equip.id)));
    }
}

OtherPlayerInfo::OtherPlayerInfo(const qz::net::NetBase::scene_ply& ply, std::vector<std::int32_t> equipList,
                                 bool isInFight) {
    auto data = std::make_shared<OtherPlayerData>(ply);
    // The outfit list and the fight state are not read from `ply` by the record's constructor, so
    // they are filled in here, before the record is published as `serverData`.
    data->equipTypeList = std::move(equipList);
    data->isInFight = isInFight;
    serverData = std::move(data);
    // A player who arrives with 0 hp starts as not alive; any other value makes him alive.
    IsAlive(ply.hp != 0);
}

OtherPlayerInfo::OtherPlayerInfo(const qz::net::NetBase::camp_model_list& model) {
    serverData = std::make_shared<OtherPlayerData>(model);
    // Called for its side effect, the caching of the profession's row. The record has to be set
    // first, or profession 0 would be looked up.
    RefData();
}

void OtherPlayerInfo::Update(std::vector<std::int32_t> equipList, const qz::net::NetBase::scene_ply& ply) {
    // Without a record the message is dropped. No event is raised here, so the new position shows
    // when someone next reads the record.
    if (!serverData) return;
    serverData->equipTypeList = std::move(equipList);
    serverData->startPosX = ply.x;
    serverData->startPosY = ply.y;
    serverData->startPosZ = ply.z;
}

void OtherPlayerInfo::Update(const pt_scene_usr_team_chg_c018& msg) {
    if (const auto data = GetOtherPlayerData()) {
        data->teamID = static_cast<std::int32_t>(msg.team_id);
        data->leaderID = static_cast<std::int32_t>(msg.team_leader);
    }
}

void OtherPlayerInfo::SetCamp(int newCamp) {
    // The record is written before the event, so a listener that reads it back finds the new camp.
    // The event goes out even without a record or when the camp is the same as before.
    if (serverData) serverData->camp = newCamp;
    if (OnCampUpdate) OnCampUpdate(newCamp);
}

void OtherPlayerInfo::Jump() {
    if (OnJump) OnJump();
}

bool OtherPlayerInfo::IsInTeam() const {
    // Id 0 stands for no team, which is also what a missing record reads as; a negative id counts
    // as none too.
    return TeamID() > 0;
}

std::int32_t OtherPlayerInfo::TeamID() const {
    const auto data = GetOtherPlayerData();
    return data ? data->teamID : 0;
}

std::int32_t OtherPlayerInfo::LeaderID() const {
    const auto data = GetOtherPlayerData();
    return data ? data->leaderID : 0;
}

std::int32_t OtherPlayerInfo::CosmeticID() const {
    // The outfit is a field of the base record, so no cast is needed and a record of another kind
    // still answers.
    return serverData ? serverData->cosmeticID : 0;
}

std::int32_t OtherPlayerInfo::Relife() const {
    const auto data = GetOtherPlayerData();
    return data ? data->relife : 0;
}

std::int32_t OtherPlayerInfo::ArtifactId() const {
    const auto data = GetOtherPlayerData();
    return data ? data->shenqi_id : 0;
}

std::int32_t OtherPlayerInfo::ArtifactLv() const {
    const auto data = GetOtherPlayerData();
    return data ? data->shenqi_lev : 0;
}

std::shared_ptr<OtherPlayerData> OtherPlayerInfo::GetOtherPlayerData() const {
    // The returned pointer shares ownership, so a caller's copy stays valid even if `serverData`
    // is replaced meanwhile.
    return std::dynamic_pointer_cast<OtherPlayerData>(serverData);
}
