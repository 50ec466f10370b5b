/*
 * Takes a play stage from its container scene to a running one and keeps its actors in step with
 * the scene manager's records. The state machine goes from awake to load, where a queue of tasks
 * runs strictly one after another, and from there to run, with reconnect as a side state. Builders
 * turn records into placeholder actors in one list per kind; timed display passes load the models
 * from those lists, and deletions take the actors out again. Ending the load subscribes the stage
 * to the events that call the builders, so later records take the same path.
 */
#include "game/stage/play_game_stage.h"

#include <fmt/format.h>

#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "assets/load_util.h"
#include "assets/scene_load_util.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "config/rows/item_rows.h"
#include "config/rows/scene_rows.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/packages/package.h"
#include "foundation/debug/s_debug.h"
#include "game/game_center.h"
#include "game/scene/scene_effect_helper.h"
#include "game/scene/scene_mng.h"
#include "game/scene/scene_root.h"
#include "net/net_center.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/effects/spawner.h"
#include "world/data/trap_info.h"
#include "world/main_player/main_battle_player.h"
#include "world/main_player/main_general_player.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/equipment_info.h"
#include "world/mercenary/main_entourage.h"
#include "world/mercenary/other_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/player/main_player_info.h"
#include "world/player/other_player.h"
#include "world/player/other_player_info.h"
#include "world/smart_actor.h"
#include "world/trap.h"

using engine::Ref;
using fsm::Event;
using fsm::State;

namespace {

// OnRefreshBoneEffect is overloaded, and the pointer's declared type picks the form that takes a
// slot. BuildMainPlayer adds and UnRegist removes through this one constant, so both name the same
// handler.
constexpr void (PlayGameStage::*kRefreshBoneEffect)(EquipmentSort) = &PlayGameStage::OnRefreshBoneEffect;

}  // namespace

namespace {

// Null both when there is no current stage and when the current one is not a play stage, so
// callers need a single check.
PlayGameStage* CurrentPlayStage() {
    return GameCenter::curGameStage.As<PlayGameStage>().Get();
}

// The loaders reach the stage through these.
[[maybe_unused]] const bool hooked = (
    SceneLoadUtil::onSceneBound =
        [](const Ref<engine::SceneObject>& root) {
            // The hooks are assigned once, during static initialisation, before a stage exists.
            // The stage is therefore looked up at each call instead of captured, and a replaced
            // stage is not called by mistake.
            PlayGameStage* stage = CurrentPlayStage();
            if (!stage || !root) return;
            if (const Ref<SceneRoot> sceneRoot = root->GetComponent<SceneRoot>())
                stage->SetSceneEffects(sceneRoot.Get());
        },
    SceneLoadUtil::initSector =
        [] {
            if (GameCenter::curGameStage) GameCenter::curGameStage->InitSector(400, 400, 1, 1, 0, 0);
        },
    EffectLoadUtil::effectPreloadList = []() -> std::optional<std::vector<std::string>> {
        // An empty optional means that no play stage is current, which differs from a stage whose
        // preload list is empty.
        if (PlayGameStage* stage = CurrentPlayStage()) return stage->GetEffectPreloadList();
        return std::nullopt;
    },
    true);

}  // namespace

// The load pipeline

void PlayGameStage::StartLoadScene(const std::string& sceneName, int sceneIndex) {
    // Wraps a loader method as a task. The singleton is fetched when the task runs, not when it is
    // queued, and if it is missing the task completes at once, since a task that never completes
    // would hold the queue for good.
    const auto loader = [](void (SceneLoadUtil::*step)(const std::string&, int, engine::Action)) -> LoadTask {
        return [step](const std::string& name, int index, engine::Action complete) {
            if (SceneLoadUtil* scenes = SceneLoadUtil::Instance()) return (scenes->*step)(name, index, complete);
            complete();
        };
    };
    const auto effects = [](void (EffectLoadUtil::*step)(const std::string&, int, engine::Action)) -> LoadTask {
        return [step](const std::string& name, int index, engine::Action complete) {
            if (EffectLoadUtil* loader = EffectLoadUtil::Instance()) return (loader->*step)(name, index, complete);
            complete();
        };
    };
    // Wraps one of the stage's own steps. The parameter type of the inner lambda selects the task
    // form of overloaded names such as BuildMonsters, and the held reference is tested again when
    // the task runs.
    const auto own = [self = Ref<PlayGameStage>(this)](
                         void (PlayGameStage::*step)(const std::string&, int, engine::Action)) -> LoadTask {
        return [self, step](const std::string& name, int index, engine::Action complete) {
            if (self) return (self.Get()->*step)(name, index, complete);
            complete();
        };
    };

    // The order of the AddTask calls is the order of execution, because ActTask takes tasks from
    // the front and starts the next when the one before has completed.
    AddTask(loader(&SceneLoadUtil::StartLoadConfig));
    AddTask([](const std::string& name, int index, engine::Action complete) {
        if (const Ref<CameraMng>& camera = GameCenter::cameraMng) return camera->Init(name, index, complete);
        complete();
    });
    if (GameCenter::curGameStage.As<PlayGameStage>()) {
        // Runs right away and is not queued, so the old scene is let go before the first task
        // starts.
        if (SceneLoadUtil* scenes = SceneLoadUtil::Instance()) scenes->UnLoadScene();
        AddTask(loader(&SceneLoadUtil::StartLoadMapConfig));
        // The spawner comes before the builders that follow it, so it is set up or refreshed by
        // the time placeholders are made.
        AddTask(own(&PlayGameStage::BuildPool));
        AddTask(own(&PlayGameStage::BuildOPCs));
        AddTask(own(&PlayGameStage::BuildMonsters));
        AddTask(own(&PlayGameStage::BuildTraps));
        AddTask(loader(&SceneLoadUtil::StartLoadResources));
        AddTask(effects(&EffectLoadUtil::StartLoadConfig));
        AddTask(effects(&EffectLoadUtil::StartLoadResources));
        AddTask(own(&PlayGameStage::UnloadUseness));
        AddTask(own(&PlayGameStage::BuildMainPlayer));
    } else {
        engine::Log::Error("当前游戏控制台为空！");
    }
    // Both counters must be set before ActTask. A task may complete before it returns, and
    // TaskComplete then subtracts the remaining tasks from taskCount; a total taken afterwards
    // would miss the tasks already erased.
    taskCount = static_cast<int>(loadSceneTaskList.size());
    curCompleteCount = 0;
    ActTask(sceneName, sceneIndex);
}

