#pragma once

#include <memory>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "foundation/containers/f_dictionary.h"

enum class RelationType { NO_ATTAK, AUTOMATEDATTACKS, NOAUTOMATEDATTACKS };

/// A camp.
struct CampRef {
    static void Describe(engine::Fields<CampRef>& fields);

    int campId = 0;
    int campBuffId = 0;
    std::string campName;
    std::string campDes;
    std::string campBigIcon;
    std::string campSmallIcon;
};

/// How `camp1` stands to `camp2` in one kind of scene; `colSide` is the colour of the outline.
struct RelationCompareRef {
    static void Describe(engine::Fields<RelationCompareRef>& fields);

    int camp1 = 0;
    int camp2 = 0;
    RelationType relation{};
    SceneType sceneType{};
    engine::Color color = engine::Color::clear;
    engine::Color colSide = engine::Color::clear;
};

/// The relations of one camp to the others.
struct RelationRef {
    static void Describe(engine::Fields<RelationRef>& fields);

    int camp1 = 0;                                ///< the own camp
    std::vector<RelationCompareRef> compareList;  ///< one entry per (own camp, other camp, scene kind)

    struct RelationKey {
        int camp1 = 0;
        int camp2 = 0;
        SceneType sceneType{};

        bool operator==(const RelationKey&) const = default;
    };
    struct RelationKeyHash {
        std::size_t operator()(const RelationKey& key) const;
    };

    /// Builds the index; of two entries with one key the later wins.
    void InitData();
    /// Null when there is no such entry.
    std::shared_ptr<const RelationCompareRef> GetCompareRelation(SceneType sceneType, int ownCamp, int otherCamp) const;

    FDictionary<RelationKey, std::shared_ptr<const RelationCompareRef>, RelationKeyHash> compareDic;
};
