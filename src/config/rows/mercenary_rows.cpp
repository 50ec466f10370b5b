/*
 * Registers the fields of mercenary rows and gives talk rows a lookup by situation. Describe
 * exposes stepList, InitData copies its steps into stepDic, and GetEntourageTalkStepRef searches
 * that map. InitData therefore has to run after stepList is filled and before the first lookup.
 */
#include "config/rows/mercenary_rows.h"

#include "engine/core/fields.h"

void EntourageEff::Describe(engine::Fields<EntourageEff>& fields) {
    fields.Add("hitPoint", &EntourageEff::hitPoint).Add("starEff", &EntourageEff::starEff);
}

void EntourageProp::Describe(engine::Fields<EntourageProp>& fields) {
    fields.Add("tag", &EntourageProp::tag).Add("growsValue", &EntourageProp::growsValue);
}

void EntourageRef::Describe(engine::Fields<EntourageRef>& fields) {
    fields.Add("id", &EntourageRef::id)
        .Add("petname", &EntourageRef::petname)
        .Add("sex", &EntourageRef::sex)
        .Add("type", &EntourageRef::type)
        .Add("profession", &EntourageRef::profession)
        .Add("equipList", &EntourageRef::equipList)
        .Add("boneName", &EntourageRef::boneName)
        .Add("res_name", &EntourageRef::res_name)
        .Add("paceSpeed", &EntourageRef::paceSpeed)
        .Add("basemoveSpd", &EntourageRef::basemoveSpd)
        .Add("previewPostion", &EntourageRef::previewPostion)
        .Add("previewRotation", &EntourageRef::previewRotation)
        .Add("nameHeigiht", &EntourageRef::nameHeigiht)
        .Add("modelScale", &EntourageRef::modelScale)
        .Add("deathLag_time", &EntourageRef::deathLag_time)
        .Add("attack_range", &EntourageRef::attack_range)
        .Add("model_r", &EntourageRef::model_r)
        .Add("fivestar_eff", &EntourageRef::fivestar_eff)
        .Add("sixstar_eff", &EntourageRef::sixstar_eff)
        .Add("tenstar_eff", &EntourageRef::tenstar_eff);
}

void EntourageIdleTalkRef::Describe(engine::Fields<EntourageIdleTalkRef>& fields) {
    fields.Add("id", &EntourageIdleTalkRef::id)
        .Add("time", &EntourageIdleTalkRef::time)
        .Add("text", &EntourageIdleTalkRef::text);
}

void EntourageTalkStepRef::Describe(engine::Fields<EntourageTalkStepRef>& fields) {
    fields.Add("entourageId", &EntourageTalkStepRef::entourageId)
        .Add("intervalTime", &EntourageTalkStepRef::intervalTime)
        .Add("bubbleIdGroup", &EntourageTalkStepRef::bubbleIdGroup)
        .Add("talkType", &EntourageTalkStepRef::talkType);
}

// stepDic is not registered, because InitData derives it from stepList.
void EntourageTalkRef::Describe(engine::Fields<EntourageTalkRef>& fields) {
    fields.Add("id", &EntourageTalkRef::id).Add("stepList", &EntourageTalkRef::stepList);
}

void EntourageTalkRef::InitData() {
    // The map holds copies and is not cleared first, so edits to stepList show only after another
    // call, and a type gone from the list keeps its old entry. Steps of types CALL, IDLE, CALL
    // give two entries, with the third step under CALL.
    for (const EntourageTalkStepRef& step : stepList) stepDic[step.talkType] = step;
}

const EntourageTalkStepRef* EntourageTalkRef::GetEntourageTalkStepRef(EntourageTalkType step) const {
    // Unlike operator[], find inserts nothing for an absent type and works on a const map.
    const auto found = stepDic.find(step);
    // The pointer leads into stepDic, so it must not outlive this row.
    return found == stepDic.end() ? nullptr : &found->second;
}
