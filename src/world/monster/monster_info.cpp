/*
 * Turns the server's scene record of a monster into the data that the rest of the client asks for.
 * The record's type selects a configuration row, and the readers reach that row through one cached
 * lookup, so they follow a change of type without further work. Construction stores the record
 * first, then takes the collider radius from the row, then fills the default equipment. Later
 * updates write into the record or replace it and raise events afterwards, so a listener that
 * reads back finds the new values. Facts about one monster, such as owner and extra scale, come
 * from the record; facts about its type come from the row.
 */
#include "world/monster/monster_info.h"

#include "config/config_mng.h"
#include "config/rows/monster_rows.h"
#include "engine/math/scalar.h"
#include "protocol/records/scene_monster.h"
#include "world/mercenary/equipment_info.h"

MonsterData::MonsterData(const qz::net::NetBase::scene_monster& record) {
    Update(record);
}

void MonsterData::Update(const qz::net::NetBase::scene_monster& record) {
    serverInstanceID = record.mid;
    // The type is the key of the row lookup in RefData, so writing it here changes what the row
    // readers answer.
    prof = static_cast<std::int32_t>(record.type);
    startPosX = record.x;
    startPosY = record.y;
    startPosZ = record.z;
    // The fraction is cut toward zero: 89.9 becomes 89.
    dir = engine::ToInt(record.dir);
    camp = static_cast<std::int32_t>(record.camp);
    ownerID = record.ownerID;
    masterID = record.master;
    serverMonsterName = record.name;
    monsterScale = record.scale;
    // MonsterInfo::Update reports just the HP after this; a new level or MP is stored without an
    // event from that method.
    baseValueDic.Set(ActorBaseTag::CurHP, record.hp);
    baseValueDic.Set(ActorBaseTag::Level, record.level);
    baseValueDic.Set(ActorBaseTag::CurMP, record.mp);
    for (const auto& attribute : record.property_list) {
        propertyValueDic.Set(static_cast<ActorPropertyTag>(attribute.attr), static_cast<std::int32_t>(attribute.val));
    }
}

MonsterInfo::MonsterInfo(const qz::net::NetBase::scene_monster& record)
    : MonsterInfo(std::make_shared<MonsterData>(record)) {}

MonsterInfo::MonsterInfo(std::shared_ptr<MonsterData> data) {
    // Must come before RefData, which takes the type from this record and would look up type 0
    // without it.
    serverData = std::move(data);
    const auto row = RefData();
    if (row) colliderRadius = row->cmodel_r;
    // A virtual call inside a constructor runs this class's version, even when the object being
    // built is of a derived class.
    ProcessServerData(serverData);
}

MonsterInfo::MonsterInfo(std::shared_ptr<const MonsterRef> row) {
    auto data = std::make_shared<MonsterData>();
    data->serverInstanceID = 0;
    if (row) data->prof = row->id;
    serverData = std::move(data);
    // Seeds the cache. The record's type was set to the row's id above, so RefData returns this
    // very row without a lookup. The argument is moved from here, which is why the next line reads
    // the member.
    refData = std::move(row);
    if (refData) colliderRadius = refData->cmodel_r;
    ProcessServerData(serverData);
}

void MonsterInfo::Update(const qz::net::NetBase::scene_monster& record) {
    const auto data = GetMonsterData();
    if (!data) return;
    data->Update(record);
    // Raised on each update, whether or not the HP changed, and with the value just stored.
    if (OnBaseUpdate) OnBaseUpdate(ActorBaseTag::CurHP, CurHP(), false);
}

void MonsterInfo::Update(std::shared_ptr<MonsterData> data) {
    // Unlike the overload for a scene record, this swaps the whole record, so values that the new
    // one lacks are gone. The event's NONE and 0 stand for no single property.
    serverData = std::move(data);
    if (OnPropertyUpdate) OnPropertyUpdate(ActorPropertyTag::NONE, 0, false);
}

void MonsterInfo::UpdateOwner(std::uint64_t ownerID) {
    const auto data = GetMonsterData();
    if (!data || data->ownerID == ownerID) return;
    // Stored before the event, so a listener that calls OwnerID gets the new owner. An order that
    // repeats the current owner has already returned above.
    data->ownerID = ownerID;
    if (OnOwnerUpdate) OnOwnerUpdate();
}

void MonsterInfo::ProcessServerData(const std::shared_ptr<ActorData>&) {
    // Emptied first, so a second run leaves no item of an earlier row in a slot that the current
    // row does not fill.
    defaultDictionary.Clear();
    if (const auto row = RefData()) {
        for (const int id : row->equipList) {
            auto item = std::make_shared<EquipmentInfo>(id);
            // Read before the item is moved away; inside the call below, the order of the two
            // arguments would not be guaranteed. Two ids for one slot leave the later item.
            const EquipmentSort slot = item->OldSort();
            defaultDictionary.Set(slot, std::move(item));
        }
    }
    UpadateEquipments({});
}

std::shared_ptr<MonsterInfo> MonsterInfo::Create(const qz::net::NetBase::scene_monster& record) {
    // The constructors accept a type without a row, so the refusal has to happen here, before
    // anything is built.
    if (!ConfigMng::Instance().GetMonsterRef(static_cast<int>(record.type))) return nullptr;
    return std::make_shared<MonsterInfo>(record);
}

