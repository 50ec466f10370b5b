/*
 * Loads the configuration tables through the asset cache and answers look-ups from them. Each
 * loader goes through LoadTable, which empties its table, requests the asset and files copies of
 * the rows when the answer comes, at once or later. `pendings` counts the requests still open, and
 * LoadAllConfig's callback runs when it is back to zero and all the loaders have been started. The
 * look-ups return shared pointers to constant rows, so a row in use outlives a reload. A look-up
 * made before its table is filled is an ordinary miss.
 */
#include "config/config_mng.h"

#include <fmt/core.h>

#include "assets/asset_mng.h"
#include "engine/core/log.h"
#include "foundation/words/bad_word_checker.h"

namespace {

/// The row under the key; a miss logs "{name} 中找不到索引为{key}的配置!" unless the name is empty.
template <class Key, class Value>
Value Lookup(const OrderedMap<Key, Value>& table, const Key& key, std::string_view name) {
    // The value is itself a shared pointer, so the copy handed back keeps the row alive after the
    // table is cleared.
    if (const auto* found = table.Find(key)) return *found;
    if (!name.empty()) engine::Log::Error(fmt::format("{} 中找不到索引为{}的配置!", name, key));
    return nullptr;
}

// Copies the row out of the asset, whose own list may go when the cache is cleared.
template <class Row>
ConfigMng::RowPtr<Row> Share(const Row& row) {
    return std::make_shared<const Row>(row);
}

}  // namespace

const engine::Frame::System ConfigMng::forget{engine::Frame::Phase::Restart, &ConfigMng::Forget};

// Resets only the bookkeeping of a load; the filed rows stay and can still be looked up. Dropping
// the callback keeps the next run from calling into the one that ended.
void ConfigMng::Forget() {
    ConfigMng& configs = Instance();
    configs.pendings = 0;
    configs.starting = false;
    configs.loadedCallback = nullptr;
}

// Created on the first call and kept until the program ends, so the load callbacks may hold `this`
// and references to the tables.
ConfigMng& ConfigMng::Instance() {
    static ConfigMng instance;
    return instance;
}

// A second call replaces a callback that has not run yet, so only the later caller is told.
void ConfigMng::LoadAllConfig(std::function<void()> finish) {
    // Must be stored before the first request, since answers may come inside the requests.
    loadedCallback = std::move(finish);
    // A table that the cache holds already is answered inside its request; the callback waits for all 27 to start.
    starting = true;
    InitArrowRefTable();
    InitPlayerConfigRefTable();
    InitPlayerExpRefTable();
    InitSceneRefTable();
    InitTranslateTextReplaceConfigRefTable();
    InitEquipmentRefTable();
    InitSkillMainRefTable();
    InitSkillPerformanceRefTable();
    InitSkillBuffRefTable();
    InitSkillLvDataRefTable();
    InitMonsterTable();
    InitRelationRefTable();
    InitPassiveSkillRefTable();
    InitCampRefTable();
    InitDungeonRefTable();
    InitTrapRefTable();
    InitBubbleRefTable();
    InitEntourageRefTable();
    InitOccupationInitBlueBarRefTableTable();
    InitEntourageIdleTalkRefTable();
    InitParaRefTable();
    InitGuildDropContentRefTable();
    InitBadWordsRefTable();
    InitArtifactRefTable();
    InitSoundRefTable();
    InitSpecialModelRefTable();
    InitCameraParamRefTable();
    // When every table was answered inside its request, each of those answers found `starting` set
    // and returned, so no later one is left to report the end; this check does it. Without the
    // flag, the first cached table would take `pendings` from 1 back to 0 and run the callback
    // with 26 tables not yet requested.
    starting = false;
    if (pendings <= 0) OnConfigLoaded();
}

