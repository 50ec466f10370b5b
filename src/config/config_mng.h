#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/tables.h"
#include "engine/core/frame.h"
#include "engine/math/color.h"
#include "foundation/containers/ordered_map.h"

/// The game's read-only configuration tables, loaded together after the hot update and looked up by key.
///
/// Each table arrives as the main asset of its own package under "Config/". Its rows are copied out, so that a row
/// handed out stays valid after the asset cache has let the table go, and across a later full load. A lookup that
/// misses logs the table's name and the key, and gives null; none throws.
class ConfigMng {
public:
    template <class Row>
    using RowPtr = std::shared_ptr<const Row>;
    template <class Row>
    using RowList = std::vector<RowPtr<Row>>;
    /// Walked in the order in which keys were first filed.
    template <class Row, class Key = int>
    using Table = OrderedMap<Key, RowPtr<Row>>;

    static ConfigMng& Instance();

    /// Starts the 27 loaders; `finish` runs once, after all of them have been started and answered.
    void LoadAllConfig(std::function<void()> finish);

    void InitArrowRefTable();
    void InitPlayerConfigRefTable();
    void InitPlayerExpRefTable();
    void InitSceneRefTable();
    void InitTranslateTextReplaceConfigRefTable();
    void InitEquipmentRefTable();
    void InitSkillMainRefTable();
    void InitSkillPerformanceRefTable();
    void InitSkillBuffRefTable();
    void InitSkillLvDataRefTable();
    void InitMonsterTable();
    void InitRelationRefTable();
    void InitPassiveSkillRefTable();
    void InitCampRefTable();
    void InitDungeonRefTable();
    void InitTrapRefTable();
    void InitBubbleRefTable();
    void InitEntourageRefTable();
    void InitOccupationInitBlueBarRefTableTable();
    void InitEntourageIdleTalkRefTable();
    void InitParaRefTable();
    void InitGuildDropContentRefTable();
    void InitBadWordsRefTable();
    void InitArtifactRefTable();
    void InitSoundRefTable();
    void InitSpecialModelRefTable();
    void InitCameraParamRefTable();
    /// Not part of the full load.
    void InitFlyPointRefTable();

    RowPtr<ArrowRef> GetArrowRef(int _id) const;
    RowPtr<ArtifactRef> GetArtifactRef(int _id) const;
    RowPtr<CampRef> GetCampRef(int _id) const;
    RowPtr<DungeonRef> GetDungeonRef(int _id) const;
    /// The dungeon of a scene; a miss is only a warning, since not every scene is a dungeon.
    RowPtr<DungeonRef> GetDungeonSceneTypeRef(int _sceneID) const;
    /// Every drop-content row of the group, in filing order.
    RowList<DropContentRef> GetDropItemListByDropId(int _dropId) const;
    /// Silent on a miss.
    RowPtr<EntourageRef> GetEntourageRef(int _id) const;
    std::shared_ptr<const RowList<EntourageIdleTalkRef>> GetEntourageIdleTalkRef(int _type) const;
    RowPtr<EquipmentRef> GetEquipmentRef(int _id) const;
    RowPtr<FlyPointRef> GetFlyPointRef(int _id) const;
    /// A new empty list for a scene without fly points.
    RowList<FlyPointRef> GetFlyPointRefByScene(int _sceneID) const;
    RowPtr<MonsterRef> GetMonsterRef(int _id) const;
    RowPtr<OccupationInitBlueBarRef> GetOccupationInitBlueBarRef(int _occ) const;
    RowPtr<PlayerConfig> GetPlayerConfig(int _id) const;
    RowPtr<PlayerExpRef> GetPlayerExpRef(int _Lv) const;
    int GetPlayerExpRefTableCount() const { return playerExpRefTable.Count(); }
    RowPtr<BubbleRef> GetBubbleRef(int _id) const;
    /// Silent on a miss.
    RowPtr<ParaConfigRef> GetParaRef(int _id) const;
    RowPtr<PassiveSkillRef> GetPassiveSkillRef(int _id) const;
    /// Silent on a miss.
    std::shared_ptr<const RelationCompareRef> GetRelationRef(int _selfCamp, int _targetCamp,
                                                             SceneType _sceneType) const;
    /// `NO_ATTAK` for a camp without relations, `AUTOMATEDATTACKS` for one without this entry.
    RelationType GetRelationType(int _selfCamp, int _targetCamp, SceneType _sceneType) const;
    /// Yellow when there is no entry.
    engine::Color GetRelationColor(int _selfCamp, int _targetCamp, SceneType _sceneType) const;
    /// Black when there is no entry.
    engine::Color GetRelationStrokeColor(int _selfCamp, int _targetCamp, SceneType _sceneType) const;
    const Table<SceneRef>& SceneRefTable() const { return sceneRefTable; }
    RowPtr<SceneRef> GetSceneRef(int _id) const;
    /// Both scenes have rows of one loading type.
    bool IsSameTypeScene(int _originID, int _newID) const;
    RowPtr<SkillMainConfigRef> GetSkillMainConfigRef(int _id) const;
    RowPtr<SkillPerformanceRef> GetSkillPerformanceRef(int _id) const;
    RowPtr<SkillBuffRef> GetSkillBuffRef(int _id) const;
    RowPtr<SkillLvDataRef> GetSkillLvDataRef(int _skillID) const;
    RowPtr<TrapRef> GetTrapRef(int _id) const;
    /// Silent on a miss.
    RowPtr<TranslateTextReplaceConfigRef> GetTextReplaceConfigRef(const std::string& _key) const;
    /// The empty text, silently, for a key without a row.
    std::string GetTextLanguageStr(const std::string& _key) const;
    /// The sound file's name; empty on a miss.
    std::string GetSoundEffectRef(int _id) const;
    RowPtr<Special3dModelRef> GetSpecialModelRef(int _id) const;
    /// The first row of the type's list for the scene; without one, the first battle row.
    RowPtr<NewCameraParam> GetCurSceneTypeCameraData(int _type, int _sceneid) const;