void PlayGameStage::DoStartLoad(int scene) {
    // Nothing loads, so the load state ends at once; its exit sends the root on to login instead of reporting the
    // entry, since the root's entry states have no way back to login of their own.
    if (scene == 0) {
        loadRefused = true;
        return;
    }
    const auto row = ConfigMng::Instance().GetSceneRef(scene);
    if (!row) {
        engine::Log::Error("can not find scene scene = {}", scene);
        // A missing row ends like scene 0: the queue stays empty, UpdateLoadState sends RUN, and
        // ExitLoadState reads the flag.
        loadRefused = true;
        return;
    }
    StartLoadScene(row->res_prefab, scene);
}

void PlayGameStage::AddTask(LoadTask task) {
    loadSceneTaskList.push_back(std::move(task));
}

void PlayGameStage::ActTask(const std::string& sceneName, int sceneIndex) {
    // An empty list ends the chain. UpdateLoadState sees the same empty list on its next update
    // and leaves the load state.
    if (loadSceneTaskList.empty() || !loadSceneTaskList.front()) return;
    // A task that completes twice would drop a task that has not run.
    auto done = std::make_shared<bool>(false);
    // Runs a copy, because a task that completes synchronously makes TaskComplete erase the front
    // entry, which would destroy the function object while it is still executing.
    const LoadTask task = loadSceneTaskList.front();
    task(sceneName, sceneIndex, [self = Ref<PlayGameStage>(this), done, sceneName, sceneIndex] {
        // The flag is shared, so copies of the completion see the same value. The first call finds
        // false and sets true; a second finds true and returns. A completion that arrives after
        // the stage is gone does nothing.
        if (!self || std::exchange(*done, true)) return;
        self->TaskComplete();
        self->ActTask(sceneName, sceneIndex);
    });
}

void PlayGameStage::TaskComplete() {
    if (!loadSceneTaskList.empty()) loadSceneTaskList.erase(loadSceneTaskList.begin());
    // Progress comes from what is left rather than from a running count: with 12 tasks queued and
    // 9 still in the list, 3 are complete.
    curCompleteCount = taskCount - static_cast<int>(loadSceneTaskList.size());
}

// The stage's own load tasks

void PlayGameStage::UnloadUseness(const std::string&, int, engine::Action complete) {
    if (SceneRoot* root = SceneRoot::GetInstance()) {
        root->InitDirectionalLightLayer();
        root->DirectionalLightActive(true);
    }
    if (EffectLoadUtil* effects = EffectLoadUtil::Instance()) effects->UnLoadUseness();
    if (SceneLoadUtil* scenes = SceneLoadUtil::Instance()) scenes->UnLoadUseness();
    // Nothing here is collected, so the unused assets are all there is to let go of.
    engine::Package::UnloadUnusedAssets();
    complete();
}

void PlayGameStage::BuildPool(const std::string&, int, engine::Action complete) {
    const Ref<Spawner>& spawner = Spawner::Instance();
    if (!spawner) return complete();
    // On first use the completion is handed to Init, so the queue waits until the spawner calls
    // it. A spawner that is already set up is refreshed and the task completes at once.
    if (!spawner->Inited()) return spawner->Init(std::move(complete));
    spawner->Refresh();
    complete();
}

