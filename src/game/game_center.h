#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "foundation/containers/ordered_map.h"
#include "foundation/fsm/fsm_base.h"

class AbilityMng;
class ArtifactMng;
class CameraMng;
class EntourageInfo;
class EntourageMng;
class GameStage;
class LimboMng;
class LoginMng;
class MainEntourage;
class MainPlayerInfo;
class MainPlayerMng;
class MainStageMng;
class MainUnLimitMng;
class NetMsgMng;
class SceneMng;
class SmartActor;
class SoundMng;
class SystemSettingMng;

namespace engine {
class SceneObject;
}

/// The base of the root component: the switches that a build of the application fixes.
class Game : public FSMBase {
public:
    /// Computes the layer masks and starts the machine; a failure is logged and starts nothing.
    void Init();

    bool isDevelopmentPattern = false;
    bool isPlatform = false;
    bool isInsideTest = false;
    bool isNotNeedToMd5 = false;

    /// The first Game that was created.
    static inline engine::Ref<Game> instance;
    /// For the scripts; the client neither reads nor writes it.
    static inline engine::Ref<GameStage> gameStage;

protected:
    void OnCreate() override;
    virtual bool InitSubModules();
};

/// The languages of a build.
enum class LanguageType { CN, CN_Trad, EN, KR };

/// The one root component of the client. It starts the client, runs the game-state machine (update, configuration,
/// login, waiting for the game connection, city, dungeon), installs and replaces the current stage, holds the
/// long-lived managers where the rest of the client finds them, and does the network work of each frame.
class GameCenter : public Game {
public:
    enum class EventType {
        UPDATEASSET = 1001,
        AWAKE,
        INIT_CONFIG,
        LOGIN,
        WAIT_CONNECT,
        ENTER_CITY,
        RUN_CITY,
        ENTER_DUNGEON,
        RUN_DUNGEON,
        WAITSDK_DOWNLOAD,
        WAITSDK_INIT,
    };

    // Each sends one event to the root machine; it takes effect at the root's next update.
    void GoInitConfig();
    void GoPassWord();
    void GoWaitConnect();
    void GoInitCity();
    void GoRunCity();
    void GoInitDungeon();
    void GoRunDungeon();
    void GoWaitSdkDownLoad();

    void CreateGameInitUI();
    void DestroyGameInitUI();
    /// "Fail" or the empty text marks the update list's address as failed.
    static void OnMd5UrlInited(const std::string& result);
    static bool HasSDKMd5UrlInited() { return hasSDKMd5UrlInited; }
    static void HasSDKMd5UrlInited(bool value) { hasSDKMd5UrlInited = value; }
    static bool SdkMd5UrlFailed() { return sdkMd5UrlFailed; }
    static void SdkMd5UrlFailed(bool value) { sdkMd5UrlFailed = value; }
    int LanguageTpIntVal() const { return static_cast<int>(multilVersion); }
    void OnDestory();
    /// Development keys for the time scale: minus, equals, 0 and 9.
    void UpdateTimeScale();

    // Connection and ping.
    bool IsConnected() const { return isConnected; }
    bool IsReConnecteding() const { return isReConnecteding; }
    void IsReConnecteding(bool value);
    const std::vector<bool>& PingListNum() const { return pingListNum; }
    int PingTime() const { return pingTime; }
    /// Empties the list of pings that wait for an answer.
    void PingTime(std::int64_t value);
    int NetDelayTime() const { return netDelayTime; }
    void NetDelayTime(int value) { netDelayTime = value; }
    std::int64_t PingStartTime() const { return pingStartTiem; }
    /// Counts one more ping; the fifth that waits closes the connection.
    void PingStartTime(std::int64_t ticks);
    /// The device's first IPv4 address, or the last one found.
    std::string IpAddress();
    /// The local clock of the pings, in 100-nanosecond ticks.
    static std::int64_t PingClockTicks();

    // For the scripts and the playable stage.
    /// Sends the main player to its result state; the scripts call it from their result callbacks.
    void SetMainBatterPlayerFSMState();
    /// The player camera of the scene, and in the hero expedition the main player's result.
    void HeroExpeditionCameraUpdate();
    /// Forward to the camera manager; nothing without one.
    void ActiveUICamera(bool active);
    void ActiveMainCamera(bool active);

    // The squad, for the scripts. A ratio is -1 for an unknown mercenary and for a maximum of 0.
    static float GetEntouragePrecentHP(std::uint64_t id);
    static float GetEntouragePrecentMP(std::uint64_t id);
    /// The same over the scene's records of mercenaries.
    static float GetAiEntouragePrecentHP(std::uint64_t id);
    static float GetAiEntouragePrecentMP(std::uint64_t id);
    /// Null without a squad; else the HP ratio of every mercenary whose maximum HP is not 0.
    static std::optional<std::map<std::uint64_t, float>> GetAllEntouragePercentHP();
    /// True without a squad; false while no mercenary object exists; else whether one is awake and alive.
    static bool GetAllState();
    /// Whether the player's side may fight by itself now.
    static bool GetCurMainPlayerAiFightFSMState();
    static void C2S_Lua_EntourageDeadReLive();
    /// The ids of `dataDic` that need a new object; objects that no longer match are unregistered and destroyed. A
    /// fresh fight list (the manager's `isOper`) rebuilds them all.
    static std::vector<std::uint64_t> ClearNotFightEntourageObj(
        const OrderedMap<std::uint64_t, std::shared_ptr<EntourageInfo>>& dataDic,
        OrderedMap<std::uint64_t, engine::Ref<MainEntourage>>& objData);
    void SetIsBossChallenge(bool isOnclick) { IsAgainBossChallenge = isOnclick; }
    void SetIsAutoBoss(bool isAutoBoss) { IsAutoBoss = isAutoBoss; }
    /// Whether the stage holds no live object under the key.
    static bool IsDummyDestroyed(int type, std::uint64_t id);
    /// The signed-in player's record; null before the player's data has arrived.
    static std::shared_ptr<MainPlayerInfo> MainPlayerRecord();
    /// Counts a load report (0xB005) that has gone out to the server.
    void SceneReported();
    /// Takes the server's scene confirmation (0xB106) as the answer to the oldest load report not yet answered (TCP
    /// keeps their order) and says whether it is stale, to be passed over. It is taken up, whatever scene it names,
    /// when it answers the newest report and no scene order has been carried out since that report went out (an order
    /// kept through a load, or waiting in the machine's queue, counts as carried out); one that comes with no report
    /// outstanding is taken up too. A lost or regained connection, a reconnection and a return to login forget the
    /// outstanding reports.
    bool IsStaleConfirmation();

