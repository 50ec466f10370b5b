/*
 * Registers the fields of the rows for characters, levels, professions, artifacts and preview
 * models. Every Describe works only on pointers to members, so it changes no row and depends on no
 * other row type. A member added to one of these structs stays unknown to the field list until it
 * gets an Add call here, and renaming a member leaves its registered string as it was.
 */
#include "config/rows/player_rows.h"

#include "engine/core/fields.h"

// The calls follow the declaration order in the struct, so the two lists can be compared side by
// side when a field is added.
void PlayerConfig::Describe(engine::Fields<PlayerConfig>& fields) {
    // The member pointer carries the member's type, so the types differ between fields that look
    // alike: baseMoveSpd is an int but paceSpeed a float, and height is an int but name_height and
    // module_height are floats. defaultEquipList, up_ID, form_ID, mormalSkillList and basic_skill
    // are lists of ints, although two of those names read like single ids.
    fields.Add("id", &PlayerConfig::id)
        .Add("res_version", &PlayerConfig::res_version)
        .Add("path_type", &PlayerConfig::path_type)
        .Add("physique_num", &PlayerConfig::physique_num)
        .Add("physique_inc", &PlayerConfig::physique_inc)
        .Add("perception_num", &PlayerConfig::perception_num)
        .Add("perception_inc", &PlayerConfig::perception_inc)
        .Add("trick_num", &PlayerConfig::trick_num)
        .Add("trick_inc", &PlayerConfig::trick_inc)
        .Add("heroID", &PlayerConfig::heroID)
        .Add("height", &PlayerConfig::height)
        .Add("sex", &PlayerConfig::sex)
        .Add("born_scene", &PlayerConfig::born_scene)
        .Add("born_x", &PlayerConfig::born_x)
        .Add("born_y", &PlayerConfig::born_y)
        .Add("proFlag", &PlayerConfig::proFlag)
        .Add("scene_task", &PlayerConfig::scene_task)
        .Add("scene_step", &PlayerConfig::scene_step)
        .Add("start_fuyu", &PlayerConfig::start_fuyu)
        .Add("start_kz", &PlayerConfig::start_kz)
        .Add("start_fz", &PlayerConfig::start_fz)
        .Add("start_gj", &PlayerConfig::start_gj)
        .Add("atk_dis", &PlayerConfig::atk_dis)
        .Add("sound_pathtype", &PlayerConfig::sound_pathtype)
        .Add("baseMoveSpd", &PlayerConfig::baseMoveSpd)
        .Add("name_height", &PlayerConfig::name_height)
        .Add("roundSkill", &PlayerConfig::roundSkill)
        .Add("transferForCG", &PlayerConfig::transferForCG)
        .Add("hitLoseSkill", &PlayerConfig::hitLoseSkill)
        .Add("name", &PlayerConfig::name)
        .Add("res_name", &PlayerConfig::res_name)
        .Add("des", &PlayerConfig::des)
        .Add("res_head_Icon", &PlayerConfig::res_head_Icon)
        .Add("icon_datu", &PlayerConfig::icon_datu)
        .Add("sound_hurt_res", &PlayerConfig::sound_hurt_res)
        .Add("sound_death_res", &PlayerConfig::sound_death_res)
        .Add("icon_half", &PlayerConfig::icon_half)
        .Add("namePic", &PlayerConfig::namePic)
        .Add("sign", &PlayerConfig::sign)
        .Add("bone", &PlayerConfig::bone)
        .Add("desTwo", &PlayerConfig::desTwo)
        .Add("preview_scale", &PlayerConfig::preview_scale)
        .Add("module_height", &PlayerConfig::module_height)
        .Add("centerDiff", &PlayerConfig::centerDiff)
        .Add("paceSpeed", &PlayerConfig::paceSpeed)
        .Add("previewPscale", &PlayerConfig::previewPscale)
        .Add("previewRscale", &PlayerConfig::previewRscale)
        .Add("defaultEquipList", &PlayerConfig::defaultEquipList)
        .Add("up_ID", &PlayerConfig::up_ID)
        .Add("form_ID", &PlayerConfig::form_ID)
        .Add("mormalSkillList", &PlayerConfig::mormalSkillList)
        .Add("basic_skill", &PlayerConfig::basic_skill)
        .Add("display_action", &PlayerConfig::display_action);
}

// This row has no id field; level is the member that tells which level it describes.
void PlayerExpRef::Describe(engine::Fields<PlayerExpRef>& fields) {
    fields.Add("level", &PlayerExpRef::level)
        .Add("exp", &PlayerExpRef::exp)
        .Add("dailyReward", &PlayerExpRef::dailyReward)
        .Add("dailyExp", &PlayerExpRef::dailyExp)
        .Add("dailyCoin", &PlayerExpRef::dailyCoin)
        .Add("resetDailyCost", &PlayerExpRef::resetDailyCost);
}

void OccupationInitBlueBarRef::Describe(engine::Fields<OccupationInitBlueBarRef>& fields) {
    // Registering energy_bar sets no length for it. A row without that value has an empty list, so
    // code that takes the package and the picture by index has to check the size first.
    fields.Add("id", &OccupationInitBlueBarRef::id)
        .Add("init_mp", &OccupationInitBlueBarRef::init_mp)
        .Add("energy_bar", &OccupationInitBlueBarRef::energy_bar);
}

// The number at the end of a name gives the star stage for the model and the UI preview, but the
// battle preview is shifted by three. Stage two, for example, uses res_name2, previewPostion2 and
// previewRotation2 in the UI, and previewPostion5 and previewRotation5 in battle. Stage one has no
// number on its model and UI fields. modelScale exists once, so the stages have no scale of their
// own.
void ArtifactRef::Describe(engine::Fields<ArtifactRef>& fields) {
    fields.Add("id", &ArtifactRef::id)
        .Add("boneName", &ArtifactRef::boneName)
        .Add("res_name", &ArtifactRef::res_name)
        .Add("res_name2", &ArtifactRef::res_name2)
        .Add("res_name3", &ArtifactRef::res_name3)
        .Add("previewPostion", &ArtifactRef::previewPostion)
        .Add("previewRotation", &ArtifactRef::previewRotation)
        .Add("previewPostion2", &ArtifactRef::previewPostion2)
        .Add("previewRotation2", &ArtifactRef::previewRotation2)
        .Add("previewPostion3", &ArtifactRef::previewPostion3)
        .Add("previewRotation3", &ArtifactRef::previewRotation3)
        .Add("route", &ArtifactRef::route)
        .Add("modelScale", &ArtifactRef::modelScale)
        .Add("previewPostion4", &ArtifactRef::previewPostion4)
        .Add("previewRotation4", &ArtifactRef::previewRotation4)
        .Add("previewPostion5", &ArtifactRef::previewPostion5)
        .Add("previewRotation5", &ArtifactRef::previewRotation5)
        .Add("previewPostion6", &ArtifactRef::previewPostion6)
        .Add("previewRotation6", &ArtifactRef::previewRotation6);
}

// The names match those of the first stage in ArtifactRef, but there is no modelScale here.
void Special3dModelRef::Describe(engine::Fields<Special3dModelRef>& fields) {
    fields.Add("id", &Special3dModelRef::id)
        .Add("boneName", &Special3dModelRef::boneName)
        .Add("res_name", &Special3dModelRef::res_name)
        .Add("previewPostion", &Special3dModelRef::previewPostion)
        .Add("previewRotation", &Special3dModelRef::previewRotation);
}
