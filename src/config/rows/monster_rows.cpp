/*
 * Registers the fields of monster rows and of the effects nested in them. MonsterRef names only
 * the list as a whole; the fields of a list element come from MonsterEffect's own Describe.
 */
#include "config/rows/monster_rows.h"

#include "engine/core/fields.h"

void MonsterEffect::Describe(engine::Fields<MonsterEffect>& fields) {
    fields.Add("hitPoint", &MonsterEffect::hitPoint).Add("boneEffect", &MonsterEffect::boneEffect);
}

void MonsterRef::Describe(engine::Fields<MonsterRef>& fields) {
    // rank_level is a MonsterType, whose values have gaps: Leader is 2, RareElite 5, ServerVest 9
    // and Dart 10, so a position in the enum is not its number. type is a separate plain int.
    // model_scale is an int while preview_scale is a float, so only the latter can hold a
    // fraction.
    fields.Add("id", &MonsterRef::id)
        .Add("name", &MonsterRef::name)
        .Add("equipList", &MonsterRef::equipList)
        .Add("boneName", &MonsterRef::boneName)
        .Add("resName", &MonsterRef::resName)
        .Add("lv", &MonsterRef::lv)
        .Add("rank_level", &MonsterRef::rank_level)
        .Add("skill", &MonsterRef::skill)
        .Add("skill_public", &MonsterRef::skill_public)
        .Add("sound_hurt_res", &MonsterRef::sound_hurt_res)
        .Add("cmodel_r", &MonsterRef::cmodel_r)
        .Add("model_y", &MonsterRef::model_y)
        .Add("volume", &MonsterRef::volume)
        .Add("dead_action", &MonsterRef::dead_action)
        .Add("model_scale", &MonsterRef::model_scale)
        .Add("corpse_remain_time", &MonsterRef::corpse_remain_time)
        .Add("name_height", &MonsterRef::name_height)
        .Add("preview_scale", &MonsterRef::preview_scale)
        .Add("previewPscale", &MonsterRef::previewPscale)
        .Add("previewRscale", &MonsterRef::previewRscale)
        .Add("paceSpeed", &MonsterRef::paceSpeed)
        .Add("baseMoveSpd", &MonsterRef::baseMoveSpd)
        .Add("bornAnim", &MonsterRef::bornAnim)
        .Add("bornTime", &MonsterRef::bornTime)
        .Add("bornEffect", &MonsterRef::bornEffect)
        .Add("star", &MonsterRef::star)
        .Add("sex", &MonsterRef::sex)
        .Add("type", &MonsterRef::type)
        .Add("profession", &MonsterRef::profession)
        .Add("effects", &MonsterRef::effects);
}
