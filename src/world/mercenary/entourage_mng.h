#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/event.h"
#include "foundation/containers/ordered_map.h"

class EntourageInfo;
class MainPlayerMng;
struct pt_entourage_create_model_f03a;
struct pt_entourage_die_f023;
struct pt_entourage_revive_f024;
struct pt_on_scene_heros_f134;
struct pt_scene_hero_prop_change_f141;

/// The client's book of the player's fighting squad: one data model per mercenary, keyed by its item id, kept current
/// from the fight list, revivals, awakenings, property changes and deaths. It builds no scene objects: when the squad
/// must be (re)built it raises `OnEntourageFightFinished`, and the playable stage builds them from the map.
///
/// An own mercenary's scene-object id is 10^12 plus its item id.
class EntourageMng : public std::enable_shared_from_this<EntourageMng> {
public:
    using InfoMap = OrderedMap<std::uint64_t, std::shared_ptr<EntourageInfo>>;

    static constexpr std::uint64_t kSceneIdBase = 1'000'000'000'000ULL;

    /// The main player manager's manager with its handlers registered anew, or a new one; none without that manager.
    static std::shared_ptr<EntourageMng> CreateNew(MainPlayerMng* mainPlayerMng);

    /// Registers the five message handlers.
    void Init();
    void UnRegist();

    const InfoMap& CurUsingEntourageInfoDic() const { return curUsingEntourageInfoDic; }

    /// Asks the server to create the mercenary's model; `createType` 1 follows a revival.
    void C2S_FightInfo(std::uint64_t itemId, int createType);
    /// Asks for the squad (action 11047).
    void C2S_EntourageFightList();
    /// Asks for the revival (action 20091) of each mercenary that is not alive, in the map's order.
    void C2S_EntourageDeadReLive();

    void S2C_EntourageFightList(const pt_on_scene_heros_f134& message);
    void S2C_EntourageReLive(const pt_entourage_revive_f024& message);
    void S2C_EntrouageAwake(const pt_entourage_create_model_f03a& message);
    void S2C_SceneHeroPropChange(const pt_scene_hero_prop_change_f141& message);
    void S2C_EntrouageDead(const pt_entourage_die_f023& message);

    /// Raised when the squad's scene objects must be rebuilt.
    engine::Event<> OnEntourageFightFinished;
    /// The mercenaries of the squad that are not up in the scene.
    std::int32_t unfinisedNum = 0;
    /// A fight list has just replaced the squad; the root's rebuild pass clears it.
    bool isOper = false;

private:
    InfoMap curUsingEntourageInfoDic;
};
