#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "protocol/records/scene_trap.h"

struct TrapRef;

/// The record of one trap that the server placed: its wire record, when it appeared, and its table row. A trap lives
/// for its row's lifetime from the moment the record was made, whether or not its object exists yet.
class TrapInfo {
public:
    /// Starts the trap's clock at the current game time.
    explicit TrapInfo(const qz::net::NetBase::scene_trap& record);

    /// The row of the record's type, looked up again when the cached one is of another type.
    std::shared_ptr<const TrapRef> RefData();
    /// True without a row, and once the row's lifetime has passed.
    bool IsDead();
    std::uint64_t InstanceID() const { return serverData.did; }
    float ServerPosX() const { return serverData.x; }
    /// The ground coordinate z.
    float ServerPosY() const { return serverData.z; }
    float Dir() const { return serverData.dir; }
    float Hight() const { return serverData.y; }
    /// Empty without a row.
    std::string EffectName();
    std::string PlaySound();

    qz::net::NetBase::scene_trap serverData;
    /// Game seconds.
    float startTime = 0;

private:
    std::shared_ptr<const TrapRef> refData;
};
