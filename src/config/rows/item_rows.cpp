/*
 * Registers the named fields of item, bone-effect and drop rows. EquipmentRef holds a list of
 * BoneEffectRef, so that nested type has a field list of its own.
 */
#include "config/rows/item_rows.h"

#include "engine/core/fields.h"

void BoneEffectRef::Describe(engine::Fields<BoneEffectRef>& fields) {
    fields.Add("boneName", &BoneEffectRef::boneName).Add("effectName", &BoneEffectRef::effectName);
}

// A row whose showType is not set holds HANGINGPOINT, the enumerator with value 0, and not NO,
// which is 2.
void EquipmentRef::Describe(engine::Fields<EquipmentRef>& fields) {
    fields.Add("id", &EquipmentRef::id)
        .Add("equip_model", &EquipmentRef::equip_model)
        .Add("showType", &EquipmentRef::showType)
        .Add("dropModel", &EquipmentRef::dropModel)
        .Add("oldSort", &EquipmentRef::oldSort)
        .Add("boneEffectList", &EquipmentRef::boneEffectList);
}

void DropContentRef::Describe(engine::Fields<DropContentRef>& fields) {
    fields.Add("id", &DropContentRef::id)
        .Add("dropContentId", &DropContentRef::dropContentId)
        .Add("rewardItemId", &DropContentRef::rewardItemId)
        .Add("rewardNum", &DropContentRef::rewardNum)
        .Add("bindType", &DropContentRef::bindType)
        .Add("profNeededList", &DropContentRef::profNeededList);
}
