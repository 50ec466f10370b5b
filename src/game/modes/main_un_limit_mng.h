#pragma once

#include <memory>

#include "engine/core/event.h"
#include "engine/math/vector.h"
#include "game/modes/stage_destination.h"

struct pt_main_scene_status_f085;
struct pt_ret_guide_tag_point_e129;
struct pt_single_boss_result_f153;

/// The client's side of the scenes outside the main line: the server hands the party destinations and a result, and
/// says whether the scene rests or fights. The idle-stage main player walks and camps by it; the own mercenaries act
/// on it in the single-boss scene and the hero expedition.
///
/// One instance lives for the whole run; the main player manager makes it and the root component keeps it. Its fields
/// survive re-initialisation, scene changes and logins.
class MainUnLimitMng : public StageDestination, public std::enable_shared_from_this<MainUnLimitMng> {
public:
    /// The root's manager, unregistered and initialised again with its fields kept, or else a new one.
    static std::shared_ptr<MainUnLimitMng> CreateNew();
    /// Registers the three message handlers.
    void Init();
    void UnRegist();

    /// Hands a pending result to the scripts' `onUnLimitResult`.
    void UnLimitAllResult();
    /// Action 20095: the party stands at the monster point.
    void C2S_ReportUnLimitMonster();

    // Handlers.
    /// Outside `MAIN` scenes only.
    void S2C_UpdateUnLimitDesPoint(const pt_ret_guide_tag_point_e129& msg);
    void S2C_UpdateSceneStatus(const pt_main_scene_status_f085& msg);
    void S2C_UnLimitresult(const pt_single_boss_result_f153& msg);

    /// True while the server reports status 0: the party rests at camp.
    bool sceneStatus = true;
    /// Raised after every status message.
    engine::Event<> OnSceneStatusUpdate;
    /// The destination event under the name that this mode's subscribers use.
    engine::Event<>& OnUnLimitDesPointUpdate = OnDesPointUpdate;
    /// The position of the last result; the main player stands there.
    engine::Vector3 UnLimitPos;
};
