#pragma once

#include <cstdint>
#include <memory>

#include "config/enums.h"
#include "engine/core/event.h"
#include "world/player/player_base_info.h"

struct pt_req_load_scene_b104;
struct pt_usr_info_b102;

/// The signed-in player's record, filled once from the player-info message after login.
class MainPlayerData : public PlayerBaseData {
public:
    explicit MainPlayerData(const pt_usr_info_b102& msg);

    /// The scene that the player is in or is being sent to.
    std::int32_t sceneID = 0;
    /// While it is not 0, the dungeon stage keeps the main camera off when it starts loading.
    std::int32_t is_first = 0;
};

/// The data model of the signed-in player that the rest of the client reads: scene, dungeon progress, camp, base
/// values and fight properties, with events for their changes. The main player manager holds the one instance.
class MainPlayerInfo : public PlayerBaseInfo {
public:
    explicit MainPlayerInfo(const pt_usr_info_b102& msg);

    void RefreshIsfirst(std::uint32_t value);
    /// Takes the scene id, the start position and the facing, cut toward zero.
    void EnterScene(const pt_req_load_scene_b104& msg);
    /// Besides storing the value, reports its difference (wrapping in 32 bits) and follows the current HP's alive
    /// state.
    void ChangeValue(const qz::net::NetBase::property& value) override;
    void SetCamp(int newCamp);
    void CleanBuff() override;

    std::int32_t SceneID() const;
    void SceneID(std::int32_t value);
    std::uint64_t DungeonID() const;
    std::shared_ptr<MainPlayerData> GetServerData() const;

    engine::Event<ActorPropertyTag, std::int32_t> OnPropertyDiffUpdate;
    /// The last argument, from an ability, is always false here.
    engine::Event<ActorBaseTag, std::int32_t, bool> OnBaseDiffUpdate;
};