    bool DebugLogTag = true;
    bool simulateABMode = true;
    LanguageType multilVersion = LanguageType::CN;
    bool showSector = false;
    bool showSectorObjectCount = false;
    engine::Ref<engine::SceneObject> ui_gameInit;
    float enterConnectTime = 0;
    float connectWaitTime = 10;
    bool hasFail = false;
    /// Runs once when "waitConnect" is left.
    engine::Action OnExitWaitConnect;
    std::string localIP = "0.0.0.0";
    static constexpr int pingMaxNum = 15;
    /// Seconds between pings.
    float pingWarnningTime = 2;
    bool IsAgainBossChallenge = false;
    bool IsAutoBoss = false;
    bool IsCanOpenJieSuan = false;
    engine::Action onMainSceneResult;
    engine::Action onMonsterWaveAllDead;
    engine::Action onUnLimitResult;

    // The registry of the long-lived objects.
    static inline engine::Ref<GameCenter> instance;
    static inline engine::Ref<engine::SceneObject> stageObj;
    static inline engine::Ref<CameraMng> cameraMng;
    static inline std::shared_ptr<LoginMng> loginMng;
    static std::shared_ptr<NetMsgMng>& netMsgMng;
    static inline std::shared_ptr<SoundMng> soundMng;
    static inline std::shared_ptr<LimboMng> limboMng;
    static inline std::shared_ptr<AbilityMng> abilityMng;
    static std::shared_ptr<SystemSettingMng>& systemSettingMng;
    static inline engine::Ref<GameStage> curGameStage;
    static inline std::shared_ptr<SceneMng> sceneMng;
    static inline std::shared_ptr<MainPlayerMng> mainPlayerMng;
    static inline std::shared_ptr<MainStageMng> mainStageMng;
    static inline std::shared_ptr<MainUnLimitMng> mainUnLimitMng;
    static inline std::shared_ptr<EntourageMng> entourageMng;
    static inline std::shared_ptr<ArtifactMng> artifactMng;
    static inline engine::Ref<SmartActor> curMainPlayer;
    static inline OrderedMap<std::uint64_t, engine::Ref<MainEntourage>> curMainEntourageDic;
    static inline engine::Event<bool> OnConnectStateChange;
    static inline engine::Event<bool> OnReConnectStateChange;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDisable() override;
    void InitStateMachine() override;

    virtual void EnterUpdateAssetState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitUpdateAssetState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterInitConfigState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterLoginState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitLoginState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterWaitConnectState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitWaitConnectState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateWaitConnectState(fsm::State* state);
    virtual void EnterInitCityState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterRunCityState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitRunCityState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateRunCityState(fsm::State* state);
    virtual void EnterInitDungeonState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterRunDungeonState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitRunDungeonState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateRunDungeonState(fsm::State* state);

private:
    /// A full collection of the scripts' memory on every frame whose count is a multiple of 6000.
    static void CollectEveryFewFrames();
    void Send(EventType event);
    /// Unregisters the current stage, destroys it at once and forgets it.
    void ReplaceStage();
    /// Replaces the stage by a new play stage with the scene manager, reset.
    template <class Stage>
    void EnterPlayStage();
    /// An entry state leads nowhere but on to play, so a scene order that comes while it loads waits for the load's
    /// end; the last one wins.
    void KeepSceneOrder(fsm::State* state, const fsm::Event& event);
    /// Sends the kept order once the machine has left the entry state.
    void CarryOutSceneOrder();
    /// The network work of each frame: dispatch, the connection flag, and the ping.
    void NetUpdate();
    void SetIsConnected(bool value);
    /// In development builds: the main player's path in green, and the sector grid and counts in blue when asked for.
    void DrawDevelopmentOverlay() const;

    /// The replies to what was sent before are gone.
    void ForgetSceneReports();

    /// Load reports that the server has not answered yet.
    int unansweredReports = 0;
    /// A scene order has been carried out, or is kept to be carried out, since the newest report went out.
    bool newestReportOvertaken = false;
    /// A scene order waits in the machine's queue.
    bool sceneOrderQueued = false;
    std::optional<EventType> pendingSceneOrder;
    bool isConnected = false;
    bool isReConnecteding = false;
    std::vector<bool> pingListNum;
    int pingTime = 10;
    int netDelayTime = 10;
    std::int64_t pingStartTiem = 0;
    double curPingNetSendStartTime = 0;

    static inline bool hasSDKMd5UrlInited = false;
    static inline bool sdkMd5UrlFailed = false;
};
