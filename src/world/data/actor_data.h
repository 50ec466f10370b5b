#pragma once

#include <cstdint>
#include <vector>

#include "config/enums.h"
#include "foundation/containers/ordered_map.h"

/// The server's record of one actor: identity, profession, level, camp, last position and facing, flags, and its
/// numbers by key. The kinds' records derive from it and fill it from their own server records.
class ActorData {
public:
    virtual ~ActorData() = default;

    std::uint64_t serverInstanceID = 0;
    std::int32_t prof = 0;
    std::int32_t level = 0;
    /// The mercenaries' place in the formation.
    std::int32_t pos = 0;
    std::int32_t headIconId = 0;
    /// Compared through the camp relation table.
    std::int32_t camp = 0;
    float startPosX = 0;
    float startPosY = 0;
    float startPosZ = 0;
    /// The yaw in degrees.
    std::int32_t dir = 0;
    std::vector<std::int32_t> equipTypeList;
    bool isInFight = true;
    bool isHide = false;
    std::int32_t starCount = 0;
    std::int32_t cosmeticID = 0;
    OrderedMap<ActorPropertyTag, std::int32_t> propertyValueDic;
    OrderedMap<ActorBaseTag, std::uint64_t> baseValueDic;
};