    /// Appended to every table's path.
    const std::string extension = ".pakx";
    /// Requests not answered yet.
    int pendings = 0;

private:
    ConfigMng() = default;

    /// The one loader: clears, requests the table, and files its rows with `file` once it has arrived.
    template <class TableT, class File>
    void LoadTable(std::string_view assetName, std::function<void()> clear, File file);
    /// The usual filing: each row under one field.
    template <class TableT, class Key, class Row = typename TableT::Row>
    void LoadKeyed(std::string_view assetName, Table<Row, Key>& table, Key Row::*key);
    void OnConfigLoaded();
    /// A restart of the engine drops the loads in flight unanswered; the next run starts with none pending.
    static void Forget();
    static const engine::Frame::System forget;

    std::function<void()> loadedCallback;
    /// The full load is still starting its loaders.
    bool starting = false;

    Table<ArrowRef> arrowRefTable;
    Table<ArtifactRef> artifactRefTable;
    Table<CampRef> campRefTable;
    Table<DungeonRef> dungeonRefTable;
    Table<DungeonRef> dungeonSceneTypeTable;
    Table<DropContentRef> dropContentRefTable;
    Table<EntourageRef> entourageRefTable;
    OrderedMap<int, std::shared_ptr<RowList<EntourageIdleTalkRef>>> entourageIdleTalkRefTable;
    Table<EquipmentRef> equipmentRefTable;
    Table<FlyPointRef> flyPointRefTable;
    OrderedMap<int, std::shared_ptr<RowList<FlyPointRef>>> sceneFlyPointRefTable;
    Table<MonsterRef> monsterTable;
    Table<OccupationInitBlueBarRef> occupationInitBlueBarRefTable;
    Table<PlayerConfig> playerConfigRefTable;
    Table<PlayerExpRef> playerExpRefTable;
    Table<BubbleRef> bubbleRefTable;
    Table<ParaConfigRef> paraRefTable;
    Table<PassiveSkillRef> passiveSkillRefTable;
    Table<RelationRef> relationRefTable;
    Table<SceneRef> sceneRefTable;
    Table<SkillMainConfigRef> skillMainRefTable;
    Table<SkillPerformanceRef> skillPerformanceRefTable;
    Table<SkillBuffRef> skillBuffRefTable;
    Table<SkillLvDataRef> skillLvDataRefTable;
    Table<TrapRef> trapRefTable;
    Table<TranslateTextReplaceConfigRef, std::string> translateTextReplaceConfigRefTable;
    Table<SounDeffectRef> soundRefTable;
    Table<Special3dModelRef> specialModelRefTable;
    RowList<NewCameraParam> defaultCameraDatas;
    RowList<NewCameraParam> CampCameraDatas;
    RowList<NewCameraParam> BattleCameraDatas;
    RowList<NewCameraParam> challengedCameraDatas;
};