void PlayGameStage::BuildMainPlayer(const std::string&, int, engine::Action complete) {
    const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord();
    const Ref<SmartActor> held = GameCenter::curMainPlayer;
    // The player actor outlives a stage and is reused while its id matches the record. For another
    // character it is destroyed immediately and both references are nulled, so that the block
    // below builds a new one; the two resource maps are cleared because they describe the old
    // character's abilities and equipment.
    if (held && record && held->Id() != record->ServerInstanceID()) {
        engine::DestroyNow(Ref<engine::Object>(&held->Owner()));
        GameCenter::curMainPlayer = nullptr;
        curMainPlayer = nullptr;
        GameStageUtility::mainPlayerEnableSkillResState.Clear();
        GameStageUtility::mainPlayerBoneEffectResState.Clear();
    }
    // Without the signed-in player's record there is nobody to build.
    if (!GameCenter::curMainPlayer && record) {
        // The stage's own type: the scene manager still holds the last scene's until the server confirms this one.
        const bool mainLine = GetSceneType() == SceneType::MAIN;
        if (mainLine) {
            const Ref<MainBattlePlayer> battle = MainBattlePlayer::CreateDummy(record);
            // The shared reference is set before InitFSM, so code that runs inside it and asks
            // GameCenter for the player finds this one.
            GameCenter::curMainPlayer = battle;
            battle->InitFSM();
        } else {
            const Ref<MainGeneralPlayer> general = MainGeneralPlayer::CreateDummy(record);
            GameCenter::curMainPlayer = general;
            general->InitFSM();
        }
    }
    // Also covers a player kept from the previous stage, which this stage has not referenced yet.
    // The display passes do nothing while this member is null.
    curMainPlayer = GameCenter::curMainPlayer;
    if (record) record->OnCurShowEquipUpdate.Add(this, kRefreshBoneEffect);
    complete();
}

// The builders, the display passes and the clearing share one pattern over a record map and an actor list.

template <class ActorT, class Map, class Skip, class Create>
void PlayGameStage::BuildFrom(const Map& records, ObjectType type, std::vector<Ref<ActorT>>& list, Skip skip,
                              Create create) {
    // A record may bring more records in while its placeholder is made, so walk a copy.
    const auto entries = records.Keys();
    for (const auto& key : entries) {
        // The key was copied earlier, so the record is looked up again: it may have been removed
        // while the placeholder for a previous key was made.
        const auto* found = records.Find(key);
        if (!found || !*found || skip(**found)) continue;
        const auto& record = *found;
        const std::uint64_t id = static_cast<std::uint64_t>(key);
        if (const Ref<InteractiveObject> held = GetObject(type, id)) {
            // The key belongs to an actor of another class, for example a mercenary under the
            // Entourage type that is not an OtherEntourage. It is left in place and the record
            // gets no placeholder from this builder.
            if (!held.As<ActorT>()) continue;
            // An actor on its way out still holds the key; the new record takes it over at once.
            if (!leaving.contains(held)) continue;
            // An actor that is held and not leaving was skipped above, which is what lets the
            // builders run again on each update without making duplicates. Here the old actor is
            // taken out of the registry before the new one is created under the same type and id.
            leaving.erase(held);
            RemoveActorNoCheck(*held);
            held->DestroySelf();
        }
        if (const Ref<ActorT> created = create(record)) list.push_back(created);
    }
}

template <class ActorT, class Start, class Loaded>
void PlayGameStage::DisplayPass(std::vector<Ref<ActorT>>& list, Start start, Loaded loaded) {
    // Objects that went by themselves leave the list; a pass starts at most one model load.
    std::erase_if(list, [](const Ref<ActorT>& actor) { return !actor; });
    std::erase_if(loadStarted, [](const Ref<InteractiveObject>& actor) { return !actor; });
    // Starting a model or showing an actor can lead to code that changes the member list, so the
    // walk uses a copy. The references are tested again inside the loop because an actor may go
    // while the pass runs.
    const std::vector<Ref<ActorT>> snapshot = list;
    for (const Ref<ActorT>& actor : snapshot) {
        if (!actor) continue;
        if (actor->isDummy()) {
            // A load is started once: one that failed leaves a placeholder that the pass walks past.
            if (loadStarted.contains(Ref<InteractiveObject>(actor))) continue;
            // A placeholder that is not ready does not use up the pass; the walk goes on and may
            // start one further down the list.
            if (!start.ready(*actor)) continue;
            // Marked before the load starts, so the mark stands even if the load ends at once.
            // With placeholders A, B and C, the first pass starts A and returns; the next walks
            // past A, if it is still a placeholder, and starts B.
            loadStarted.insert(Ref<InteractiveObject>(actor));
            actor->isDownloading(true);
            start.run(*actor);
            return;
        }
        loaded(*actor);
    }
}

template <class ActorT>
void PlayGameStage::Clear(std::vector<Ref<ActorT>>& list) {
    // The member list is emptied before the first actor is touched, so anything that UnRegist or
    // DestroySelf sets off sees an empty list and cannot disturb this loop.
    const std::vector<Ref<ActorT>> doomed = std::exchange(list, {});
    for (const Ref<ActorT>& actor : doomed) {
        if (!actor) continue;
        actor->UnRegist();
        actor->DestroySelf();
    }
}

