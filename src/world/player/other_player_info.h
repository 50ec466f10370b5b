#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "config/enums.h"
#include "engine/core/event.h"
#include "world/player/player_base_info.h"

struct pt_scene_usr_team_chg_c018;

namespace qz::net::NetBase {
struct camp_model_list;
struct scene_ply;
}  // namespace qz::net::NetBase

/// Another player as the scene-add message describes him: team, outfit, rebirths and artifact.
class OtherPlayerData : public PlayerBaseData {
public:
    OtherPlayerData() = default;
    explicit OtherPlayerData(const qz::net::NetBase::scene_ply& ply);
    /// A camp display model; its equipment ids are the low 32 bits of the listed ids.
    explicit OtherPlayerData(const qz::net::NetBase::camp_model_list& model);

    std::int32_t sceneID = 0;
    std::int32_t teamID = 0;
    /// The low 32 bits of the leader's id.
    std::int32_t leaderID = 0;
    std::int32_t relife = 0;
    std::int32_t shenqi_id = 0;
    std::int32_t shenqi_lev = 0;
};

/// The data model of another player seen in the scene; the scene manager keeps one per server instance id.
class OtherPlayerInfo : public PlayerBaseInfo {
public:
    /// `equipList` holds the equipment ids that the same message lists for this player.
    OtherPlayerInfo(const qz::net::NetBase::scene_ply& ply, std::vector<std::int32_t> equipList, bool isInFight);
    explicit OtherPlayerInfo(const qz::net::NetBase::camp_model_list& model);

    /// A repeated scene-add refreshes only the equipment ids and the position.
    void Update(std::vector<std::int32_t> equipList, const qz::net::NetBase::scene_ply& ply);
    void Update(const pt_scene_usr_team_chg_c018& msg);
    using PlayerBaseInfo::Update;
    void SetCamp(int newCamp);
    void Jump();

    bool IsInTeam() const;
    std::int32_t TeamID() const;
    std::int32_t LeaderID() const;
    std::int32_t CosmeticID() const;
    std::int32_t Relife() const;
    std::int32_t ArtifactId() const;
    std::int32_t ArtifactLv() const;

    /// The record as another player's; null when it is of another kind.
    std::shared_ptr<OtherPlayerData> GetOtherPlayerData() const;

    engine::Event<ActorPropertyTag, std::int32_t> OnPropertyDiffUpdate;
    engine::Event<ActorBaseTag, std::int32_t> OnBaseDiffUpdate;
    engine::Event<> OnJump;
};
