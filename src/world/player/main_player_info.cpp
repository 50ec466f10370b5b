/*
 * Keeps the signed-in player's record: builds it from the login message, then applies scene orders
 * and single value changes to it. Values shared with other actors are reached through the base
 * record, while the player's own fields, such as the scene id, go through a cast in GetServerData.
 * Without a record the readers answer 0 and the writers store nothing. A changed value is stored
 * before its events are raised, so listeners that read back see the new state.
 */
#include "world/player/main_player_info.h"

#include "engine/math/scalar.h"
#include "protocol/messages/pt_req_load_scene_b104.h"
#include "protocol/messages/pt_usr_info_b102.h"
#include "protocol/records/property.h"

MainPlayerData::MainPlayerData(const pt_usr_info_b102& msg) {
    serverInstanceID = msg.id;
    name = msg.name;
    camp = static_cast<std::int32_t>(msg.camp);
    createTime = static_cast<std::int32_t>(msg.create_time);
    guildName = msg.guild_name;
    is_first = static_cast<std::int32_t>(msg.is_first);
    baseValueDic.Set(ActorBaseTag::Level, msg.level);
    baseValueDic.Set(ActorBaseTag::VipLevel, msg.vip_lev);
    baseValueDic.Set(ActorBaseTag::DungeonID, msg.scene_lev);
    // Resource types are base-value keys, so a resource may replace one of the three values above.
    for (const auto& resource : msg.resource_list) {
        baseValueDic.Set(static_cast<ActorBaseTag>(resource.resource_type), resource.resource_num);
    }
}

MainPlayerInfo::MainPlayerInfo(const pt_usr_info_b102& msg) {
    serverData = std::make_shared<MainPlayerData>(msg);
}

void MainPlayerInfo::RefreshIsfirst(std::uint32_t value) {
    // Raises no event; whoever needs the flag reads it from the record.
    if (const auto data = GetServerData()) data->is_first = static_cast<std::int32_t>(value);
}

void MainPlayerInfo::EnterScene(const pt_req_load_scene_b104& msg) {
    const auto data = GetServerData();
    if (!data) return;
    data->sceneID = static_cast<std::int32_t>(msg.scene);
    data->startPosX = msg.x;
    data->startPosY = msg.y;
    data->startPosZ = msg.z;
    data->dir = engine::ToInt(msg.dir);
}

void MainPlayerInfo::ChangeValue(const qz::net::NetBase::property& value) {
    if (!serverData) return;
    // The sort selects the dictionary: 2 for base values, 1 for fight properties. Other sorts are
    // ignored without an event.
    switch (value.sort) {
        case 2: {
            const auto tag = static_cast<ActorBaseTag>(value.type);
            // The difference wraps in 32 bits, as the server's values do.
            std::uint32_t difference = value.data;
            // A value seen for the first time counts as a rise from 0. With 100 stored and 70
            // arriving, the unsigned difference is 4294967266, which the cast below reports as
            // -30.
            if (const auto* stored = serverData->baseValueDic.Find(tag)) {
                difference = value.data - static_cast<std::uint32_t>(*stored);
            }
            serverData->baseValueDic.Set(tag, value.data);
            // Set before the events, so a listener to the HP already finds the matching alive
            // state.
            if (tag == ActorBaseTag::CurHP) IsAlive(value.data != 0);
            if (OnBaseDiffUpdate) OnBaseDiffUpdate(tag, static_cast<std::int32_t>(difference), false);
            if (OnBaseUpdate) OnBaseUpdate(tag, static_cast<std::int32_t>(value.data), false);
            break;
        }
        case 1: {
            const auto tag = static_cast<ActorPropertyTag>(value.type);
            // Differs from the base values: the first value of a property reports a difference of
            // 0, so an initial 500 does not look like a gain.
            std::uint32_t difference = 0;
            if (const auto* stored = serverData->propertyValueDic.Find(tag)) {
                difference = value.data - static_cast<std::uint32_t>(*stored);
            }
            serverData->propertyValueDic.Set(tag, static_cast<std::int32_t>(value.data));
            if (OnPropertyDiffUpdate) OnPropertyDiffUpdate(tag, static_cast<std::int32_t>(difference));
            if (OnPropertyUpdate) OnPropertyUpdate(tag, static_cast<std::int32_t>(value.data), false);
            break;
        }
        default:
            break;
    }
}

void MainPlayerInfo::SetCamp(int newCamp) {
    if (serverData) serverData->camp = newCamp;
    // Raised even when the camp is the same as before or there is no record to store it in.
    if (OnCampUpdate) OnCampUpdate(newCamp);
}

void MainPlayerInfo::CleanBuff() {
    ActorInfo::CleanBuff();
}

std::int32_t MainPlayerInfo::SceneID() const {
    const auto data = GetServerData();
    return data ? data->sceneID : 0;
}

void MainPlayerInfo::SceneID(std::int32_t value) {
    if (const auto data = GetServerData()) data->sceneID = value;
}

std::uint64_t MainPlayerInfo::DungeonID() const {
    if (!serverData) return 0;
    // Progress is stored as a base value, so a change of sort 2 with this tag moves it too.
    const auto* dungeon = serverData->baseValueDic.Find(ActorBaseTag::DungeonID);
    return dungeon ? *dungeon : 0;
}

std::shared_ptr<MainPlayerData> MainPlayerInfo::GetServerData() const {
    return std::dynamic_pointer_cast<MainPlayerData>(serverData);
}