// The common path of the loaders: `clear` runs at once and `file` only when the asset arrives, so
// look-ups between the two find the table empty.
template <class TableT, class File>
void ConfigMng::LoadTable(std::string_view assetName, std::function<void()> clear, File file) {
    // Counted before the request, because the answer may come inside it and take the count down
    // again.
    ++pendings;
    clear();
    const std::string path = AssetMng::GetPathWithoutExtension(assetName) + extension;
    AssetMng* cache = AssetMng::Instance();
    if (!cache) {
        engine::Log::Error("No asset cache to load " + path);
        // Takes the count back and reports, so that a load without a cache still ends and its
        // callback runs, with the tables empty.
        --pendings;
        return OnConfigLoaded();
    }
    // The reference is not kept: the cache lets the tables go when it is cleared after the load.
    cache->LoadAsset(
        path,
        [this, file](const std::shared_ptr<AssetMng::AssetResRef>& answer) {
            // An answer without a table of this type files nothing but still counts as done, so
            // one failed asset does not hold up the load. The rows are filed before the count
            // drops, because the last answer runs the callback, which may look them up.
            if (const auto table = answer->GetAsset<TableT>()) file(table->infoList);
            --pendings;
            OnConfigLoaded();
        },
        true);
}

// For tables with one key per row. `key` points to the member that holds the key, so a loader only
// names its asset, its table and that member. The answer may come after this returns, so `table`
// must be a member of the lasting instance, not a local.
template <class TableT, class Key, class Row>
void ConfigMng::LoadKeyed(std::string_view assetName, Table<Row, Key>& table, Key Row::*key) {
    LoadTable<TableT>(
        assetName, [&table] { table.Clear(); },
        [&table, key](const std::vector<Row>& rows) {
            for (const Row& row : rows) table.Set(row.*key, Share(row));
        });
}

void ConfigMng::OnConfigLoaded() {
    if (pendings > 0 || starting || !loadedCallback) return;
    // The callback is moved out and the member emptied before the call, so it runs once, and a
    // callback that starts another load does not have its new callback wiped afterwards.
    const auto finish = std::move(loadedCallback);
    loadedCallback = nullptr;
    finish();
}

// ---- the loaders ----

void ConfigMng::InitArrowRefTable() {
    // Asset names are given without an extension, as LoadTable puts its own on the end.
    LoadKeyed<ArrowRefTable>("Config/ArrowConfig", arrowRefTable, &ArrowRef::arrowId);
}
void ConfigMng::InitPlayerConfigRefTable() {
    LoadKeyed<PlayerConfigRefTable>("Config/PlayerCharConfig", playerConfigRefTable, &PlayerConfig::id);
}
void ConfigMng::InitPlayerExpRefTable() {
    // Keyed by the level itself, so GetPlayerExpRef takes a level and not a row id.
    LoadKeyed<PlayerExpRefTable>("Config/playerExpConfig", playerExpRefTable, &PlayerExpRef::level);
}
void ConfigMng::InitSceneRefTable() {
    LoadKeyed<::SceneRefTable>("Config/SceneConfig", sceneRefTable, &SceneRef::id);
}
void ConfigMng::InitTranslateTextReplaceConfigRefTable() {
    // The one table here keyed by text; LoadKeyed takes the key's type from the member.
    LoadKeyed<TranslateTextReplaceConfigRefTable>("Config/Translate", translateTextReplaceConfigRefTable,
                                                  &TranslateTextReplaceConfigRef::key);
}
void ConfigMng::InitEquipmentRefTable() {
    LoadKeyed<EquipmentRefTable>("Config/ItemConfig", equipmentRefTable, &EquipmentRef::id);
}
void ConfigMng::InitSkillMainRefTable() {
    // The main, performance and level data tables are all keyed by skill id, so one id reads a
    // skill's row in each of the three.
    LoadKeyed<SkillMainConfigRefTable>("Config/skillMainConfig", skillMainRefTable, &SkillMainConfigRef::skillId);
}
void ConfigMng::InitSkillPerformanceRefTable() {
    LoadKeyed<SkillPerformanceRefTable>("Config/skillPerformanceConfig", skillPerformanceRefTable,
                                        &SkillPerformanceRef::skillId);
}
void ConfigMng::InitSkillBuffRefTable() {
    LoadKeyed<SkillBuffRefTable>("Config/buffConfig", skillBuffRefTable, &SkillBuffRef::id);
}
void ConfigMng::InitSkillLvDataRefTable() {
    LoadKeyed<SkillLvDataRefTable>("Config/skillLevelDataConfig", skillLvDataRefTable, &SkillLvDataRef::skillId);
}
void ConfigMng::InitMonsterTable() {
    LoadKeyed<MonsterRefTable>("Config/MonsterConfig", monsterTable, &MonsterRef::id);
}
void ConfigMng::InitPassiveSkillRefTable() {
    LoadKeyed<PassiveSkillRefTable>("Config/passiveSkillConfig", passiveSkillRefTable, &PassiveSkillRef::id);
}
void ConfigMng::InitCampRefTable() {
    LoadKeyed<CampRefTable>("Config/CampConfig", campRefTable, &CampRef::campId);
}
void ConfigMng::InitTrapRefTable() {
    LoadKeyed<TrapRefTable>("Config/TrapConfig", trapRefTable, &TrapRef::trapId);
}
void ConfigMng::InitBubbleRefTable() {
    LoadKeyed<BubbleRefTable>("Config/PopoConfig", bubbleRefTable, &BubbleRef::id);
}
void ConfigMng::InitEntourageRefTable() {
    LoadKeyed<EntourageRefTable>("Config/Entourage", entourageRefTable, &EntourageRef::id);
}
void ConfigMng::InitOccupationInitBlueBarRefTableTable() {
    LoadKeyed<OccupationInitBlueBarRefTable>("Config/Occupation", occupationInitBlueBarRefTable,
                                             &OccupationInitBlueBarRef::id);
}
void ConfigMng::InitParaRefTable() {
    LoadKeyed<ParaConfigRefTable>("Config/paraConfig", paraRefTable, &ParaConfigRef::id);
}
void ConfigMng::InitGuildDropContentRefTable() {
    // Keyed by the row's own id. Several rows may share a dropContentId, which is why
    // GetDropItemListByDropId scans the table instead of looking the key up.
    LoadKeyed<DropContentRefTable>("Config/DropContentConfig", dropContentRefTable, &DropContentRef::id);
}
void ConfigMng::InitArtifactRefTable() {
    LoadKeyed<ArtifactRefTable>("Config/godWeaponConfig", artifactRefTable, &ArtifactRef::id);
}
void ConfigMng::InitSoundRefTable() {
    LoadKeyed<SounDeffectRefTable>("Config/Soundeffect", soundRefTable, &SounDeffectRef::id);
}
void ConfigMng::InitSpecialModelRefTable() {
    LoadKeyed<Special3dModelRefTable>("Config/3DModel", specialModelRefTable, &Special3dModelRef::id);
}

