#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/records/item_des.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"

struct PlayerConfig;

namespace qz::net::NetBase {
struct equip_id_state_list;
struct property;
}  // namespace qz::net::NetBase

/// What the server records of every player beyond an actor: names and the character's age.
class PlayerBaseData : public ActorData {
public:
    std::string guildName;
    std::string name;
    /// When the character was made, as the server sends it; the main player's only.
    std::int32_t createTime = 0;
    std::int32_t lastLoginTime = 0;
    bool equipInfoDirty = true;
    std::vector<qz::net::NetBase::item_des> item_list;
};

/// The data model of every player: the configuration row of the profession, the heights and speeds read from it, and
/// the change of values by the server's property records.
class PlayerBaseInfo : public ActorInfo {
public:
    /// The row of the record's profession, looked up again (and its absence logged) whenever the cached one is of
    /// another profession or missing.
    std::shared_ptr<const PlayerConfig> RefData() const;
    /// 5 without a row.
    float NameHeight() const;
    /// The row's walk speed at which the move clip plays at speed 1; 5 without a row.
    float AnimationMoveSpeedBase() const override;
    /// The row's bone root; empty without a row.
    std::string Bone_Name() const override;
    const std::string& Name() const;
    void Name(const std::string& value);
    /// The record's level base value cut to 32 bits, 0 when it has none.
    std::int32_t Level() const;
    /// Players take nothing more from their record.
    void ProcessServerData(const std::shared_ptr<ActorData>& data) override;

    /// A base value (`sort` 2) or fight property (`sort` 1) from the server; other sorts change nothing.
    virtual void ChangeValue(const qz::net::NetBase::property& value);
    using ActorInfo::Update;
    /// Takes the outfit and shows the equipment anew; the list's entries are not used.
    void Update(const std::vector<qz::net::NetBase::equip_id_state_list>& equips, int cosmeticID);

    /// The record as a player's; null when it is of another kind.
    std::shared_ptr<PlayerBaseData> GetPlayerData() const;

protected:
    mutable std::shared_ptr<const PlayerConfig> refData;
};
