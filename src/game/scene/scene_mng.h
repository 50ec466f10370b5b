#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "config/enums.h"
#include "engine/core/event.h"
#include "foundation/containers/ordered_map.h"

class AbilityBallisticCurveInfo;
class AbilityInstance;
class EntourageInfo;
class MonsterInfo;
class OtherPlayerInfo;
class TrapInfo;

struct pt_monster_affiliation_c01b;
struct pt_scene_add_arrow_c014;
struct pt_scene_add_c002;
struct pt_scene_add_trap_c015;
struct pt_scene_copy_id_f138;
struct pt_scene_dec_c003;
struct pt_scene_delete_arrow_c016;
struct pt_scene_delete_trap_c017;
struct pt_scene_full_tips_d240;
struct pt_scene_hide_c020;
struct pt_scene_info_b106;
struct pt_scene_move_c001;
struct pt_update_base_d01d;
struct pt_update_camp_d21d;

/// The client's picture of the scene that the server reports: which scene it is, whether the server has confirmed the
/// client's entry, and the records of the other players, monsters, other players' mercenaries, traps and projectiles in
/// view. The server's scene messages change the records; the static events tell the play stage, which builds, shows
/// and removes the actors. There is one manager for the run; every entry into the city or a dungeon resets it.
class SceneMng : public std::enable_shared_from_this<SceneMng> {
public:
    /// The manager that the root component holds, reset; or the first one.
    static std::shared_ptr<SceneMng> CreateNew();

    /// Joins the connection event and registers the message handlers.
    void Init();
    /// Leaves both, clears the records and marks the entry unconfirmed. The scene, its type, the copy type and the
    /// pending projectile abilities stay.
    void UnRegist();
    /// Clears the records without telling the scripts, and raises OnCleanAll.
    void CleanAll(bool includeClient);
    void OnConnectStateChange(bool isConnect);

    // Lookups; each gives null when the id is unknown.
    std::shared_ptr<OtherPlayerInfo> GetOPCInfo(std::uint64_t id) const;
    /// The first other player of that name.
    std::shared_ptr<OtherPlayerInfo> GetOPCInfo(const std::string& name) const;
    std::shared_ptr<MonsterInfo> GetMobInfo(std::uint64_t id) const;
    std::shared_ptr<EntourageInfo> GetEntourageInfo(std::uint64_t id) const;
    std::shared_ptr<TrapInfo> GetTrapInfo(std::uint64_t id) const;
    std::shared_ptr<AbilityBallisticCurveInfo> GetAbilityBallisticCurveInfo(int id) const;

    using OPCInfoMap = OrderedMap<std::uint64_t, std::shared_ptr<OtherPlayerInfo>>;
    using MobInfoMap = OrderedMap<std::uint64_t, std::shared_ptr<MonsterInfo>>;
    using EntourageInfoMap = OrderedMap<std::uint64_t, std::shared_ptr<EntourageInfo>>;
    using TrapInfoMap = OrderedMap<std::uint64_t, std::shared_ptr<TrapInfo>>;
    using AbilityBallisticCurveInfoMap = OrderedMap<int, std::shared_ptr<AbilityBallisticCurveInfo>>;

    const OPCInfoMap& OPCInfoDictionary() const { return opcInfoDictionary; }
    const MobInfoMap& MobInfoDictionary() const { return mobInfoDictionary; }
    const EntourageInfoMap& EntourageInfoDictionary() const { return entourageInfoDictionary; }
    const TrapInfoMap& TrapInfoDictionary() const { return trapInfoDictionary; }
    const AbilityBallisticCurveInfoMap& AbilityBallisticCurveInfoDictionary() const {
        return abilityBallisticCurveInfoDictionary;
    }

    // Projectiles of the client's own abilities.
    void C2C_AddBallisticCurve(const std::shared_ptr<AbilityInstance>& instance);
    /// Records the given instances, or the pending ones when the list is empty; dummies are skipped.
    void C2C_AddMoreBallisticCurve(const std::vector<std::shared_ptr<AbilityInstance>>& list);
    void C2C_OnDeleteAbilityBallisticLockCurve(int id);
    void C2C_CleanAllAbilityBallisticCurve();

