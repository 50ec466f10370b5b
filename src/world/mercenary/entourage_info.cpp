/*
 * Keeps one mercenary's data model in step with its sources. The constructors build the server
 * data from a scene record, a fight-list entry or a bare profession, and later messages overwrite
 * its health, energy, star and level. Row values are looked up again at each read through the
 * profession in that data, so replaced data takes effect at the next read. Skill ids are fetched
 * from Lua and stored with the data, and events are raised after the new values are in place, so
 * that handlers read the new state.
 */
#include "world/mercenary/entourage_info.h"

#include "config/rows/mercenary_rows.h"
#include "engine/core/log.h"
#include "engine/lua/lua_error.h"
#include "engine/lua/lua_ref.h"
#include "engine/math/scalar.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "protocol/messages/pt_entourage_create_model_f03a.h"
#include "protocol/messages/pt_scene_hero_prop_change_f141.h"
#include "protocol/records/on_battle_heros.h"
#include "protocol/records/scene_entourage.h"
#include "world/mercenary/equipment_info.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

constexpr std::string_view kSkillFunction = "HeroMgr.GetFightHeroSkillCfg";

/// The scripts' skill ids for the two numbers; empty when the function is missing, fails or gives no table.
std::vector<std::int32_t> ScriptSkills(std::uint64_t first, std::uint64_t second) {
    const engine::Ref<LuaEngine>& lua = LuaEngine::Instance();
    if (!lua) return {};
    // The try covers the lookup, the call and the conversion, so a script error at any of these
    // steps gives an empty list and not a partly filled one.
    try {
        const engine::LuaFunctionRef function = lua->GetLuaFunction(kSkillFunction);
        if (!function) return {};
        const auto table = function.Call<engine::LuaTableRef>(first, second);
        if (!table) return {};
        std::vector<std::int32_t> skills;
        for (const double id : table.As<std::vector<double>>()) skills.push_back(engine::ToInt(id));
        return skills;
    } catch (const engine::LuaError& error) {
        engine::Log::Error("{}: {}", kSkillFunction, error.what());
        return {};
    }
}

}  // namespace

EntourageMngData::EntourageMngData(const qz::net::NetBase::on_battle_heros& hero) {
    onlyId = hero.item_id;
    prof = static_cast<std::int32_t>(hero.type);
    pos = hero.pos;
    // Has to follow the item id, which is the key of this query.
    UpdateSkillList(true);
}

void EntourageMngData::UpdateSkillList(bool byOnlyId) {
    // By item id, an id of 7001 asks for (7001, 0); otherwise profession 3 at level 20 asks for
    // (3, 20). The old ids go first, so a failed query leaves no stale skills.
    skillIdList.clear();
    skillIdList = byOnlyId ? ScriptSkills(onlyId, 0)
                           : ScriptSkills(static_cast<std::uint64_t>(prof), static_cast<std::uint64_t>(level));
}

EntourageInfo::EntourageInfo(const qz::net::NetBase::scene_entourage& record) {
    auto data = std::make_shared<EntourageMngData>();
    data->serverInstanceID = record.eid;
    data->prof = static_cast<std::int32_t>(record.type);
    data->level = static_cast<std::int32_t>(record.level);
    data->pos = record.position;
    data->camp = static_cast<std::int32_t>(record.camp);
    data->startPosX = record.x;
    data->startPosY = record.y;
    data->startPosZ = record.z;
    data->dir = engine::ToInt(record.dir);
    data->ownerID = record.owner;
    data->ownerName = record.owner_name;
    data->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, static_cast<std::int32_t>(record.max_hp));
    data->propertyValueDic.Set(ActorPropertyTag::MPLIMIT, static_cast<std::int32_t>(record.max_mp));
    data->baseValueDic.Set(ActorBaseTag::CurHP, record.hp);
    data->baseValueDic.Set(ActorBaseTag::CurMP, record.mp);
    // The level is kept twice: the plain field above is a key of the skill query, while this entry
    // is the one that CurLevel asks for.
    data->baseValueDic.Set(ActorBaseTag::Level, record.level);
    CurStar = static_cast<std::int32_t>(record.star);
    // Must be set before ProcessEquipment, which finds its row through serverData. The pointer is
    // copied, not moved, because the skill query below still needs it.
    serverData = data;
    ProcessEquipment();
    data->UpdateSkillList(false);
}