// Builders finish their work before they return, so the completion can follow directly. The
// parameter type picks the form without arguments.
void PlayGameStage::RunTask(void (PlayGameStage::*builder)(), engine::Action complete) {
    (this->*builder)();
    complete();
}

// Dead records are passed over, so a monster that has died is not built again while its record
// remains. Runs as a load task, on list updates and on entering the run state; repeats add just
// what is missing.
void PlayGameStage::BuildMonsters() {
    if (!sceneMng) return;
    BuildFrom(
        sceneMng->MobInfoDictionary(), ObjectType::MOB, mobList, [](MonsterInfo& info) { return !info.IsAlive(); },
        [](const std::shared_ptr<MonsterInfo>& info) { return Monster::CreateDummy(info); });
}

void PlayGameStage::BuildMonsters(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildMonsters, std::move(complete));
}

void PlayGameStage::BuildOPCs() {
    if (!sceneMng) return;
    BuildFrom(
        sceneMng->OPCInfoDictionary(), ObjectType::Player, opcList, [](OtherPlayerInfo&) { return false; },
        [](const std::shared_ptr<OtherPlayerInfo>& info) { return OtherPlayer::CreateDummy(info); });
}

void PlayGameStage::BuildOPCs(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildOPCs, std::move(complete));
}

void PlayGameStage::BuildEntourages() {
    if (!sceneMng) return;
    BuildFrom(
        sceneMng->EntourageInfoDictionary(), ObjectType::Entourage, entourageList, [](EntourageInfo&) { return false; },
        [](const std::shared_ptr<EntourageInfo>& info) { return OtherEntourage::CreateDummy(info); });
}

void PlayGameStage::BuildEntourages(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildEntourages, std::move(complete));
}

void PlayGameStage::BuildTraps() {
    if (!sceneMng) return;
    BuildFrom(
        sceneMng->TrapInfoDictionary(), ObjectType::Trap, trapList, [](TrapInfo& info) { return info.IsDead(); },
        [](const std::shared_ptr<TrapInfo>& info) { return Trap::CreateDummy(info); });
}

void PlayGameStage::BuildTraps(const std::string&, int, engine::Action complete) {
    RunTask(&PlayGameStage::BuildTraps, std::move(complete));
}

void PlayGameStage::BuildMainEntourage() {
    BuildRealMainEntourage();
}

// Makes an actor for each id that GameCenter hands back, then lets the last finished creation
// switch the camera to the squad.
void PlayGameStage::BuildRealMainEntourage() {
    const std::shared_ptr<EntourageMng> mng = GameCenter::entourageMng;
    if (!mng) return;
    const auto& records = mng->CurUsingEntourageInfoDic();
    const std::vector<std::uint64_t> ids =
        GameCenter::ClearNotFightEntourageObj(records, GameCenter::curMainEntourageDic);
    if (ids.empty()) return;
    // Shared by the callbacks of this call and counts creations still under way. Records that are
    // missing are not counted, so three ids with one missing record wait for two callbacks.
    auto pending = std::make_shared<int>(0);
    for (const std::uint64_t id : ids) {
        const std::shared_ptr<EntourageInfo> record = records.Get(id);
        if (!record) continue;
        const Ref<MainEntourage> mercenary = MainEntourage::CreateDummy(record);
        ++*pending;
        // Entered before creation starts, so the count compared in the callback already includes
        // this mercenary.
        GameCenter::curMainEntourageDic.Set(id, mercenary);
        mercenary->StartAsyncCreate([stage = Ref<PlayGameStage>(this), pending](const Ref<MainEntourage>& built) {
            // Keeps the mercenary through a scene load; UnRegist destroys it explicitly for that
            // reason.
            if (built) built->Owner().KeepAcrossScenes();
            --*pending;
            const std::shared_ptr<EntourageMng>& squad = GameCenter::entourageMng;
            // The counter alone is not enough. If the first of two creations calls back before the
            // second has started, the counter goes from 1 to 0 early, but the dictionary holds one
            // actor against a line-up of two, so the switch still waits.
            if (*pending != 0 || !squad ||
                GameCenter::curMainEntourageDic.Count() != squad->CurUsingEntourageInfoDic().Count()) {
                return;
            }
            const std::shared_ptr<MainPlayerInfo> player = GameCenter::MainPlayerRecord();
            const auto row = player ? ConfigMng::Instance().GetSceneRef(player->SceneID()) : nullptr;
            // The stage is checked last because the creations may finish after it has gone, and
            // the call below needs its scene id.
            if (!row || row->isCanSwitch != 1 || !GameCenter::cameraMng || !stage) return;
            // At a fly point of the main line the squad appears where the camera already is.
            const auto* battler = dynamic_cast<MainBattlePlayer*>(GameCenter::curMainPlayer.Get());
            const bool instant = row->sort == SceneType::MAIN && battler &&
                                 battler->CurFSMState() == MainBattlePlayer::EventType::AI_FLYPOINT;
            GameCenter::cameraMng->OnlyEntourageCameraSwitch(stage->SceneID(), 2, instant, false);
        });
    }
}

// The display passes

