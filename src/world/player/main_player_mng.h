#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"

class ArtifactMng;
class EntourageMng;
class MainPlayerInfo;
class MainStageMng;
class MainUnLimitMng;
struct pt_req_load_scene_b104;
struct pt_scene_move_c001;

namespace qz::net::NetBase {
struct point3;
}

/// The long-lived owner of the signed-in player's record and of the managers that hang off it (mercenaries, main-line
/// stages, unlimited mode, artifacts). It answers the server's scene-load order, and it batches the move reports of
/// the main player and of the player's mercenaries, so that at most one move message per object kind leaves the
/// client per report tick. The root component keeps it for the whole run.
class MainPlayerMng : public std::enable_shared_from_this<MainPlayerMng> {
public:
    /// The root's manager, unregistered and initialised anew with `info`, or else a new one for the caller to store.
    static std::shared_ptr<MainPlayerMng> CreateNew(std::shared_ptr<::MainPlayerInfo> info);
    /// Registers the scene-load handler and creates the sub-managers.
    void Init(std::shared_ptr<::MainPlayerInfo> info);
    void UnRegist();

    /// The server's scene-load order: into the limbo scene when `is_planes` is above 0, else into the dungeon flow.
    void S2C_OnLoginInGame(const pt_req_load_scene_b104& msg);

    /// Queues a move report, replacing the pending one of the same kind. Without `path` the report carries `curPos`
    /// alone; `dir` is the mover's facing, already cut to whole degrees.
    void C2S_Move(ObjectType type, std::uint64_t instanceID, engine::Vector3 curPos,
                  const std::optional<std::vector<engine::Vector3>>& path, bool isPathMove, int dir);
    /// Numbers and sends the pending move reports, and forgets them; reports made while disconnected are lost.
    void C2S_TickMove();
    void C2S_LogReport(std::uint32_t reportType, const std::string& msgStr);
    static qz::net::NetBase::point3 Vector2Point(engine::Vector3 v);

    void ApplySubData() { hasApplySubData = true; }

    const std::shared_ptr<::MainPlayerInfo>& MainPlayerInfo() const { return mainPlayerInfo; }
    bool HasApplySubData() const { return hasApplySubData; }
    bool CurIsTransSameTypeScene() const { return curIsTransSameTypeScene; }
    void CurIsTransSameTypeScene(bool value) { curIsTransSameTypeScene = value; }
    std::int64_t NetworkTime() const { return networkTime; }
    void NetworkTime(std::int64_t value);
    bool HasGetDownloadBonus() const { return hasGetDownloadBonus; }
    void HasGetDownloadBonus(bool value) { hasGetDownloadBonus = value; }
    /// The pending report of each object kind, in the order in which the kinds were queued.
    const OrderedMap<int, std::shared_ptr<pt_scene_move_c001>>& MoveCatch() const { return moveCatch; }

    static inline engine::Event<> OnCreateNew;
    engine::Event<> OnDownloadBonusBack;
    float startTouchTime = 0;
    std::shared_ptr<EntourageMng> entourageMng;
    std::shared_ptr<MainStageMng> mainStageMng;
    std::shared_ptr<MainUnLimitMng> mainUnLimitMng;
    std::shared_ptr<ArtifactMng> artifactMng;
    /// Written by the dungeon stage with its scene id when it starts running.
    int lastSceneID = -1;
    std::int64_t networkStartTiem = 0;
    int timeDate = 0;
    int timeZone = 0;
    int offsetTimeDate = 0;

private:
    bool hasGetDownloadBonus = false;
    bool hasApplySubData = false;
    std::shared_ptr<::MainPlayerInfo> mainPlayerInfo;
    bool curIsTransSameTypeScene = false;
    std::int64_t networkTime = 0;
    bool isNetworkTime = false;
    bool isFirstLoginInGame = true;
    OrderedMap<int, std::shared_ptr<pt_scene_move_c001>> moveCatch;
};
