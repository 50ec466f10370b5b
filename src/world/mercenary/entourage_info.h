#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/config_mng.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"

struct EntourageEff;
struct EntourageIdleTalkRef;
struct EntourageRef;
struct pt_entourage_create_model_f03a;
struct pt_scene_hero_prop_change_f141;

namespace qz::net::NetBase {
struct on_battle_heros;
struct scene_entourage;
}  // namespace qz::net::NetBase

/// Where a fighting mercenary stands between death and revival.
enum class HeroReLiveState { Normal = 1, Dead = 2, ReLive = 3 };

/// A mercenary's server data: the actor record with its item id, its owner and the skill ids that the scripts give.
class EntourageMngData : public ActorData {
public:
    EntourageMngData() = default;
    /// One hero of the fight list; its skills come from the scripts by item id.
    explicit EntourageMngData(const qz::net::NetBase::on_battle_heros& hero);

    /// Asks "HeroMgr.GetFightHeroSkillCfg" for the skills: by (item id, 0) when `byOnlyId`, else by (profession,
    /// level). A missing function, a script error or a result that is no table leaves the list empty.
    void UpdateSkillList(bool byOnlyId);

    /// The item id in the player's collection; 0 for scene records and previews.
    std::uint64_t onlyId = 0;
    /// The owning player's scene-object id.
    std::uint64_t ownerID = 0;
    std::string ownerName;
    std::vector<std::int32_t> skillIdList;
};

/// The data model of one mercenary: the actor info over an `EntourageMngData`, joined with the mercenary's row (by
/// profession), its star level, the awake flag and the live state. Made for the player's own mercenaries from the fight
/// list, for other players' ones from their scene record, and for the UI's previews from a profession alone.
class EntourageInfo : public ActorInfo {
public:
    /// Another player's mercenary in the scene; its skills come from the scripts by profession and level.
    explicit EntourageInfo(const qz::net::NetBase::scene_entourage& record);
    /// A preview: only the profession is known.
    explicit EntourageInfo(std::int32_t prof);
    /// One of the player's own: it takes the main player's camp and id as its owner.
    explicit EntourageInfo(std::shared_ptr<EntourageMngData> data);

    /// The server data as a mercenary's; null when it is of another class.
    std::shared_ptr<EntourageMngData> GetEntourageData() const;
    /// Nothing in the client replaces the data this way.
    void SetEntourageData(std::shared_ptr<EntourageMngData> data) { serverData = std::move(data); }

    bool HasAwake() const { return hasAwake; }
    /// Raises OnAwakeUpdate on a change.
    void HasAwake(bool value);
    HeroReLiveState HeroLiveState() const { return liveState; }
    void HeroLiveState(HeroReLiveState value) { liveState = value; }

    /// The awakening: the scene-object id, HP, MP, star and the alive flag, then the awake flag equal to it.
    void Update(const pt_entourage_create_model_f03a& message);
    using ActorInfo::Update;
    /// A property change: HP, MP, the skills again, then star (type 1) or level (type 2); raises OnStarUpdate.
    void PropUpdate(const pt_scene_hero_prop_change_f141& message);
    /// Replaces the server data and rebuilds the shown equipment; data that names no owner keeps the camp and owner.
    void UpDateAll(std::shared_ptr<EntourageMngData> data);
    /// Shows the row's equipment, one item a slot (a later item of a slot wins). No event.
    void ProcessEquipment();

    // Reads; those of the row fall back when the profession has none.
    /// Looks the row up every time, logging when there is none.
    std::shared_ptr<const EntourageRef> GetEntourageRef() const;
    std::int32_t RacialType() const;
    std::int32_t Profession() const;
    std::int32_t Sex() const;
    engine::Vector3 PreviewPosition() const;
    engine::Vector3 PreviewRotation() const;
    float AnimationMoveSpeedBase() const override;
    float ModelScale() const override;
    float NameHeight() const;
    std::string Assetname() const;
    float ColliderRadius() const;
    /// The star effects: none up to 4 stars, the five-star list at 5, the six-star list from 6 to 9, then ten-star.
    const std::vector<EntourageEff>* GetCurEffect() const;
    /// The item id.
    std::uint64_t ConfigID() const;
    std::uint64_t OwnerInstanceID() const;
    std::string OwnerName() const;
    /// Empty without server data.
    const std::vector<std::int32_t>& SkillIdList() const;
    std::int32_t CurLevel() const { return GetSingleBaseVal(ActorBaseTag::Level); }
    std::shared_ptr<const ConfigMng::RowList<EntourageIdleTalkRef>> curEntourageIdleTalkColl() const;

    std::int32_t CurStar = 1;
    engine::Event<bool> OnAwakeUpdate;
    engine::Event<> OnStarUpdate;
    /// Nothing in the client raises it.
    engine::Event<> OnStateUpdata;
    mutable std::shared_ptr<const EntourageRef> entourageRef;

private:
    bool hasAwake = false;
    HeroReLiveState liveState = HeroReLiveState::Normal;
};