// The six that file otherwise.

void ConfigMng::InitRelationRefTable() {
    // Rows are filed under their first camp, the one whose view they hold. InitData runs on the
    // copy, which leaves the asset's row alone, and before the copy is filed, so no look-up meets
    // a row without it.
    LoadTable<RelationRefTable>(
        "Config/RelationConfig", [this] { relationRefTable.Clear(); },
        [this](const std::vector<RelationRef>& rows) {
            for (const RelationRef& row : rows) {
                auto filed = std::make_shared<RelationRef>(row);
                filed->InitData();
                relationRefTable.Set(row.camp1, std::move(filed));
            }
        });
}

// Files one shared row under two keys, the dungeon's id and its scene. Both tables are cleared
// together, so they describe the same load.
void ConfigMng::InitDungeonRefTable() {
    LoadTable<DungeonRefTable>(
        "Config/dungenConfig",
        [this] {
            dungeonRefTable.Clear();
            dungeonSceneTypeTable.Clear();
        },
        [this](const std::vector<DungeonRef>& rows) {
            for (const DungeonRef& row : rows) {
                const auto filed = Share(row);
                dungeonRefTable.Set(row.id, filed);
                dungeonSceneTypeTable.Set(row.dungeonScene, filed);
            }
        });
}

// Several rows may have one id, so they are gathered into a list in row order: ids 3, 3, 5 give a
// list of two under 3 and a list of one under 5.
void ConfigMng::InitEntourageIdleTalkRefTable() {
    LoadTable<EntourageIdleTalkRefTable>(
        "Config/Paopao", [this] { entourageIdleTalkRefTable.Clear(); },
        [this](const std::vector<EntourageIdleTalkRef>& rows) {
            for (const EntourageIdleTalkRef& row : rows) {
                auto& list = entourageIdleTalkRefTable[row.id];
                // The index operator has just put in an empty pointer for a new id. A reload makes
                // new lists, so a caller that still holds an old one sees no change in it.
                if (!list) list = std::make_shared<RowList<EntourageIdleTalkRef>>();
                list->push_back(Share(row));
            }
        });
}

