#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "config/enums.h"
#include "engine/core/callback.h"
#include "game/stage/game_stage.h"

class Actor;
class InteractiveObject;
class Monster;
class OtherEntourage;
class OtherPlayer;
class SceneRoot;
class SmartActor;
class Trap;

/// The stage in which the game is played: the base of the city and the dungeon stage, which share its one machine
/// (awake, load, run, and the reconnect state beside load and run) and differ only where the hooks below say.
///
/// Loading runs an ordered list of tasks, one after the other, each told when it is done. Once loading ends the stage
/// subscribes to the scene manager, builds a placeholder actor for every record that has none, shows them a few at a
/// time (monsters, traps and other players' mercenaries every 10th frame, other players every 30th, at most ten of
/// them at once), and removes them when the scene manager deletes their records.
class PlayGameStage : public GameStage {
public:
    enum class EventType { AWAKE = 1001, LOAD = 1002, RUN = 1003, STOP = 1004, RECONNECT = 1005 };

    /// A load task gets the scene's resource name, its id and a completion, which it must call exactly once, when its
    /// work is done; it may do so before it returns.
    using LoadTask = std::function<void(const std::string& sceneName, int sceneIndex, engine::Action complete)>;

    // The load pipeline.
    /// Queues the twelve tasks of a scene load (two when the current stage is not a play stage) and starts the first.
    void StartLoadScene(const std::string& sceneName, int sceneIndex);
    /// Loads the scene of the id. Scene 0 and a scene without a row load nothing and send the root back to login.
    void DoStartLoad(int scene);
    void AddTask(LoadTask task);
    void ActTask(const std::string& sceneName, int sceneIndex);
    void TaskComplete();
    int TaskCount() const { return taskCount; }
    int CurCompleteCount() const { return curCompleteCount; }
    const std::vector<LoadTask>& LoadSceneTaskList() const { return loadSceneTaskList; }

    // The stage's own load tasks.
    void UnloadUseness(const std::string& sceneName, int sceneIndex, engine::Action complete);
    void BuildPool(const std::string& sceneName, int sceneIndex, engine::Action complete);
    void BuildMainPlayer(const std::string& sceneName, int sceneIndex, engine::Action complete);

    // The builders: a placeholder for every record without an actor. Each has an event form and a task form.
    void BuildMonsters();
    void BuildMonsters(const std::string& sceneName, int sceneIndex, engine::Action complete);
    void BuildOPCs();
    void BuildOPCs(const std::string& sceneName, int sceneIndex, engine::Action complete);
    void BuildEntourages();
    void BuildEntourages(const std::string& sceneName, int sceneIndex, engine::Action complete);
    void BuildTraps();
    void BuildTraps(const std::string& sceneName, int sceneIndex, engine::Action complete);
    /// The player's own mercenaries, after the mercenary manager reports a new fight line-up.
    void BuildMainEntourage();
    void BuildRealMainEntourage();

    // The display passes; each starts at most one model load.
    void DisplayMobs();
    void DisplayTraps();
    void DisplayEntourages();
    void DisplayOPCs();
    /// Chooses the first ten visible other players in creation order.
    void UpdateOtherPlayerList();

    /// The scene manager deleted a record.
    void DeleteInterObj(ObjectType type, std::uint64_t instanceID);
    /// Destroys every actor that the stage built; the flag is not read.
    void CleanAll(bool includeClient);

    void Regist() override;
    void UnRegist() override;

    /// The root component's connection event: a loss outside a reconnection leads into the reconnect state. A
    /// reconnection left standing by a replaced stage counts as none: the scene it brought has not been confirmed.
    void ConnectStateChange(bool isConnected);
    /// Takes the stage from its reconnect state back to run without a reload.
    void ExitReconnect();
    void OnGameStateToLogin();
    /// The scene manager's entry state changed.
    virtual void OnSceneStateChange(bool succeed);

    // The scene's decorative effects.
    void SetSceneEffects(SceneRoot* sr);
    /// Loads the effects of the scene root handed over last, once: a copy of each effect under its marker. An empty
    /// marker is logged and skipped.
    void LoadSceneEffects();
    /// The effects of the abilities in use.
    std::vector<std::string> GetEffectPreloadList() const;
    void OnRefreshBoneEffect();
    void OnRefreshBoneEffect(EquipmentSort slot);

    bool ForceShow() const { return true; }
    const engine::Ref<SmartActor>& CurMainPlayer() const { return curMainPlayer; }

    engine::Ref<SmartActor> curMainPlayer;
    std::vector<engine::Ref<Monster>> mobList;
    std::vector<engine::Ref<OtherPlayer>> opcList;
    /// The other players chosen to be shown, at most ten.
    std::vector<std::uint64_t> realOpcInfoList;
    std::vector<engine::Ref<OtherEntourage>> entourageList;
    std::vector<engine::Ref<Trap>> trapList;

protected:
    void InitStateMachine() override;
    void OnDisable() override;
    /// The machine, then the display passes on every 10th and 30th frame.
    void Update() override;

    // Where the city and the dungeon differ.
    /// The container scene that the awake state waits for.
    virtual const char* ContainerSceneName() const = 0;
    /// Tells the root component that the stage runs.
    virtual void GoRun() = 0;
    /// Whether leaving "load" for `to` ends the load.
    virtual bool EndsLoad(const fsm::State* to) const = 0;
    /// Whether the reconnect state comes before "load" among the machine's states.
    virtual bool ReconnectBeforeLoad() const { return false; }

    virtual void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAwakeState(fsm::State* state);
    virtual void EnterLoadtate(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateLoadState(fsm::State* state);
    virtual void ExitLoadState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterRunState(fsm::State* from, fsm::State* to, const fsm::Event& event);

    fsm::State* awakeState = nullptr;
    fsm::State* loadState = nullptr;
    fsm::State* runState = nullptr;

private:
    /// A placeholder for each record without an actor of its kind under its id; `skip` passes records over.
    template <class ActorT, class Map, class Skip, class Create>
    void BuildFrom(const Map& records, ObjectType type, std::vector<engine::Ref<ActorT>>& list, Skip skip,
                   Create create);
    /// Starts the model of the first placeholder that has not started yet, and runs `loaded` on each finished actor
    /// before it.
    template <class ActorT, class Start, class Loaded>
    void DisplayPass(std::vector<engine::Ref<ActorT>>& list, Start start, Loaded loaded);
    template <class ActorT>
    void Clear(std::vector<engine::Ref<ActorT>>& list);

    /// Marks a removed actor dead, unregisters it and lets it go in half a second; one already dead only when
    /// `evenDead`.
    void Leave(Actor& actor, bool evenDead);

    /// Runs a builder's event form and completes.
    void RunTask(void (PlayGameStage::*builder)(), engine::Action complete);

    /// The scene could not be loaded: the end of loading sends the root to login instead of reporting the entry.
    bool loadRefused = false;
    /// The root was already reconnecting when this stage came: the stage that began the reconnection is gone, so
    /// until this stage's scene is confirmed or its own reconnect state begins, the flag stands for none that runs.
    bool inheritsReconnection = false;
    bool hasRegist = false;
    int taskCount = 0;
    int curCompleteCount = 0;
    std::vector<LoadTask> loadSceneTaskList;
    engine::Ref<SceneRoot> curSceneRoot;
    /// Actors that the scene manager removed and that still hold their registry key for a moment.
    std::unordered_set<engine::Ref<InteractiveObject>> leaving;
    /// Placeholders whose model load has been started.
    std::unordered_set<engine::Ref<InteractiveObject>> loadStarted;
};