std::shared_ptr<const MonsterRef> MonsterInfo::RefData() const {
    const int prof = serverData ? serverData->prof : 0;
    // The id check keeps the cache in step with the record: with row 12 cached and a record that
    // turns to type 15, the test fails and row 15 replaces it. A failed lookup stores null, so the
    // next call asks again.
    if (refData && refData->id == prof) return refData;
    refData = ConfigMng::Instance().GetMonsterRef(prof);
    return refData;
}

// The readers of the row. Those that need it answer the type's zero without one, after the lookup's error line.
namespace {
// Returns a copy, so the result does not depend on how long the row lives. Readers for which zero
// would be a harmful default, such as the scales, pass their own fallback.
template <class Value, class Read>
Value FromRow(const std::shared_ptr<const MonsterRef>& row, Read read, Value fallback = Value{}) {
    return row ? static_cast<Value>(read(*row)) : fallback;
}
}  // namespace

float MonsterInfo::StaticSpeed() const {
    return FromRow<float>(RefData(), [](const MonsterRef& row) { return row.baseMoveSpd; });
}
float MonsterInfo::BornTime() const {
    return FromRow<float>(RefData(), [](const MonsterRef& row) { return row.bornTime; });
}
std::string MonsterInfo::AssetName() const {
    return FromRow<std::string>(RefData(), [](const MonsterRef& row) { return row.resName; });
}
float MonsterInfo::Hight() const {
    return FromRow<float>(RefData(), [](const MonsterRef& row) { return row.model_y; });
}
float MonsterInfo::NameHight() const {
    // The row holds hundredths: 200 gives 2.
    return FromRow<float>(RefData(), [](const MonsterRef& row) { return row.name_height / 100; });
}
bool MonsterInfo::IsBoss() const {
    return FromRow<bool>(RefData(), [](const MonsterRef& row) { return row.rank_level == MonsterType::Leader; });
}
int MonsterInfo::Profession() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.profession; });
}
// Points into the row that the cache holds. Copy whatever must outlast a change of the record's
// type.
const std::vector<MonsterEffect>* MonsterInfo::Effects() const {
    const auto row = RefData();
    return row ? &row->effects : nullptr;
}
float MonsterInfo::DeadDisapearTime() const {
    // The row counts in milliseconds: 2500 gives 2.5 seconds.
    return FromRow<float>(RefData(), [](const MonsterRef& row) { return row.corpse_remain_time / 1000.0f; });
}
std::string MonsterInfo::BornEffect() const {
    return FromRow<std::string>(RefData(), [](const MonsterRef& row) { return row.bornEffect; });
}
std::string MonsterInfo::BornAnim() const {
    return FromRow<std::string>(RefData(), [](const MonsterRef& row) { return row.bornAnim; });
}
// Answers the level of the row, not the Level base value that the server's record carries.
int MonsterInfo::Level() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.lv; });
}
int MonsterInfo::Star() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.star; });
}
int MonsterInfo::Sex() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.sex; });
}
int MonsterInfo::Type() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.type; });
}
std::string MonsterInfo::Bone_Name() const {
    return BoneName();
}
std::string MonsterInfo::BoneName() const {
    return FromRow<std::string>(RefData(), [](const MonsterRef& row) { return row.boneName; });
}
std::string MonsterInfo::DeadEffectName() const {
    return FromRow<std::string>(RefData(), [](const MonsterRef& row) { return row.dead_action; });
}
float MonsterInfo::ModelScale() const {
    // The row counts in ten-thousandths: 15000 gives 1.5. A missing row gives 1, which leaves the
    // model at its own size.
    return FromRow<float>(
        RefData(), [](const MonsterRef& row) { return row.model_scale / 10000.0f; }, 1.0f);
}
float MonsterInfo::PreviewScale() const {
    return FromRow<float>(
        RefData(), [](const MonsterRef& row) { return row.preview_scale; }, 1.0f);
}
engine::Vector3 MonsterInfo::PreviewPosition() const {
    return FromRow<engine::Vector3>(RefData(), [](const MonsterRef& row) { return row.previewPscale; });
}
engine::Vector3 MonsterInfo::PreviewRotation() const {
    return FromRow<engine::Vector3>(RefData(), [](const MonsterRef& row) { return row.previewRscale; });
}
int MonsterInfo::NormalAbility() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.skill_public; });
}
const std::vector<int>* MonsterInfo::SpecialAbility() const {
    const auto row = RefData();
    return row ? &row->skill : nullptr;
}
int MonsterInfo::ScaleType() const {
    return FromRow<int>(RefData(), [](const MonsterRef& row) { return row.volume; });
}
::MonsterType MonsterInfo::MonsterType() const {
    // The leading colons name the enum, because inside the class the plain name means this method.
    return FromRow<::MonsterType>(RefData(), [](const MonsterRef& row) { return row.rank_level; });
}
// Falls back to the general actor pace instead of zero when there is no row.
float MonsterInfo::AnimationMoveSpeedBase() const {
    const auto row = RefData();
    return row ? row->paceSpeed : ActorInfo::AnimationMoveSpeedBase();
}

std::uint64_t MonsterInfo::OwnerID() const {
    const auto data = GetMonsterData();
    return data ? data->ownerID : 0;
}

float MonsterInfo::ModelScaleBuff() const {
    const auto data = GetMonsterData();
    return data ? data->monsterScale : 1.0f;
}

std::shared_ptr<MonsterData> MonsterInfo::GetMonsterData() const {
    return std::dynamic_pointer_cast<MonsterData>(serverData);
}
