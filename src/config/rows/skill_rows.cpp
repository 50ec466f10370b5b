/*
 * Registers the field names of the rows for skills, their sounds, AI types, delayed effects,
 * buffs, arrows and traps. Every Describe makes one chain of Add calls, each pairing a string with
 * a pointer to a member, and does no calculation, range check or lookup. The compiler checks that
 * the member exists but not what the string says, so a misspelled string still builds. In this
 * file each string is spelled exactly like its member, odd capitals included.
 */
#include "config/rows/skill_rows.h"

#include "engine/core/fields.h"

void SkillMainConfigRef::Describe(engine::Fields<SkillMainConfigRef>& fields) {
    // skillId is also registered by SkillPerformanceRef and SkillLvDataRef, so the same name
    // occurs in three row types, each bound to its own member.
    fields.Add("skillId", &SkillMainConfigRef::skillId)
        .Add("skillName", &SkillMainConfigRef::skillName)
        .Add("skillDes", &SkillMainConfigRef::skillDes)
        .Add("skillIcon", &SkillMainConfigRef::skillIcon)
        .Add("skillMode", &SkillMainConfigRef::skillMode)
        .Add("showLight", &SkillMainConfigRef::showLight);
}

// The identifying field is called id here, not skillId as in the other skill rows.
void PassiveSkillRef::Describe(engine::Fields<PassiveSkillRef>& fields) {
    fields.Add("id", &PassiveSkillRef::id).Add("name", &PassiveSkillRef::name).Add("des", &PassiveSkillRef::des);
}

void SkillSoundPair::Describe(engine::Fields<SkillSoundPair>& fields) {
    fields.Add("res", &SkillSoundPair::res).Add("time", &SkillSoundPair::time);
}

void SkillAiType::Describe(engine::Fields<SkillAiType>& fields) {
    // The third name is samllTypeVal on both sides. Changing only the string would still compile
    // but would register the field under another name.
    fields.Add("bigType", &SkillAiType::bigType)
        .Add("smallType", &SkillAiType::smallType)
        .Add("samllTypeVal", &SkillAiType::samllTypeVal);
}

void AbilityDelayEffectRefData::Describe(engine::Fields<AbilityDelayEffectRefData>& fields) {
    fields.Add("diffPos", &AbilityDelayEffectRefData::diffPos)
        .Add("effectName", &AbilityDelayEffectRefData::effectName)
        .Add("duration", &AbilityDelayEffectRefData::duration)
        .Add("startTIme", &AbilityDelayEffectRefData::startTIme);
}

void SkillPerformanceRef::Describe(engine::Fields<SkillPerformanceRef>& fields) {
    // The names form three groups, front, process and after, with a time, an action and an effect
    // in each: frontTime, frontAction and frontEffect, for example, against processTimeList,
    // processActionList and processEffectList. They are registered one by one, and nothing here
    // ties the lengths of the lists together. The same goes for damageRateList with damageTimeList
    // and for hitEffectList with hitEffectTimeList, so code that walks two of them by one index
    // has to check both sizes.
    fields.Add("skillId", &SkillPerformanceRef::skillId)
        .Add("selfShiftRange", &SkillPerformanceRef::selfShiftRange)
        .Add("aoeEffect", &SkillPerformanceRef::aoeEffect)
        .Add("arrowEffect", &SkillPerformanceRef::arrowEffect)
        .Add("castRange", &SkillPerformanceRef::castRange)
        .Add("timeYzStart", &SkillPerformanceRef::timeYzStart)
        .Add("frontTime", &SkillPerformanceRef::frontTime)
        .Add("afterTime", &SkillPerformanceRef::afterTime)
        .Add("timeYz", &SkillPerformanceRef::timeYz)
        .Add("kickTimes", &SkillPerformanceRef::kickTimes)
        .Add("protectTime", &SkillPerformanceRef::protectTime)
        .Add("kickShowTimes", &SkillPerformanceRef::kickShowTimes)
        .Add("skillName", &SkillPerformanceRef::skillName)
        .Add("frontAction", &SkillPerformanceRef::frontAction)
        .Add("afterAction", &SkillPerformanceRef::afterAction)
        .Add("frontEffect", &SkillPerformanceRef::frontEffect)
        .Add("afterEffect", &SkillPerformanceRef::afterEffect)
        .Add("wholetimeEffect", &SkillPerformanceRef::wholetimeEffect)
        .Add("shakeDirection", &SkillPerformanceRef::shakeDirection)
        .Add("damageRateList", &SkillPerformanceRef::damageRateList)
        .Add("hitEffectTimeList", &SkillPerformanceRef::hitEffectTimeList)
        .Add("processTimeList", &SkillPerformanceRef::processTimeList)
        .Add("damageTimeList", &SkillPerformanceRef::damageTimeList)
        .Add("shakePowerGroupList", &SkillPerformanceRef::shakePowerGroupList)
        .Add("kickDisSectionList", &SkillPerformanceRef::kickDisSectionList)
        .Add("hitEffectList", &SkillPerformanceRef::hitEffectList)
        .Add("processActionList", &SkillPerformanceRef::processActionList)
        .Add("processEffectList", &SkillPerformanceRef::processEffectList)
        .Add("abilityDelayEffectRefDataList", &SkillPerformanceRef::abilityDelayEffectRefDataList)
        .Add("soundAtkRes", &SkillPerformanceRef::soundAtkRes)
        .Add("soundDefRes", &SkillPerformanceRef::soundDefRes)
        .Add("skillTargetType", &SkillPerformanceRef::skillTargetType)
        .Add("skillGroup", &SkillPerformanceRef::skillGroup)
        .Add("skillType", &SkillPerformanceRef::skillType)
        .Add("castType", &SkillPerformanceRef::castType)
        .Add("impactArea", &SkillPerformanceRef::impactArea)
        .Add("selfShiftType", &SkillPerformanceRef::selfShiftType)
        .Add("turnType", &SkillPerformanceRef::turnType)
        .Add("alertTimesShow", &SkillPerformanceRef::alertTimesShow)
        .Add("alertAreaLength", &SkillPerformanceRef::alertAreaLength)
        .Add("alertAreaWidth", &SkillPerformanceRef::alertAreaWidth)
        .Add("alertAreaType", &SkillPerformanceRef::alertAreaType)
        .Add("clientShowType", &SkillPerformanceRef::clientShowType)
        .Add("bubblestr", &SkillPerformanceRef::bubblestr)
        .Add("entourageAI", &SkillPerformanceRef::entourageAI)
        .Add("monstertalk", &SkillPerformanceRef::monstertalk)
        .Add("isFastMove", &SkillPerformanceRef::isFastMove);
}