// No skills are queried for a preview, so SkillIdList is empty.
EntourageInfo::EntourageInfo(std::int32_t prof) {
    auto data = std::make_shared<EntourageMngData>();
    data->prof = prof;
    serverData = std::move(data);
    ProcessEquipment();
}

EntourageInfo::EntourageInfo(std::shared_ptr<EntourageMngData> data) {
    // An empty record stands in for null, so that serverData is set after every constructor;
    // Update and PropUpdate dereference it without a test.
    if (!data) data = std::make_shared<EntourageMngData>();
    if (GameCenter::mainPlayerMng) {
        if (const auto& player = GameCenter::mainPlayerMng->MainPlayerInfo()) {
            // This writes into the caller's own object, so other holders of the pointer see the
            // change as well. Without a main player the data keeps the camp and owner that it came
            // with.
            data->camp = player->Camp();
            data->ownerID = player->ServerInstanceID();
        }
    }
    serverData = std::move(data);
    ProcessEquipment();
}

std::shared_ptr<EntourageMngData> EntourageInfo::GetEntourageData() const {
    return std::dynamic_pointer_cast<EntourageMngData>(serverData);
}

void EntourageInfo::HasAwake(bool value) {
    if (value == hasAwake) return;
    // Stored before the event, so a handler reads the new value, and one that sets the same value
    // again stops at the test above.
    hasAwake = value;
    if (!(OnAwakeUpdate == nullptr)) OnAwakeUpdate(value);
}

void EntourageInfo::Update(const pt_entourage_create_model_f03a& message) {
    serverData->serverInstanceID = message.oid;
    serverData->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, static_cast<std::int32_t>(message.hp));
    serverData->propertyValueDic.Set(ActorPropertyTag::MPLIMIT, static_cast<std::int32_t>(message.mp));
    serverData->baseValueDic.Set(ActorBaseTag::CurHP, message.cur_hp);
    serverData->baseValueDic.Set(ActorBaseTag::CurMP, message.cur_mp);
    CurStar = static_cast<std::int32_t>(message.star);
    // Any played_state other than 0 means alive. This comes before the awake flag, whose event may
    // lead handlers to read the alive state and the HP set above.
    IsAlive(message.played_state != 0);
    HasAwake(IsAlive());
}

void EntourageInfo::PropUpdate(const pt_scene_hero_prop_change_f141& message) {
    serverData->propertyValueDic.Set(ActorPropertyTag::HPLIMIT, static_cast<std::int32_t>(message.max_hp));
    serverData->propertyValueDic.Set(ActorPropertyTag::MPLIMIT, static_cast<std::int32_t>(message.max_mp));
    serverData->baseValueDic.Set(ActorBaseTag::CurHP, message.cur_hp);
    serverData->baseValueDic.Set(ActorBaseTag::CurMP, message.cur_mp);
    if (const auto data = GetEntourageData()) data->UpdateSkillList(true);
    // Type 2 with the value 31 sets level 31 and leaves the star alone. Other types change
    // neither, but the HP, MP and skills above are already updated.
    if (message.type == 1) {
        CurStar = static_cast<std::int32_t>(message.val);
    } else if (message.type == 2) {
        serverData->baseValueDic.Set(ActorBaseTag::Level, message.val);
    }
    // Raised for every message, also when the star is the same, so handlers must not take it as
    // proof of a new star.
    if (!(OnStarUpdate == nullptr)) OnStarUpdate();
}

void EntourageInfo::UpDateAll(std::shared_ptr<EntourageMngData> data) {
    if (!data) return;
    // A fight list's record names no owner: the mercenary stays in its camp and with its owner.
    if (data->ownerID == 0 && serverData) {
        data->camp = serverData->camp;
        if (const auto old = GetEntourageData()) {
            data->ownerID = old->ownerID;
            data->ownerName = old->ownerName;
        }
    }
    serverData = std::move(data);
    ProcessEquipment();
}

