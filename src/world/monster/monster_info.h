#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"

enum class MonsterType;
struct MonsterEffect;
struct MonsterRef;

namespace qz::net::NetBase {
struct scene_monster;
}

/// The server's scene record of one monster.
class MonsterData : public ActorData {
public:
    MonsterData() = default;
    explicit MonsterData(const qz::net::NetBase::scene_monster& record);
    /// Takes the fields of a newer record; base values and properties that it does not name stay.
    void Update(const qz::net::NetBase::scene_monster& record);

    std::int32_t sceneID = 0;
    /// The player that owns the monster; 0 for nobody.
    std::uint64_t ownerID = 0;
    std::uint64_t masterID = 0;
    std::string serverMonsterName;
    float monsterScale = 0;
};

/// The data model of a monster: its record and its configuration row. It answers the questions about looks, sizes,
/// speeds, birth, death and preview placement. Properties marked "needs the row" read 0, empty or false without one.
class MonsterInfo : public ActorInfo {
public:
    explicit MonsterInfo(const qz::net::NetBase::scene_monster& record);
    explicit MonsterInfo(std::shared_ptr<MonsterData> data);
    /// For previews: a record of the row's type with server id 0.
    explicit MonsterInfo(std::shared_ptr<const MonsterRef> row);
    /// The scene manager's way to a new record: null, after the lookup's error line, for a type without a row, since
    /// such a monster has no model, size or speed.
    static std::shared_ptr<MonsterInfo> Create(const qz::net::NetBase::scene_monster& record);

    /// Takes a newer record and reports the current HP.
    void Update(const qz::net::NetBase::scene_monster& record);
    void Update(std::shared_ptr<MonsterData> data);
    using ActorInfo::Update;
    /// Raises `OnOwnerUpdate` when the owner changes.
    void UpdateOwner(std::uint64_t ownerID);
    /// Shows the row's default equipment.
    void ProcessServerData(const std::shared_ptr<ActorData>& data) override;

    /// The row of the record's type, looked up again whenever the cached one is of another type or missing.
    std::shared_ptr<const MonsterRef> RefData() const;
    float StaticSpeed() const;  ///< needs the row
    float BornTime() const;
    std::string AssetName() const;
    float Hight() const;  ///< needs the row
    float NameHight() const;
    bool IsBoss() const;
    int Profession() const;  ///< needs the row
    const std::vector<MonsterEffect>* Effects() const;
    /// Seconds.
    float DeadDisapearTime() const;
    std::string BornEffect() const;
    std::string BornAnim() const;
    int Level() const;  ///< needs the row
    int Star() const;   ///< needs the row
    int Sex() const;    ///< needs the row
    int Type() const;   ///< needs the row
    std::string Bone_Name() const override;
    std::string BoneName() const;
    std::string DeadEffectName() const;
    float ModelScale() const override;
    float PreviewScale() const;
    engine::Vector3 PreviewPosition() const;
    engine::Vector3 PreviewRotation() const;
    int NormalAbility() const;
    const std::vector<int>* SpecialAbility() const;
    int ScaleType() const;              ///< needs the row
    ::MonsterType MonsterType() const;  ///< needs the row
    float AnimationMoveSpeedBase() const override;
    std::uint64_t OwnerID() const;
    /// The server's scale of the model; 1 without a record.
    float ModelScaleBuff() const;

    /// The record as a monster's; null when it is of another kind.
    std::shared_ptr<MonsterData> GetMonsterData() const;

    engine::Event<> OnOwnerUpdate;

private:
    mutable std::shared_ptr<const MonsterRef> refData;
};
