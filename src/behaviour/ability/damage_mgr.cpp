#include "behaviour/ability/damage_mgr.h"

#include "behaviour/ability/ability_result_info.h"
#include "behaviour/ability/damage_mesh_text.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/render/camera.h"

// TODO: the bodies follow the declarations.

void DamageMgr::ColorData::Describe(engine::Fields<ColorData>& fields) {
    fields.Add("topColor", &ColorData::topColor)
        .Add("bottomColor", &ColorData::bottomColor)
        .Add("fontSize", &ColorData::fontSize);
}
void DamageMgr::Describe(engine::Fields<DamageMgr>& fields) {
    fields.Add("showTime", &DamageMgr::showTime)
        .Add("posCurve", &DamageMgr::posCurve)
        .Add("posOffset", &DamageMgr::posOffset)
        .Add("randomPosY", &DamageMgr::randomPosY)
        .Add("scaleCurve", &DamageMgr::scaleCurve)
        .Add("damageText", &DamageMgr::damageText)
        .Add("special", &DamageMgr::special)
        .Add("hurt", &DamageMgr::hurt)
        .Add("hurtCritical", &DamageMgr::hurtCritical)
        .Add("treatment", &DamageMgr::treatment)
        .Add("mySelfHurt", &DamageMgr::mySelfHurt)
        .Add("artifact", &DamageMgr::artifact);
}
engine::Routine DamageMgr::InitCache() {
    co_return;
}
void DamageMgr::Add() {}
void DamageMgr::PlayAnim(AbilityResultInfo&) {}
DamageMgr::Choice DamageMgr::Choose(AbilityResultInfo&) const {
    return {};
}
void DamageMgr::OnCreate() {}
void DamageMgr::OnDestroy() {}
void DamageMgr::OnLateUpdate() {}

MIREL_REGISTER(DamageMgr);
