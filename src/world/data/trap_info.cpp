/*
 * Times a trap from the creation of its record and reads its lifetime, effect and sound from the
 * table row.
 */
#include "world/data/trap_info.h"

#include "config/config_mng.h"
#include "config/rows/skill_rows.h"
#include "engine/core/time.h"

TrapInfo::TrapInfo(const qz::net::NetBase::scene_trap& record) : serverData(record), startTime(engine::Time::Now()) {}

std::shared_ptr<const TrapRef> TrapInfo::RefData() {
    // A failed lookup leaves null, so the next call tries again.
    if (refData && refData->trapId == static_cast<int>(serverData.type)) return refData;
    refData = ConfigMng::Instance().GetTrapRef(static_cast<int>(serverData.type));
    return refData;
}

bool TrapInfo::IsDead() {
    const std::shared_ptr<const TrapRef> row = RefData();
    if (!row) return true;
    // The row holds milliseconds: with 2500, a trap started at 10 s is dead from 12.5 s on.
    return engine::Time::Now() - startTime >= static_cast<float>(row->trapAllTime) / 1000.0f;
}

std::string TrapInfo::EffectName() {
    const std::shared_ptr<const TrapRef> row = RefData();
    return row ? row->effectRes : std::string();
}

std::string TrapInfo::PlaySound() {
    const std::shared_ptr<const TrapRef> row = RefData();
    return row ? row->soundTrapRes : std::string();
}