// Keeps no table here: the first row's content goes straight to the word filter, so there is
// nothing to clear and further rows are not read.
void ConfigMng::InitBadWordsRefTable() {
    LoadTable<BadWordsRefTable>(
        "Config/BadWords", [] {},
        [](const std::vector<BadWordsRef>& rows) {
            // A table without rows leaves the filter's list as it is.
            if (!rows.empty()) BadWordChecker::SetBadWords(rows.front().content);
        });
}

// Sorts the rows into four lists by type: 0 default, 1 camp, 2 battle, 3 challenged.
// GetCurSceneTypeCameraData indexes its own array in the same order, so the two must change
// together. A row of any other type is skipped.
void ConfigMng::InitCameraParamRefTable() {
    LoadTable<CameraParamRefTable>(
        "Config/SceneCamera",
        [this] {
            defaultCameraDatas.clear();
            CampCameraDatas.clear();
            BattleCameraDatas.clear();
            challengedCameraDatas.clear();
        },
        [this](const std::vector<NewCameraParam>& rows) {
            RowList<NewCameraParam>* const lists[] = {&defaultCameraDatas, &CampCameraDatas, &BattleCameraDatas,
                                                      &challengedCameraDatas};
            for (const NewCameraParam& row : rows) {
                if (row.type >= 0 && row.type < 4) lists[row.type]->push_back(Share(row));
            }
        });
}

// Fills two tables: rows by id, then for each scene the list of points that stand in it.
void ConfigMng::InitFlyPointRefTable() {
    LoadTable<FlyPointRefTable>(
        "Config/FlyPointConfig",
        [this] {
            flyPointRefTable.Clear();
            sceneFlyPointRefTable.Clear();
        },
        [this](const std::vector<FlyPointRef>& rows) {
            for (const FlyPointRef& row : rows) flyPointRefTable.Set(row.id, Share(row));
            // Goes over the filed table rather than the asset's rows, so both tables share the
            // same row objects. The order of a scene's list decides which chain
            // GetPathFlyPointList finds first.
            for (const auto& [id, row] : flyPointRefTable) {
                auto& list = sceneFlyPointRefTable[row->scene];
                if (!list) list = std::make_shared<RowList<FlyPointRef>>();
                list->push_back(row);
            }
        });
}

// ---- the look-ups ----