namespace {

/// How a pass starts a placeholder's model: `ready` says whether it may start now.
template <class Ready, class Run>
struct Starter {
    Ready ready;
    Run run;
};
// Lets a pass write Starter{...} around lambdas, whose types cannot be spelled out.
template <class Ready, class Run>
Starter(Ready, Run) -> Starter<Ready, Run>;

// For kinds whose placeholders need nothing else before their model may load; generic, so monsters
// and traps share it.
constexpr auto kAlways = [](auto&) { return true; };

}  // namespace

void PlayGameStage::DisplayMobs() {
    if (!curMainPlayer) return;
    DisplayPass(mobList,
                Starter{kAlways,
                        [](Monster& monster) {
                            // The argument is false just for a monster whose record says IsActor.
                            // A missing record gives !(false), so it is created like an ordinary
                            // monster.
                            const MonsterInfo* info = monster.actorInfo();
                            monster.StartAsyncCreate(!(info && info->IsActor()));
                        }},
                [](Monster& monster) {
                    if (!monster.IsShowing()) monster.Show(true);
                });
}

void PlayGameStage::DisplayTraps() {
    if (!curMainPlayer) return;
    DisplayPass(trapList, Starter{kAlways, [](Trap& trap) { trap.StartAsyncCreate(); }},
                [](Trap& trap) { trap.Owner().SetActive(true); });
}

void PlayGameStage::DisplayEntourages() {
    if (!curMainPlayer) return;
    DisplayPass(entourageList,
                Starter{[](OtherEntourage& mercenary) { return mercenary.OwnerPlayer() != nullptr; },
                        [](OtherEntourage& mercenary) { mercenary.StartAsyncCreate(); }},
                [](OtherEntourage& mercenary) {
                    // Visibility follows the owner: the mercenary is hidden when the owner goes
                    // and shown again when he is back, without loading its model anew. Show is
                    // called on a change, not on each pass.
                    const bool ownerHere = mercenary.OwnerPlayer() != nullptr;
                    if (ownerHere && !mercenary.IsShowing()) mercenary.Show(true);
                    if (!ownerHere && mercenary.IsShowing()) mercenary.Show(false);
                });
}

namespace {

constexpr std::size_t kMaxShownOtherPlayers = 10;

// Gives 0 for an actor without a record, so callers can compare ids without a null check.
std::uint64_t RecordID(const Actor& actor) {
    const ActorInfo* info = actor.actorInfo();
    return info ? info->ServerInstanceID() : 0;
}

}  // namespace

// Starts from nothing on each call, so a player who hides frees his place. With twelve players of
// whom the third is hidden, numbers 1, 2 and 4 to 11 are chosen and the twelfth waits.
void PlayGameStage::UpdateOtherPlayerList() {
    realOpcInfoList.clear();
    for (const Ref<OtherPlayer>& player : opcList) {
        if (realOpcInfoList.size() >= kMaxShownOtherPlayers) break;
        if (!player || player->IsHide()) continue;
        const std::uint64_t id = RecordID(*player);
        if (std::find(realOpcInfoList.begin(), realOpcInfoList.end(), id) == realOpcInfoList.end()) {
            realOpcInfoList.push_back(id);
        }
    }
}

void PlayGameStage::DisplayOPCs() {
    if (!curMainPlayer) return;
    UpdateOtherPlayerList();
    // One test decides both which placeholders may load and which loaded players are visible. A
    // loaded player who drops out of the choice is hidden but keeps his model for a later return.
    const auto selected = [this](const OtherPlayer& player) {
        return std::find(realOpcInfoList.begin(), realOpcInfoList.end(), RecordID(player)) != realOpcInfoList.end();
    };
    DisplayPass(opcList,
                Starter{selected, [](OtherPlayer& player) { player.StartRoutine(player.CreateAsync(nullptr)); }},
                [&](OtherPlayer& player) {
                    const bool shown = selected(player);
                    if (shown != player.IsShowing()) player.Show(shown);
                });
}

// The actor is looked up before it is unregistered, since the registry is what turns the id into
// an actor. It leaves the list first, so that no later display pass loads or shows it.
void PlayGameStage::DeleteInterObj(ObjectType type, std::uint64_t instanceID) {
    switch (type) {
        case ObjectType::Player: {
            const Ref<OtherPlayer> player = GetObject(ObjectType::Player, instanceID).As<OtherPlayer>();
            std::erase(realOpcInfoList, instanceID);
            std::erase(opcList, player);
            // A dead player never goes by himself, so he goes too, or his corpse would hold his id.
            if (player) Leave(*player, true);
            break;
        }
        case ObjectType::MOB: {
            const Ref<Monster> monster = GetObject(ObjectType::MOB, instanceID).As<Monster>();
            std::erase(mobList, monster);
            // A dead monster sinks and goes by itself.
            if (monster) Leave(*monster, false);
            break;
        }
        case ObjectType::Entourage: {
            // Looked up by the base class, so the player's own mercenaries are handled too;
            // entourageList holds other players' mercenaries, hence the second cast.
            const Ref<EntourageBase> mercenary = GetObject(ObjectType::Entourage, instanceID).As<EntourageBase>();
            if (const Ref<OtherEntourage> other = mercenary.As<OtherEntourage>()) std::erase(entourageList, other);
            // The dead mark doubles as a guard: a second delete for a mercenary still awaiting
            // destruction does nothing.
            if (mercenary && !mercenary->isDead()) {
                mercenary->SetIsDead(true);
                mercenary->UnRegist();
                engine::Destroy(Ref<engine::Object>(&mercenary->Owner()));
            }
            break;
        }
        case ObjectType::Trap:
            if (const Ref<Trap> trap = GetObject(ObjectType::Trap, instanceID).As<Trap>()) {
                std::erase(trapList, trap);
                trap->UnRegist();
                trap->DestroySelf();
            }
            break;
        default:
            break;
    }
}

