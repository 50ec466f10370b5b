#pragma once

#include <string>
#include <vector>

#include "engine/core/object.h"

enum class ShowType { HANGINGPOINT, SKIN, NO };

/// An effect on a bone.
struct BoneEffectRef {
    static void Describe(engine::Fields<BoneEffectRef>& fields);

    std::string boneName;
    std::string effectName;
};

/// An item.
struct EquipmentRef {
    static void Describe(engine::Fields<EquipmentRef>& fields);

    int id = 0;
    std::string equip_model;                    ///< model name; empty or "0" means the item has no model
    ShowType showType{};                        ///< how the item is shown on an actor
    std::string dropModel;                      ///< model shown when the item lies on the ground as a drop
    int oldSort = 0;                            ///< old sort value
    std::vector<BoneEffectRef> boneEffectList;  ///< effects attached to bones while the item is worn
};

/// One entry of the drop group `dropContentId`.
struct DropContentRef {
    static void Describe(engine::Fields<DropContentRef>& fields);

    int id = 0;
    int dropContentId = 0;
    int rewardItemId = 0;
    int rewardNum = 0;
    int bindType = 0;
    std::vector<int> profNeededList;
};
