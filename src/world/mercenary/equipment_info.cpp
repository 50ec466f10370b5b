/*
 * Answers questions about an item's look from its configuration row, which GetEquipmentRef fetches
 * once, and gives a fallback value when there is no row.
 */
#include "world/mercenary/equipment_info.h"

#include "assets/asset_mng.h"
#include "config/config_mng.h"
#include "config/rows/item_rows.h"

const std::shared_ptr<const EquipmentRef>& EquipmentInfo::GetEquipmentRef() {
    // lookedUp also remembers a miss, so an item without a row costs one lookup and not one per
    // call. A row already set in equipmentRef is used as it is.
    if (!equipmentRef && !lookedUp) {
        lookedUp = true;
        equipmentRef = ConfigMng::Instance().GetEquipmentRef(itemId);
    }
    return equipmentRef;
}

EquipmentSort EquipmentInfo::OldSort() {
    const auto& row = GetEquipmentRef();
    return row ? static_cast<EquipmentSort>(row->oldSort) : EquipmentSort::None;
}

ShowType EquipmentInfo::GetShowType() {
    const auto& row = GetEquipmentRef();
    return row ? row->showType : ShowType::NO;
}

const std::vector<BoneEffectRef>& EquipmentInfo::BoneEffectList() const {
    // Static because the method returns a reference, which must outlive the call.
    static const std::vector<BoneEffectRef> none;
    return equipmentRef ? equipmentRef->boneEffectList : none;
}

std::string EquipmentInfo::ModelName() {
    const auto& row = GetEquipmentRef();
    return row ? row->equip_model : "0";
}

std::string EquipmentInfo::ShortUrl() {
    const auto& row = GetEquipmentRef();
    return row ? AssetMng::GetPathWithExtension("Item/" + row->equip_model) : std::string();
}

bool EquipmentInfo::HasModel() {
    const auto& row = GetEquipmentRef();
    // "0" is also what ModelName returns without a row.
    return row && !row->equip_model.empty() && row->equip_model != "0";
}