    // Requests.
    /// The load-finished report; it marks the entry unconfirmed until the server answers. It names the main player's
    /// scene, or `loadedScene`: a stage names the scene that it has loaded, since a later order may have changed the
    /// player's scene while it loaded.
    void C2S_EnterSceneSucceed();
    void C2S_EnterSceneSucceed(int loadedScene);
    void C2S_PickUpDropItem(std::uint64_t serverInstanceID, bool decompose);
    void C2S_PickUpChooseSet(int white, int green, int blue);

    // Handlers of the server's messages.
    void S2C_ChangeSceneBack(const pt_scene_info_b106& msg);
    void S2C_ObjectMove(const pt_scene_move_c001& msg);
    void S2C_OnSceneAddObject(const pt_scene_add_c002& msg);
    void S2C_OnSceneDeleteObject(const pt_scene_dec_c003& msg);
    void S2C_AddBallisticCurve(const pt_scene_add_arrow_c014& msg);
    void S2C_AddTrap(const pt_scene_add_trap_c015& msg);
    void S2C_DeleteBallisticCurve(const pt_scene_delete_arrow_c016& msg);
    void S2C_DeleteTrap(const pt_scene_delete_trap_c017& msg);
    void S2C_OnSceneHideObject(const pt_scene_hide_c020& msg);
    void S2C_OnMonsterChangeOwner(const pt_monster_affiliation_c01b& msg);
    void S2C_OnBaseValueChange(const pt_update_base_d01d& msg);
    void S2C_PlayerCampChange(const pt_update_camp_d21d& msg);
    void S2C_ChangeSceneFail(const pt_scene_full_tips_d240& msg);
    void S2C_ActiveCopyInfo(const pt_scene_copy_id_f138& msg);

    SceneType GetSceneType() const { return sceneType; }
    int SceneID() const { return sceneID; }
    int ActiveType() const { return activeType; }
    bool EnterSucceed() const { return enterSucceed; }
    /// A change raises SceneStateChange and tells the scripts that the scene has loaded or starts loading.
    void EnterSucceed(bool value);
    bool ChangeSceneFail() const { return changeSceneFail; }
    void ChangeSceneFail(bool value) { changeSceneFail = value; }
    int EnterSceneSerlizeID() const { return enterSceneSerlizeID; }

    /// Raised with the new value of EnterSucceed.
    engine::Event<bool> SceneStateChange;
    /// Abilities with several projectiles whose projectiles wait to be recorded; the abilities append to it.
    std::vector<std::shared_ptr<AbilityInstance>> MoreBallisticSkillList;

    static inline engine::Event<> OnOPCInfoListUpdate;
    static inline engine::Event<> OnMobInfoListUpdate;
    static inline engine::Event<> OnEntourageInfoListUpdate;
    /// -1 when records were added; a removed record's id.
    static inline engine::Event<int> OnAbilityBallisticCurveUpdate;
    static inline engine::Event<> OnTrapInfoDicUpdate;
    static inline engine::Event<ObjectType, std::uint64_t> OnDelInterObj;
    /// Never raised here.
    static inline engine::Event<std::uint64_t, int> OnObjTalking;
    static inline engine::Event<bool> OnCleanAll;

private:
    void ClearRecords();
    /// Registers or removes the fourteen handlers.
    void RegistHandlers(bool add);

    int sceneID = -1;
    SceneType sceneType = SceneType::NONE;
    int enterSceneSerlizeID = -1;
    bool enterSucceed = true;
    bool changeSceneFail = false;
    OPCInfoMap opcInfoDictionary;
    MobInfoMap mobInfoDictionary;
    EntourageInfoMap entourageInfoDictionary;
    AbilityBallisticCurveInfoMap abilityBallisticCurveInfoDictionary;
    TrapInfoMap trapInfoDictionary;
    int activeType = 0;
};
