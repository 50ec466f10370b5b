/*
 * Defines the configuration tables as one class template over the row type. AssetTable supplies
 * the fields that tables share, RefTable adds the vector of rows, and an alias names the table for
 * each row struct. A table has no index by id.
 */
#pragma once

#include "config/rows/buff_rows.h"
#include "config/rows/camp_rows.h"
#include "config/rows/general_rows.h"
#include "config/rows/item_rows.h"
#include "config/rows/mercenary_rows.h"
#include "config/rows/monster_rows.h"
#include "config/rows/player_rows.h"
#include "config/rows/scene_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/core/asset.h"

/// The base of the data assets that hold the configuration. Its fields are the authoring tool's.
class AssetTable : public engine::Asset {
public:
    static void Describe(engine::Fields<AssetTable>& fields);

    std::string guid;
    std::string shortURL;
    std::string dateTime;
};

/// A table: its rows in authored order.
template <class R>
class RefTable : public AssetTable {
public:
    using Row = R;

    // Hides the base's Describe, so the definition has to list the AssetTable fields itself. Only
    // the declaration is visible to files that include this header; the body is in tables.cpp.
    static void Describe(engine::Fields<RefTable>& fields);

    // Nothing here enforces unique ids or a sorted order, so finding a row by id means searching,
    // and code that needs one row per id must settle duplicates itself.
    std::vector<Row> infoList;
};

using ArrowRefTable = RefTable<ArrowRef>;
using ArtifactRefTable = RefTable<ArtifactRef>;
using BadWordsRefTable = RefTable<BadWordsRef>;
using BubbleRefTable = RefTable<BubbleRef>;
using CameraParamRefTable = RefTable<NewCameraParam>;
using CampRefTable = RefTable<CampRef>;
using DropContentRefTable = RefTable<DropContentRef>;
using DungeonRefTable = RefTable<DungeonRef>;
using EntourageIdleTalkRefTable = RefTable<EntourageIdleTalkRef>;
using EntourageRefTable = RefTable<EntourageRef>;
using EntourageTalkRefTable = RefTable<EntourageTalkRef>;
using EquipmentRefTable = RefTable<EquipmentRef>;
using FlyPointRefTable = RefTable<FlyPointRef>;
using MonsterRefTable = RefTable<MonsterRef>;
using OccupationInitBlueBarRefTable = RefTable<OccupationInitBlueBarRef>;
using ParaConfigRefTable = RefTable<ParaConfigRef>;
using PassiveSkillRefTable = RefTable<PassiveSkillRef>;
using PlayerConfigRefTable = RefTable<PlayerConfig>;
using PlayerExpRefTable = RefTable<PlayerExpRef>;
using RelationRefTable = RefTable<RelationRef>;
using SceneRefTable = RefTable<SceneRef>;
using SkillBuffRefTable = RefTable<SkillBuffRef>;
using SkillLvDataRefTable = RefTable<SkillLvDataRef>;
using SkillMainConfigRefTable = RefTable<SkillMainConfigRef>;
using SkillPerformanceRefTable = RefTable<SkillPerformanceRef>;
using SounDeffectRefTable = RefTable<SounDeffectRef>;
using Special3dModelRefTable = RefTable<Special3dModelRef>;
using TranslateTextReplaceConfigRefTable = RefTable<TranslateTextReplaceConfigRef>;
using TrapRefTable = RefTable<TrapRef>;
