/*
 * Lists the fields of the configuration tables and registers each table type. The body of
 * RefTable's Describe is here and not in the header, so only code in this file can instantiate it
 * implicitly.
 */
#include "config/tables.h"

#include "engine/core/class_info.h"

void AssetTable::Describe(engine::Fields<AssetTable>& fields) {
    fields.Add("guid", &AssetTable::guid).Add("shortURL", &AssetTable::shortURL).Add("dateTime", &AssetTable::dateTime);
}

template <class R>
void RefTable<R>::Describe(engine::Fields<RefTable>& fields) {
    // The template keyword is required because the type of fields depends on R; without it the <
    // would be read as less-than.
    fields.template Base<AssetTable>().Add("infoList", &RefTable::infoList);
}

// There is one line per alias in tables.h, in the same order, so a new table needs both.
MIREL_REGISTER(ArrowRefTable);
MIREL_REGISTER(ArtifactRefTable);
MIREL_REGISTER(BadWordsRefTable);
MIREL_REGISTER(BubbleRefTable);
MIREL_REGISTER(CameraParamRefTable);
MIREL_REGISTER(CampRefTable);
MIREL_REGISTER(DropContentRefTable);
MIREL_REGISTER(DungeonRefTable);
MIREL_REGISTER(EntourageIdleTalkRefTable);
MIREL_REGISTER(EntourageRefTable);
MIREL_REGISTER(EntourageTalkRefTable);
MIREL_REGISTER(EquipmentRefTable);
MIREL_REGISTER(FlyPointRefTable);
MIREL_REGISTER(MonsterRefTable);
MIREL_REGISTER(OccupationInitBlueBarRefTable);
MIREL_REGISTER(ParaConfigRefTable);
MIREL_REGISTER(PassiveSkillRefTable);
MIREL_REGISTER(PlayerConfigRefTable);
MIREL_REGISTER(PlayerExpRefTable);
MIREL_REGISTER(RelationRefTable);
MIREL_REGISTER(SceneRefTable);
MIREL_REGISTER(SkillBuffRefTable);
MIREL_REGISTER(SkillLvDataRefTable);
MIREL_REGISTER(SkillMainConfigRefTable);
MIREL_REGISTER(SkillPerformanceRefTable);
MIREL_REGISTER(SounDeffectRefTable);
MIREL_REGISTER(Special3dModelRefTable);
MIREL_REGISTER(TranslateTextReplaceConfigRefTable);
MIREL_REGISTER(TrapRefTable);
