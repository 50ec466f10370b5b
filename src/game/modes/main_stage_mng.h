#pragma once

#include <memory>

#include "engine/math/vector.h"
#include "game/modes/stage_destination.h"

struct pt_main_boss_info_f165;
struct pt_main_scene_monster_wave_f204;
struct pt_main_scene_reset_f203;
struct pt_main_scene_result_f086;
struct pt_ret_guide_tag_point_e129;

/// The client's side of a main-line stage (`MAIN` scenes): the server leads the party from destination to destination
/// while monster waves come, up to a boss, and then reports a result. The manager keeps the destinations, the wave
/// number, whether a boss fight runs and a pending result; it sends the progress reports and hands results to the
/// scripts' callbacks on the root component. The battle player, the own mercenaries and their fight act on it.
///
/// One instance lives for the whole run; the main player manager makes it and the root component keeps it. Its fields
/// survive re-initialisation, scene changes and logins.
class MainStageMng : public StageDestination, public std::enable_shared_from_this<MainStageMng> {
public:
    /// The root's manager, unregistered and initialised again with its fields kept, or else a new one.
    static std::shared_ptr<MainStageMng> CreateNew();
    /// Registers the five message handlers.
    void Init();
    void UnRegist();

    /// Whether the server's wave number has passed the waves of the main player's current dungeon; false without a
    /// dungeon row.
    bool MonsetWave() const;
    /// The waves are through and the scripts chose the automatic boss challenge.
    bool BossAndWin() const;
    bool IsFirstDesPoint() const { return isFirstDesPoint; }

    /// Hands a pending result to `onMainSceneResult`; else, with `state`, tells the scripts that the wave is dead.
    void MainStageAllResult(bool state);

    // Reports.
    /// Action 20089: the route starts again.
    void C2S_ReportPosResetFly();
    /// Action 20001 with data 1 at a won boss, else 0: the party stands and waits for the next destination.
    void C2S_ReportPoint();
    /// Action 20002: the party stands at the monster point.
    void C2S_ReportMonster();

    // Handlers.
    void S2C_UpdateMonsterWave(const pt_main_scene_monster_wave_f204& msg);
    /// Only in `MAIN` scenes.
    void S2C_UpdateDesPoint(const pt_ret_guide_tag_point_e129& msg);
    void S2C_MainStageResetFly(const pt_main_scene_reset_f203& msg);
    void S2C_MainStageResult(const pt_main_scene_result_f086& msg);
    void S2C_MainStageBossHits(const pt_main_boss_info_f165& msg);

    /// The last result carried `result` 3; the battle player reads and clears it.
    bool IsEscape = false;
    int monsetWave = 0;
    /// The position of the last result; the battle player stands there.
    engine::Vector3 ResultPos;
    /// The boss message came: a boss fight is on. The battle player clears it when it shows the result.
    bool hitsState = false;

private:
    bool isFirstDesPoint = false;
};