// buffPara and buffTime each have a partner ending in Add. The four are independent fields, and no
// total is formed here.
void SkillLvBuff::Describe(engine::Fields<SkillLvBuff>& fields) {
    fields.Add("buffId", &SkillLvBuff::buffId)
        .Add("buffPara", &SkillLvBuff::buffPara)
        .Add("buffParaAdd", &SkillLvBuff::buffParaAdd)
        .Add("buffTime", &SkillLvBuff::buffTime)
        .Add("buffTimeAdd", &SkillLvBuff::buffTimeAdd);
}

void SkillLvDataRef::Describe(engine::Fields<SkillLvDataRef>& fields) {
    // powerOne and powerTwo have Add partners in the same way, while longSuffering, threaten, mp
    // and cd are registered without one. targetBuff and selfBuff are two separate fields, so a
    // buff entered under one does not appear under the other.
    fields.Add("skillId", &SkillLvDataRef::skillId)
        .Add("powerOne", &SkillLvDataRef::powerOne)
        .Add("powerOneAdd", &SkillLvDataRef::powerOneAdd)
        .Add("powerTwo", &SkillLvDataRef::powerTwo)
        .Add("powerTwoAdd", &SkillLvDataRef::powerTwoAdd)
        .Add("longSuffering", &SkillLvDataRef::longSuffering)
        .Add("threaten", &SkillLvDataRef::threaten)
        .Add("targetBuff", &SkillLvDataRef::targetBuff)
        .Add("selfBuff", &SkillLvDataRef::selfBuff)
        .Add("mp", &SkillLvDataRef::mp)
        .Add("cd", &SkillLvDataRef::cd);
}

void ArrowRef::Describe(engine::Fields<ArrowRef>& fields) {
    // targetNum, maxEffect, oneMaxEffect, perTime, impactArea and areaParaList occur under the
    // same names in TrapRef. The two lists of fields share no code, so a change to one of these
    // names has to be made in both places if they are to stay alike.
    fields.Add("arrowId", &ArrowRef::arrowId)
        .Add("name", &ArrowRef::name)
        .Add("speed", &ArrowRef::speed)
        .Add("add_speed", &ArrowRef::add_speed)
        .Add("targetNum", &ArrowRef::targetNum)
        .Add("maxEffect", &ArrowRef::maxEffect)
        .Add("oneMaxEffect", &ArrowRef::oneMaxEffect)
        .Add("perTime", &ArrowRef::perTime)
        .Add("max_dis", &ArrowRef::max_dis)
        .Add("effect_res", &ArrowRef::effect_res)
        .Add("soundArrowRes", &ArrowRef::soundArrowRes)
        .Add("finisheffect", &ArrowRef::finisheffect)
        .Add("player", &ArrowRef::player)
        .Add("min_dis", &ArrowRef::min_dis)
        .Add("arrowFlyHeight", &ArrowRef::arrowFlyHeight)
        .Add("impactArea", &ArrowRef::impactArea)
        .Add("arrowFlyType", &ArrowRef::arrowFlyType)
        .Add("areaParaList", &ArrowRef::areaParaList);
}

void TrapRef::Describe(engine::Fields<TrapRef>& fields) {
    // Some counterparts of ArrowRef's fields are spelled differently: effectRes here is effect_res
    // there, and soundTrapRes stands beside soundArrowRes. Lines copied between the two functions
    // therefore need both the string and the member adjusted. Fields such as speed, max_dis and
    // arrowFlyType have no counterpart here, while trapAllTime and trapEffectTime exist only for
    // traps.
    fields.Add("trapId", &TrapRef::trapId)
        .Add("name", &TrapRef::name)
        .Add("trapAllTime", &TrapRef::trapAllTime)
        .Add("trapEffectTime", &TrapRef::trapEffectTime)
        .Add("targetNum", &TrapRef::targetNum)
        .Add("maxEffect", &TrapRef::maxEffect)
        .Add("oneMaxEffect", &TrapRef::oneMaxEffect)
        .Add("perTime", &TrapRef::perTime)
        .Add("effectRes", &TrapRef::effectRes)
        .Add("soundTrapRes", &TrapRef::soundTrapRes)
        .Add("impactArea", &TrapRef::impactArea)
        .Add("areaParaList", &TrapRef::areaParaList);
}
