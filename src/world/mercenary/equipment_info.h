#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/enums.h"

enum class ShowType;
struct BoneEffectRef;
struct EquipmentRef;

/// The display view of one item: its id and its configuration row, from which renderers take the model, the way it is
/// shown and its bone effects. Every kind of actor keeps its shown items as these.
class EquipmentInfo {
public:
    explicit EquipmentInfo(std::int32_t itemId) : itemId(itemId) {}

    /// Looked up on first need and kept; null without a row.
    const std::shared_ptr<const EquipmentRef>& GetEquipmentRef();
    /// The slot; `None` without a row.
    EquipmentSort OldSort();
    /// `NO` without a row.
    ShowType GetShowType();
    /// The kept row's list; an empty one before any row is kept (this read looks nothing up).
    const std::vector<BoneEffectRef>& BoneEffectList() const;
    /// The equipment row names no weapon point: both are empty.
    std::string FightWeaponPointName() const { return {}; }
    std::string UnFightWeaponPointName() const { return {}; }
    /// "0" without a row.
    std::string ModelName();
    /// The asset path of "Item/" and the model name; empty without a row.
    std::string ShortUrl();
    /// A row whose model name is neither empty nor "0".
    bool HasModel();

    std::int32_t itemId = 0;
    std::shared_ptr<const EquipmentRef> equipmentRef;

private:
    bool lookedUp = false;
};