void PlayGameStage::Leave(Actor& actor, bool evenDead) {
    std::erase_if(leaving, [](const Ref<InteractiveObject>& gone) { return !gone; });
    // Recorded before the early return, so a dead monster that is still sinking is in the set as
    // well. If a new record with its id arrives meanwhile, BuildFrom finds it here and replaces it
    // instead of skipping the record.
    leaving.insert(Ref<InteractiveObject>(&actor));
    if (actor.isDead() && !evenDead) return;
    actor.SetIsDead(true);
    actor.UnRegist();
    // Its death has half a second to finish.
    actor.DelayToDestroy(0.5f);
}

void PlayGameStage::CleanAll(bool) {
    Clear(mobList);
    // Clear reaches the monsters in mobList, but DeleteInterObj has already taken out those that
    // are still sinking, so a sweep over monsters follows.
    DestroyAllMonster();
    Clear(opcList);
    Clear(entourageList);
    Clear(trapList);
}

// Subscriptions

namespace {

using Builder = void (PlayGameStage::*)();
// These names are overloaded, so Builder's type picks the event form. Regist and UnRegist share
// the constants, which keeps each Add matched by a Remove of the same member.
constexpr Builder kBuildMonsters = &PlayGameStage::BuildMonsters;
constexpr Builder kBuildOPCs = &PlayGameStage::BuildOPCs;
constexpr Builder kBuildEntourages = &PlayGameStage::BuildEntourages;
constexpr Builder kBuildTraps = &PlayGameStage::BuildTraps;

}  // namespace

void PlayGameStage::Regist() {
    GameStage::Regist();
    // A second call would otherwise add the handlers again and run each of them twice per event.
    if (hasRegist) return;
    hasRegist = true;
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Add(this, &PlayGameStage::OnSceneStateChange);
    SceneMng::OnCleanAll.Add(this, &PlayGameStage::CleanAll);
    SceneMng::OnMobInfoListUpdate.Add(this, kBuildMonsters);
    SceneMng::OnEntourageInfoListUpdate.Add(this, kBuildEntourages);
    if (GameCenter::entourageMng) {
        GameCenter::entourageMng->OnEntourageFightFinished.Add(this, &PlayGameStage::BuildMainEntourage);
    }
    SceneMng::OnTrapInfoDicUpdate.Add(this, kBuildTraps);
    SceneMng::OnOPCInfoListUpdate.Add(this, kBuildOPCs);
    SceneMng::OnDelInterObj.Add(this, &PlayGameStage::DeleteInterObj);
    GameCenter::OnConnectStateChange.Add(this, &PlayGameStage::ConnectStateChange);
}

void PlayGameStage::UnRegist() {
    GameStage::UnRegist();
    // This handler was added by BuildMainPlayer during loading, not by Regist.
    if (const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord()) {
        record->OnCurShowEquipUpdate.Remove(this, kRefreshBoneEffect);
    }
    if (GameCenter::sceneMng) GameCenter::sceneMng->SceneStateChange.Remove(this, &PlayGameStage::OnSceneStateChange);
    SceneMng::OnCleanAll.Remove(this, &PlayGameStage::CleanAll);
    SceneMng::OnMobInfoListUpdate.Remove(this, kBuildMonsters);
    SceneMng::OnEntourageInfoListUpdate.Remove(this, kBuildEntourages);
    if (GameCenter::entourageMng) {
        GameCenter::entourageMng->OnEntourageFightFinished.Remove(this, &PlayGameStage::BuildMainEntourage);
    }
    SceneMng::OnTrapInfoDicUpdate.Remove(this, kBuildTraps);
    SceneMng::OnOPCInfoListUpdate.Remove(this, kBuildOPCs);
    SceneMng::OnDelInterObj.Remove(this, &PlayGameStage::DeleteInterObj);
    GameCenter::OnConnectStateChange.Remove(this, &PlayGameStage::ConnectStateChange);
    // Because they are kept across scenes, the next scene load would not take these mercenaries
    // away. The dictionary is cleared afterwards so that it holds no destroyed actors.
    for (const Ref<MainEntourage>& mercenary : GameCenter::curMainEntourageDic.Values()) {
        if (mercenary) engine::Destroy(Ref<engine::Object>(&mercenary->Owner()));
    }
    GameCenter::curMainEntourageDic.Clear();
}

