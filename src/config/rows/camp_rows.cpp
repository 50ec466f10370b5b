/*
 * Lists the fields of the camp and relation rows, and indexes a camp's relations by own camp,
 * other camp and scene kind. InitData fills the index from compareList; GetCompareRelation reads
 * only the index, so it finds nothing until InitData has run.
 */
#include "config/rows/camp_rows.h"

#include "engine/core/fields.h"

void CampRef::Describe(engine::Fields<CampRef>& fields) {
    fields.Add("campId", &CampRef::campId)
        .Add("campBuffId", &CampRef::campBuffId)
        .Add("campName", &CampRef::campName)
        .Add("campDes", &CampRef::campDes)
        .Add("campBigIcon", &CampRef::campBigIcon)
        .Add("campSmallIcon", &CampRef::campSmallIcon);
}

void RelationCompareRef::Describe(engine::Fields<RelationCompareRef>& fields) {
    fields.Add("camp1", &RelationCompareRef::camp1)
        .Add("camp2", &RelationCompareRef::camp2)
        .Add("relation", &RelationCompareRef::relation)
        .Add("sceneType", &RelationCompareRef::sceneType)
        .Add("color", &RelationCompareRef::color)
        .Add("colSide", &RelationCompareRef::colSide);
}

// compareDic is not listed here, since InitData derives it from compareList.
void RelationRef::Describe(engine::Fields<RelationRef>& fields) {
    fields.Add("camp1", &RelationRef::camp1).Add("compareList", &RelationRef::compareList);
}

std::size_t RelationRef::RelationKeyHash::operator()(const RelationKey& key) const {
    const auto bits = [](auto value) { return static_cast<std::size_t>(value); };
    // Order matters: camps 1 and 2 in scene kind 1 give 1044484, swapped 2085904. Overflow wraps
    // harmlessly, being unsigned.
    return (bits(key.camp1) * 1021 + bits(key.camp2)) * 1021 + bits(key.sceneType);
}

void RelationRef::InitData() {
    for (const RelationCompareRef& entry : compareList) {
        // Each entry is copied, so a pointer handed out does not depend on compareList.
        compareDic.Set({entry.camp1, entry.camp2, entry.sceneType}, std::make_shared<RelationCompareRef>(entry));
    }
}

std::shared_ptr<const RelationCompareRef> RelationRef::GetCompareRelation(SceneType sceneType, int ownCamp,
                                                                          int otherCamp) const {
    return compareDic.Get({ownCamp, otherCamp, sceneType}).value_or(nullptr);
}
