/*
 * Answers questions about one buff from two sources: the server's message and the config row that
 * the message's buff type selects. The row and the actor that applied the buff are looked up on
 * demand and cached in the object, which is why those getters are not const. Value getters fall
 * back to fixed defaults when the message or row is absent, and the remaining time is counted from
 * the moment the object was built.
 */
#include "behaviour/ability/buff_info.h"

#include <cstdint>

#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "world/mercenary/entourage_base.h"
#include "world/monster/monster.h"
#include "world/player/other_player.h"

BuffInfo::BuffInfo(std::shared_ptr<const pt_scene_chg_buff_c008> message)
    : serverData(std::move(message)), startTime(engine::Time::Now()) {}

// A failed lookup is not remembered, so the next call asks the config again. Without a message the
// type is 0, and that id is looked up.
std::shared_ptr<const SkillBuffRef> BuffInfo::RefData() {
    if (refData && refData->id == BuffTypeID()) return refData;
    refData = ConfigMng::Instance().GetSkillBuffRef(BuffTypeID());
    return refData;
}

// A lookup that yields null, or an adder of another kind, leaves `user` null, so a later call
// tries again.
engine::Ref<SmartActor> BuffInfo::User() {
    if (user || !serverData) return user;
    const GameStage* stage = GameCenter::curGameStage.Get();
    const std::uint64_t adder = serverData->adder_oid;
    switch (static_cast<ObjectType>(serverData->adder_obj_sort)) {
        case ObjectType::Player:
            user = GameStageUtility::GetOtherPlayer(stage, adder);
            break;
        case ObjectType::MOB:
            user = GameStageUtility::GetMOB(stage, adder);
            break;
        case ObjectType::Entourage:
            user = GameStageUtility::GetEntourage(stage, adder);
            break;
        default:
            break;
    }
    return user;
}

std::uint64_t BuffInfo::ActorID() const {
    return serverData ? serverData->oid : 0;
}
int BuffInfo::BuffTypeID() const {
    return serverData ? static_cast<int>(serverData->buff_type) : 0;
}
// A missing message counts as unlimited, like a length of 0. Ask this before RestSeconds, which
// starts at 0 for such a buff and falls below it as time passes.
bool BuffInfo::IsUnTimeLimit() const {
    return !serverData || serverData->buff_len == 0;
}

int BuffInfo::Value() const {
    if (!serverData) return 0;
    // A power of -5 carried as 4294967291, times 3 levels, gives 4294967281 modulo 2^32, which
    // reads back as -15.
    const std::uint32_t product = serverData->buff_power * serverData->buff_mix_lev;
    return static_cast<std::int32_t>(product);
}

int BuffInfo::Count() const {
    return serverData ? static_cast<int>(serverData->buff_mix_lev) : 0;
}
float BuffInfo::HoldTime() const {
    return serverData ? static_cast<float>(serverData->buff_len) : 0;
}

int BuffInfo::RestSeconds() const {
    // The division drops the part second before the subtraction: 2500 ms gives 2, so after 0.4
    // seconds the result is 1 (1.6 truncated) and after 3 seconds it is -1.
    const int whole = serverData ? static_cast<int>(serverData->buff_len / 1000) : 0;
    return static_cast<int>(static_cast<float>(whole) - (engine::Time::Now() - startTime));
}

std::string BuffInfo::EffectName() {
    return RefData() ? RefData()->effect_res : std::string();
}
std::string BuffInfo::BuffDes() {
    return RefData() ? RefData()->text : std::string();
}
std::string BuffInfo::AnimName() {
    return RefData() ? RefData()->buffAction : std::string();
}
BuffType BuffInfo::Sort() {
    return RefData() ? RefData()->sort : BuffType::NONE;
}
BuffControlSortType BuffInfo::ContrlType() {
    return RefData() ? RefData()->controlSort : BuffControlSortType::NONE;
}
bool BuffInfo::ClientShow() {
    return RefData() && RefData()->bshow == 1;
}
std::string BuffInfo::IconName() {
    return RefData() ? RefData()->icon : std::string();
}
int BuffInfo::AnimLevel() {
    return RefData() ? RefData()->actionLevel : 0;
}
// The defaults of the numeric getters differ: without a row this one, DelayTime and Data2 give -1,
// while AnimLevel gives 0.
int BuffInfo::ChangeModelKey() {
    return RefData() ? RefData()->buff_model : -1;
}
int BuffInfo::DelayTime() {
    return RefData() ? RefData()->delaytime : -1;
}
bool BuffInfo::Positive() {
    return RefData() && RefData()->bdamage == 1;
}
ActorPropertyTag BuffInfo::Data1() {
    return RefData() ? RefData()->data1 : ActorPropertyTag::NONE;
}
std::string BuffInfo::Name() {
    return RefData() ? RefData()->name : std::string();
}
int BuffInfo::Data2() {
    return RefData() ? RefData()->data2 : -1;
}
std::string BuffInfo::AddSound() {
    return RefData() ? RefData()->soundBuffRes : std::string();
}
BuffDisplayType BuffInfo::ExtraDisPlayType() {
    return RefData() ? RefData()->displayType : BuffDisplayType::NONE;
}
std::string BuffInfo::ExtraDisPlayEffectName() {
    return RefData() ? RefData()->displayEffect : std::string();
}
bool BuffInfo::DieRetain() {
    return RefData() && RefData()->dieRetain;
}