void PlayGameStage::ConnectStateChange(bool) {
    // The event's argument is ignored and the present state is asked for. While a reconnection of
    // this stage's own runs, further events do nothing; with an inherited one, reconnecting is
    // false and a lost connection still leads to RECONNECT.
    const bool reconnecting = GameCenter::instance && GameCenter::instance->IsReConnecteding() && !inheritsReconnection;
    if (reconnecting || NetCenter::Connected()) return;
    // From here the reconnection is this stage's own, so the next event during it is stopped by
    // the check above.
    inheritsReconnection = false;
    stateMachine->Send(EventType::RECONNECT);
}

void PlayGameStage::ExitReconnect() {
    // The run state is entered again, so EnterRunState runs again too: the scene's effects are
    // already consumed and BuildMonsters adds just the missing actors.
    stateMachine->Send(EventType::RUN);
}

void PlayGameStage::OnGameStateToLogin() {
    if (GameCenter::instance) GameCenter::instance->GoPassWord();
}

void PlayGameStage::OnSceneStateChange(bool succeed) {
    if (!succeed) return;
    inheritsReconnection = false;
    engine::Package::UnloadUnusedAssets();
    const std::shared_ptr<SceneMng>& scene = GameCenter::sceneMng;
    if (scene && scene->ChangeSceneFail()) scene->ChangeSceneFail(false);
    const SceneType type = scene ? scene->GetSceneType() : SceneType::NONE;
    // In these three arena types the fight list is not requested from the server.
    if (type == SceneType::ARENA || type == SceneType::CROSS_ARENA || type == SceneType::FRIEND_ARENA) return;
    if (GameCenter::entourageMng) GameCenter::entourageMng->C2S_EntourageFightList();
}

// The scene's effects

void PlayGameStage::SetSceneEffects(SceneRoot* sr) {
    // Held until the run state is entered. A root bound before then replaces the earlier one,
    // whose effects are not placed.
    curSceneRoot = sr;
}

void PlayGameStage::LoadSceneEffects() {
    if (!curSceneRoot) return;
    for (const Ref<SceneEffectHelper>& helper : curSceneRoot->effecthelpers) {
        // A broken entry costs only its own effect: the root is consumed all the same, so that entering the run
        // state again does not place the others twice.
        if (!helper) {
            SDebug::Log("SceneRoot设置了effecthelpers,但是内容为空", LogLevel::Error, LogFlag::All, {}, 12);
            continue;
        }
        // Captured as a reference that can be tested, because the effect may finish loading after
        // its marker is gone; the copy is then destroyed instead of being left without a parent.
        const Ref<engine::Transform> marker = &helper->Owner().GetTransform();
        // Each marker gets a copy: the loader's template is shared by every later request of the name.
        AssetMng::GetEffectInstance(
            helper->EffectName,
            [marker](const Ref<engine::SceneObject>& effect) {
                if (!effect) return;
                if (!marker) return engine::DestroyNow(effect);
                engine::Transform& transform = effect->GetTransform();
                transform.SetParent(marker, engine::Keep::Local);
                // Position and scale are reset so that the effect sits exactly on its marker;
                // rotation is not touched here.
                transform.SetLocalPosition({0, 0, 0});
                transform.SetLocalScale({1, 1, 1});
                LoadUtil::SetActive(effect, true);
            },
            true, false);
    }
    curSceneRoot = nullptr;
}

std::vector<std::string> PlayGameStage::GetEffectPreloadList() const {
    // Just the names matter here; whether an effect is already marked as loaded makes no
    // difference.
    return GameStageUtility::mainPlayerEnableSkillResState.Keys();
}

void PlayGameStage::OnRefreshBoneEffect() {
    // Cleared before the record is checked, so without a player the map ends up empty rather than
    // stale. Two items that share an effect name make one entry.
    GameStageUtility::mainPlayerBoneEffectResState.Clear();
    const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord();
    if (!record) return;
    for (const std::shared_ptr<EquipmentInfo>& item : record->CurShowDictionary().Values()) {
        if (!item) continue;
        const auto& row = item->GetEquipmentRef();
        if (!row) continue;
        // Each entry starts as not loaded yet.
        for (const BoneEffectRef& effect : row->boneEffectList) {
            GameStageUtility::mainPlayerBoneEffectResState.Set(effect.effectName, false);
        }
    }
}

void PlayGameStage::OnRefreshBoneEffect(EquipmentSort) {
    // The slot is not used: a change to any slot rebuilds the whole map, which also drops the
    // effects of the item taken off.
    OnRefreshBoneEffect();
}

// The machine