void EntourageInfo::ProcessEquipment() {
    const auto row = GetEntourageRef();
    if (!row) return;
    for (const int id : row->equipList) {
        auto equipment = std::make_shared<EquipmentInfo>(id);
        // An item id without an equipment row is skipped and leaves its slot untouched.
        if (!equipment->GetEquipmentRef()) continue;
        // Read into a local first: inside one call with std::move the order of the arguments is
        // unspecified, and the pointer could already be empty.
        const EquipmentSort slot = equipment->OldSort();
        curShowDictionary.Set(slot, std::move(equipment));
    }
}

std::shared_ptr<const EntourageRef> EntourageInfo::GetEntourageRef() const {
    // The field mirrors the latest lookup and becomes null when that fails. Callers get a shared
    // pointer of their own, so the row they hold stays valid after a later lookup.
    entourageRef = serverData ? ConfigMng::Instance().GetEntourageRef(serverData->prof) : nullptr;
    if (!entourageRef) engine::Log::Error("找不到id为：{}的佣兵数据", serverData ? serverData->prof : 0);
    return entourageRef;
}

std::int32_t EntourageInfo::RacialType() const {
    const auto row = GetEntourageRef();
    return row ? row->type : 0;
}

std::int32_t EntourageInfo::Profession() const {
    const auto row = GetEntourageRef();
    return row ? row->profession : 0;
}

std::int32_t EntourageInfo::Sex() const {
    const auto row = GetEntourageRef();
    return row ? row->sex : 0;
}

engine::Vector3 EntourageInfo::PreviewPosition() const {
    const auto row = GetEntourageRef();
    return row ? row->previewPostion : engine::Vector3{};
}

engine::Vector3 EntourageInfo::PreviewRotation() const {
    const auto row = GetEntourageRef();
    return row ? row->previewRotation : engine::Vector3{};
}

float EntourageInfo::AnimationMoveSpeedBase() const {
    const auto row = GetEntourageRef();
    return row ? row->paceSpeed : 5;
}

float EntourageInfo::ModelScale() const {
    const auto row = GetEntourageRef();
    // The fallback of 1 lets Init keep the model at its normal size, where 0 would shrink it to
    // nothing.
    return row ? row->modelScale : 1;
}

float EntourageInfo::NameHeight() const {
    const auto row = GetEntourageRef();
    return row ? row->nameHeigiht : 2;
}

std::string EntourageInfo::Assetname() const {
    const auto row = GetEntourageRef();
    return row ? row->res_name : std::string();
}

float EntourageInfo::ColliderRadius() const {
    const auto row = GetEntourageRef();
    // Without a row the general actor's radius applies instead of a fixed number.
    return row ? row->model_r : ActorInfo::ColliderRadius();
}

const std::vector<EntourageEff>* EntourageInfo::GetCurEffect() const {
    const auto row = GetEntourageRef();
    if (!row || CurStar < 5) return nullptr;
    // The result points into the row, which entourageRef still holds after the local pointer is
    // gone. A caller should not keep it across a change of the server data.
    if (CurStar == 5) return &row->fivestar_eff;
    if (CurStar < 10) return &row->sixstar_eff;
    return &row->tenstar_eff;
}

std::uint64_t EntourageInfo::ConfigID() const {
    const auto data = GetEntourageData();
    return data ? data->onlyId : 0;
}

std::uint64_t EntourageInfo::OwnerInstanceID() const {
    const auto data = GetEntourageData();
    // 0 means no owner, the same value that UpDateAll tests for.
    return data ? data->ownerID : 0;
}

std::string EntourageInfo::OwnerName() const {
    const auto data = GetEntourageData();
    return data ? data->ownerName : std::string();
}

const std::vector<std::int32_t>& EntourageInfo::SkillIdList() const {
    // Static because a reference is returned, and the fallback has to outlive the call. A
    // reference to the real list lasts only as long as the server data, and its contents change
    // with each UpdateSkillList.
    static const std::vector<std::int32_t> none;
    const auto* data = dynamic_cast<const EntourageMngData*>(serverData.get());
    return data ? data->skillIdList : none;
}

std::shared_ptr<const ConfigMng::RowList<EntourageIdleTalkRef>> EntourageInfo::curEntourageIdleTalkColl() const {
    // Without server data the lookup is made with profession 0.
    return ConfigMng::Instance().GetEntourageIdleTalkRef(serverData ? serverData->prof : 0);
}