ConfigMng::RowPtr<ArrowRef> ConfigMng::GetArrowRef(int _id) const {
    return Lookup(arrowRefTable, _id, "ArrowRefTable");
}
ConfigMng::RowPtr<ArtifactRef> ConfigMng::GetArtifactRef(int _id) const {
    return Lookup(artifactRefTable, _id, "artifactRefTable");
}
ConfigMng::RowPtr<CampRef> ConfigMng::GetCampRef(int _id) const {
    return Lookup(campRefTable, _id, "campRefTable");
}
ConfigMng::RowPtr<DungeonRef> ConfigMng::GetDungeonRef(int _id) const {
    return Lookup(dungeonRefTable, _id, "dungeonRefTable");
}
// Looks up by scene id, not by dungeon id. Many scenes may belong to no dungeon, so a miss is only
// a warning, which is why this does not go through Lookup.
ConfigMng::RowPtr<DungeonRef> ConfigMng::GetDungeonSceneTypeRef(int _sceneID) const {
    if (const auto* found = dungeonSceneTypeTable.Find(_sceneID)) return *found;
    engine::Log::Warning(
        fmt::format("dungeonSceneTypeTable 中找不到索引为{}的配置!不属于副本配置id    "
                    "PS:这个是tips不是报错 因为场景表和副本表不是一一对应",
                    _sceneID));
    return nullptr;
}
// Goes through the whole table on each call and returns the matches in table order. An id that no
// row has gives an empty list and logs nothing.
ConfigMng::RowList<DropContentRef> ConfigMng::GetDropItemListByDropId(int _dropId) const {
    RowList<DropContentRef> found;
    for (const auto& [id, row] : dropContentRefTable) {
        if (row->dropContentId == _dropId) found.push_back(row);
    }
    return found;
}
// The empty name keeps a miss silent; the caller has to handle the null.
ConfigMng::RowPtr<EntourageRef> ConfigMng::GetEntourageRef(int _id) const {
    return Lookup(entourageRefTable, _id, "");
}
// A miss gives null, not an empty list, unlike GetFlyPointRefByScene.
std::shared_ptr<const ConfigMng::RowList<EntourageIdleTalkRef>> ConfigMng::GetEntourageIdleTalkRef(int _type) const {
    return Lookup(entourageIdleTalkRefTable, _type, "entourageIdleTalkRefTable");
}
ConfigMng::RowPtr<EquipmentRef> ConfigMng::GetEquipmentRef(int _id) const {
    return Lookup(equipmentRefTable, _id, "equipmentRefTable");
}
ConfigMng::RowPtr<FlyPointRef> ConfigMng::GetFlyPointRef(int _id) const {
    return Lookup(flyPointRefTable, _id, "flyPointRefTable");
}
// Returns a copy of the list, so the caller can go through it whatever happens to the table. A
// scene without fly points gives an empty list and no log, which the path search takes as a dead
// end.
ConfigMng::RowList<FlyPointRef> ConfigMng::GetFlyPointRefByScene(int _sceneID) const {
    const auto* found = sceneFlyPointRefTable.Find(_sceneID);
    return found && *found ? **found : RowList<FlyPointRef>();
}
ConfigMng::RowPtr<MonsterRef> ConfigMng::GetMonsterRef(int _id) const {
    return Lookup(monsterTable, _id, "monsterTable");
}
ConfigMng::RowPtr<OccupationInitBlueBarRef> ConfigMng::GetOccupationInitBlueBarRef(int _occ) const {
    return Lookup(occupationInitBlueBarRefTable, _occ, "occupationInitBlueBarRefTable");
}
ConfigMng::RowPtr<PlayerConfig> ConfigMng::GetPlayerConfig(int _id) const {
    return Lookup(playerConfigRefTable, _id, "PlayerConfigRefTable");
}
ConfigMng::RowPtr<PlayerExpRef> ConfigMng::GetPlayerExpRef(int _Lv) const {
    return Lookup(playerExpRefTable, _Lv, "PlayerExpRefTable");
}
ConfigMng::RowPtr<BubbleRef> ConfigMng::GetBubbleRef(int _id) const {
    return Lookup(bubbleRefTable, _id, "bubbleRefTable");
}
ConfigMng::RowPtr<ParaConfigRef> ConfigMng::GetParaRef(int _id) const {
    return Lookup(paraRefTable, _id, "");
}
ConfigMng::RowPtr<PassiveSkillRef> ConfigMng::GetPassiveSkillRef(int _id) const {
    return Lookup(passiveSkillRefTable, _id, "passiveSkillRefTable");
}

// The row is found by the camp that asks, so the order of the two camps matters. Null means either
// that this camp has no row or that its row has no entry for the target in this scene type.
std::shared_ptr<const RelationCompareRef> ConfigMng::GetRelationRef(int _selfCamp, int _targetCamp,
                                                                    SceneType _sceneType) const {
    const auto relation = Lookup(relationRefTable, _selfCamp, "");
    return relation ? relation->GetCompareRelation(_sceneType, _selfCamp, _targetCamp) : nullptr;
}

// Does not use GetRelationRef, because its null would blur two cases with opposite answers. A camp
// without a row attacks nobody, while a camp with a row that lacks an entry for the target attacks
// it by itself. If camp 1 has a row without camp 9, the answer is AUTOMATEDATTACKS; if camp 1 has
// no row, it is NO_ATTAK.
RelationType ConfigMng::GetRelationType(int _selfCamp, int _targetCamp, SceneType _sceneType) const {
    const auto relation = Lookup(relationRefTable, _selfCamp, "");
    if (!relation) return RelationType::NO_ATTAK;
    const auto entry = relation->GetCompareRelation(_sceneType, _selfCamp, _targetCamp);
    return entry ? entry->relation : RelationType::AUTOMATEDATTACKS;
}