void PlayGameStage::InitStateMachine() {
    GameStage::InitStateMachine();
    awakeState = stateMachine->AddChild("awake");
    // The hook decides where the reconnect state stands among the children; one of these two lines
    // adds it, so the pointer is set before the handlers below use it.
    if (ReconnectBeforeLoad()) reconnectState = stateMachine->AddChild("reconnectState");
    loadState = stateMachine->AddChild("load");
    if (!ReconnectBeforeLoad()) reconnectState = stateMachine->AddChild("reconnectState");
    runState = stateMachine->AddChild("run");
    stateMachine->SetInitState(awakeState);

    // The handlers are virtual members, so these pointers reach a derived stage's overrides.
    awakeState->onEnter.Add(this, &PlayGameStage::EnterAwakeState);
    awakeState->onAction.Add(this, &PlayGameStage::UpdateAwakeState);
    loadState->onEnter.Add(this, &PlayGameStage::EnterLoadtate);
    loadState->onAction.Add(this, &PlayGameStage::UpdateLoadState);
    loadState->onExit.Add(this, &PlayGameStage::ExitLoadState);
    reconnectState->onEnter.Add(this, &GameStage::EnterReconnectState);
    reconnectState->onAction.Add(this, &GameStage::UpdateReconnectState);
    reconnectState->onExit.Add(this, &GameStage::ExitReconnectState);
    runState->onEnter.Add(this, &PlayGameStage::EnterRunState);

    // Awake has no way to reconnect, and reconnect leads to run but not back to load.
    awakeState->Add(loadState, EventType::LOAD);
    loadState->Add(runState, EventType::RUN);
    loadState->Add(reconnectState, EventType::RECONNECT);
    runState->Add(reconnectState, EventType::RECONNECT);
    reconnectState->Add(runState, EventType::RUN);
}

void PlayGameStage::EnterAwakeState(State*, State*, const Event&) {
    // Only the server's confirmation of this stage's scene ends a reconnection that a replaced stage began.
    inheritsReconnection = GameCenter::instance && GameCenter::instance->IsReConnecteding();
    if (GameCenter::curGameStage && GameCenter::instance) {
        GameCenter::curGameStage->myLastIP = GameCenter::instance->IpAddress();
    }
    engine::Scenes::Load(ContainerSceneName());
    // The root gives a stage that it makes the scene of its order; any other stage takes the record's.
    if (SceneID() < 0) {
        // Without a record the id becomes 0, which DoStartLoad refuses, so the stage ends at
        // login.
        const std::shared_ptr<MainPlayerInfo> record = GameCenter::MainPlayerRecord();
        SceneID(record ? record->SceneID() : 0);
    }
    taskCount = 100;
    curCompleteCount = 0;
}

void PlayGameStage::UpdateAwakeState(State*) {
    // The scene load is awaited by polling: LOAD is sent once the container scene has become the
    // active one.
    if (engine::Scenes::ActiveName() == ContainerSceneName()) stateMachine->Send(EventType::LOAD);
}

void PlayGameStage::EnterLoadtate(State* from, State*, const Event&) {
    // The queue is filled on the way in from awake. Entering load from another state must not
    // queue a second set of tasks behind those still waiting.
    if (from == awakeState) DoStartLoad(SceneID());
}

void PlayGameStage::UpdateLoadState(State*) {
    // Holds for a finished queue and for a refused load, which never filled it; ExitLoadState
    // tells the two apart.
    if (loadSceneTaskList.empty()) stateMachine->Send(EventType::RUN);
}

void PlayGameStage::ExitLoadState(State*, State* to, const Event&) {
    // Leaving for a state that does not end the load, as the derived stage defines it, neither
    // reports the entry nor subscribes.
    if (!EndsLoad(to)) return;
    // Reading the flag also resets it, so one refusal sends the root to login once.
    if (std::exchange(loadRefused, false)) {
        // The root's entry state only knows the way on to "run", from where login is reached.
        GoRun();
        if (GameCenter::instance) GameCenter::instance->GoPassWord();
        return;
    }
    // Reported after the last task, when the scene and the main player have been dealt with.
    // Subscribing follows, so update events do not call the builders while the tasks are running.
    if (sceneMng) sceneMng->C2S_EnterSceneSucceed(SceneID());
    GoRun();
    Regist();
    // A connection lost while loading would otherwise go unnoticed until the next change.
    ConnectStateChange(NetCenter::Connected());
}

void PlayGameStage::EnterRunState(State*, State*, const Event&) {
    LoadSceneEffects();
    // Catches monsters whose records came between the load task and the subscription; those
    // already built are skipped.
    BuildMonsters();
}

void PlayGameStage::Update() {
    GameStage::Update();
    // Placeholders stay without models until the scene manager reports that the entry succeeded,
    // although the state machine is updated from the start.
    if (!sceneMng || !sceneMng->EnterSucceed()) return;
    const std::int64_t frame = engine::Time::FrameCount();
    if (frame % 10 != 0) return;
    DisplayMobs();
    DisplayTraps();
    DisplayEntourages();
    // Each multiple of 30 is also a multiple of 10, so the early return above does not hide this
    // pass: frame 20 runs three passes, frame 30 all four and frame 25 none.
    if (frame % 30 == 0) DisplayOPCs();
}

void PlayGameStage::OnDisable() {
    // Handlers are removed while the stage is still intact, before the base class does its own
    // part.
    UnRegist();
    GameStage::OnDisable();
}
