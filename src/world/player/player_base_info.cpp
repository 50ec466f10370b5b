/*
 * Reads and changes a player's record, and joins it with the configuration row of his profession.
 * `RefData` finds and caches that row, and the height, walk speed and bone name come from it, with
 * defaults when it is missing. Changes from the server are written to the record first and
 * announced by an event afterwards, so listeners can read the new state.
 */
#include "world/player/player_base_info.h"

#include "config/config_mng.h"
#include "protocol/records/equip_id_state_list.h"
#include "protocol/records/property.h"

std::shared_ptr<const PlayerConfig> PlayerBaseInfo::RefData() const {
    const int prof = serverData ? serverData->prof : 0;
    // The cache is checked against the record's profession at each call, so a change needs no
    // reset: with row 3 cached and the record now at 4, the ids differ and row 4 is fetched.
    if (refData && refData->id == prof) return refData;
    refData = ConfigMng::Instance().GetPlayerConfig(prof);
    return refData;
}

float PlayerBaseInfo::NameHeight() const {
    const auto row = RefData();
    return row ? row->name_height : 5.0f;
}

float PlayerBaseInfo::AnimationMoveSpeedBase() const {
    const auto row = RefData();
    return row ? row->paceSpeed : 5.0f;
}

std::string PlayerBaseInfo::Bone_Name() const {
    const auto row = RefData();
    return row ? row->bone : std::string();
}

const std::string& PlayerBaseInfo::Name() const {
    // A reference must outlive the call, so the missing case needs a string of static lifetime.
    // Otherwise the reference points into the record and is good only as long as that record
    // lives.
    static const std::string none;
    const auto data = GetPlayerData();
    return data ? data->name : none;
}

void PlayerBaseInfo::Name(const std::string& value) {
    if (const auto data = GetPlayerData()) data->name = value;
}

std::int32_t PlayerBaseInfo::Level() const {
    if (!serverData) return 0;
    const auto* level = serverData->baseValueDic.Find(ActorBaseTag::Level);
    return level ? static_cast<std::int32_t>(static_cast<std::uint32_t>(*level)) : 0;
}

void PlayerBaseInfo::ProcessServerData(const std::shared_ptr<ActorData>& data) {
    ActorInfo::ProcessServerData(data);
}

void PlayerBaseInfo::ChangeValue(const qz::net::NetBase::property& value) {
    if (!serverData) return;
    switch (value.sort) {
        case 2: {
            const auto tag = static_cast<ActorBaseTag>(value.type);
            // The table takes the value as sent, while listeners get it cut to 32 bits.
            serverData->baseValueDic.Set(tag, value.data);
            if (OnBaseUpdate) OnBaseUpdate(tag, static_cast<std::int32_t>(value.data), false);
            break;
        }
        case 1: {
            const auto tag = static_cast<ActorPropertyTag>(value.type);
            serverData->propertyValueDic.Set(tag, static_cast<std::int32_t>(value.data));
            if (OnPropertyUpdate) OnPropertyUpdate(tag, static_cast<std::int32_t>(value.data), false);
            break;
        }
        default:
            break;
    }
}

void PlayerBaseInfo::Update(const std::vector<qz::net::NetBase::equip_id_state_list>&, int cosmeticID) {
    // The outfit is stored before the shown equipment is updated, and the event comes last.
    // Without a record the update and the event still run.
    if (serverData) serverData->cosmeticID = cosmeticID;
    UpdateCurShowEquipments();
    if (OnEquipUpdate) OnEquipUpdate();
}

std::shared_ptr<PlayerBaseData> PlayerBaseInfo::GetPlayerData() const {
    return std::dynamic_pointer_cast<PlayerBaseData>(serverData);
}