// Both kinds of miss give the same opaque yellow, unlike GetRelationType, which tells them apart.
engine::Color ConfigMng::GetRelationColor(int _selfCamp, int _targetCamp, SceneType _sceneType) const {
    const auto entry = GetRelationRef(_selfCamp, _targetCamp, _sceneType);
    return entry ? entry->color : engine::Color{1, 0.92f, 0.016f, 1};
}

// Falls back to opaque black when there is no entry.
engine::Color ConfigMng::GetRelationStrokeColor(int _selfCamp, int _targetCamp, SceneType _sceneType) const {
    const auto entry = GetRelationRef(_selfCamp, _targetCamp, _sceneType);
    return entry ? entry->colSide : engine::Color{0, 0, 0, 1};
}

ConfigMng::RowPtr<SceneRef> ConfigMng::GetSceneRef(int _id) const {
    return Lookup(sceneRefTable, _id, "sceneRefTable");
}
// Compares the loading type, not the scene's `sort`. An id without a row makes the answer false,
// even when both ids are the same.
bool ConfigMng::IsSameTypeScene(int _originID, int _newID) const {
    const auto origin = GetSceneRef(_originID);
    const auto next = GetSceneRef(_newID);
    return origin && next && origin->loadingType == next->loadingType;
}
ConfigMng::RowPtr<SkillMainConfigRef> ConfigMng::GetSkillMainConfigRef(int _id) const {
    return Lookup(skillMainRefTable, _id, "skillMainRefTable");
}
ConfigMng::RowPtr<SkillPerformanceRef> ConfigMng::GetSkillPerformanceRef(int _id) const {
    return Lookup(skillPerformanceRefTable, _id, "skillPerformanceRefTable");
}
ConfigMng::RowPtr<SkillBuffRef> ConfigMng::GetSkillBuffRef(int _id) const {
    return Lookup(skillBuffRefTable, _id, "SkillBuffRefTable");
}
ConfigMng::RowPtr<SkillLvDataRef> ConfigMng::GetSkillLvDataRef(int _skillID) const {
    return Lookup(skillLvDataRefTable, _skillID, "skillLvDataRef");
}
ConfigMng::RowPtr<TrapRef> ConfigMng::GetTrapRef(int _id) const {
    return Lookup(trapRefTable, _id, "trapRefTable");
}
ConfigMng::RowPtr<TranslateTextReplaceConfigRef> ConfigMng::GetTextReplaceConfigRef(const std::string& _key) const {
    return Lookup(translateTextReplaceConfigRefTable, _key, "");
}
// A missing key gives an empty text without a log, so a caller cannot tell it from a row whose
// value is empty.
std::string ConfigMng::GetTextLanguageStr(const std::string& _key) const {
    const auto row = GetTextReplaceConfigRef(_key);
    return row ? row->value : std::string();
}
// Gives the sound's name rather than its row. A miss logs an error and gives an empty name.
std::string ConfigMng::GetSoundEffectRef(int _id) const {
    const auto row = Lookup(soundRefTable, _id, "soundRefTable");
    return row ? row->name : std::string();
}
ConfigMng::RowPtr<Special3dModelRef> ConfigMng::GetSpecialModelRef(int _id) const {
    return Lookup(specialModelRefTable, _id, "specialModelRefTable");
}

// Takes the first row for the scene in the list of the type. Failing that, it takes the first
// battle row, whichever scene that belongs to: type 0 with a scene that has no default row still
// gets a camera. Null, with an error, comes only when the battle list is empty too.
ConfigMng::RowPtr<NewCameraParam> ConfigMng::GetCurSceneTypeCameraData(int _type, int _sceneid) const {
    // `chosen` is a reference, so a type outside 0 to 3 needs an empty list that outlives the
    // expression.
    static const RowList<NewCameraParam> none;
    const RowList<NewCameraParam>* const lists[] = {&defaultCameraDatas, &CampCameraDatas, &BattleCameraDatas,
                                                    &challengedCameraDatas};
    const RowList<NewCameraParam>& chosen = _type >= 0 && _type < 4 ? *lists[_type] : none;
    for (const auto& row : chosen) {
        if (row->sceneId == _sceneid) return row;
    }
    if (!BattleCameraDatas.empty()) return BattleCameraDatas.front();
    engine::Log::Error(fmt::format("BattleCameraDatas 中找不到索引为{}的配置!", _sceneid));
    return nullptr;
}
