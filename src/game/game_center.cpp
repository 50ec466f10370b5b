#include "game/game_center.h"

#include <unistd.h>
#include <chrono>
#include <limits>

#include "assets/asset_mng.h"
#include "assets/effect_load_util.h"
#include "assets/i_resource.h"
#include "assets/scene_load_util.h"
#include "behaviour/ability/ability_mng.h"
#include "behaviour/move/actor_move_fsm.h"
#include "config/config_mng.h"
#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/input.h"
#include "engine/device/phone.h"
#include "engine/device/settings.h"
#include "engine/lua/lua_vm.h"
#include "engine/packages/package.h"
#include "engine/packages/resources.h"
#include "engine/render/debug_draw.h"
#include "foundation/dispatch/behaviour_dispatcher.h"
#include "game/login/login_mng.h"
#include "game/login/login_stage.h"
#include "game/scene/limbo_mng.h"
#include "game/scene/scene_mng.h"
#include "game/scripting/lua_engine.h"
#include "game/stage/city_stage.h"
#include "game/stage/dungeon_stage.h"
#include "game/stage/game_stage.h"
#include "game/update/update_asset_stage.h"
#include "net/msg_hander.h"
#include "net/net_center.h"
#include "net/net_msg_mng.h"
#include "net/resolver.h"
#include "platform/sdk/sdk.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/effects/spawner.h"
#include "presentation/layer_mng.h"
#include "presentation/sound/sound_mng.h"
#include "world/mercenary/entourage_mng.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"
#include "world/smart_actor.h"

MIREL_REGISTER(Game);
MIREL_REGISTER(GameCenter);

using engine::Ref;
using engine::SceneObject;
using fsm::Event;
using fsm::State;

std::shared_ptr<NetMsgMng>& GameCenter::netMsgMng = NetMsgMng::current;
std::shared_ptr<SystemSettingMng>& GameCenter::systemSettingMng = SystemSettingMng::current;

namespace {

/// The builds' switches are settings; a template's values stand where a setting is absent.
void TakeSetting(std::string_view key, bool& field) {
    field = engine::Settings::GetBool(key, field);
}

/// What the root holds for everybody goes with the run, once its objects are gone. The managers' message handlers and
/// the scene manager's connection listener would outlive them.
void ForgetTheRoot() {
    if (GameCenter::entourageMng) GameCenter::entourageMng->UnRegist();
    if (GameCenter::abilityMng) GameCenter::abilityMng->UnRegist();
    if (GameCenter::mainPlayerMng) GameCenter::mainPlayerMng->UnRegist();
    if (GameCenter::sceneMng) GameCenter::sceneMng->UnRegist();
    GameCenter::entourageMng.reset();
    GameCenter::artifactMng.reset();
    GameCenter::abilityMng.reset();
    GameCenter::mainStageMng.reset();
    GameCenter::mainUnLimitMng.reset();
    GameCenter::mainPlayerMng.reset();
    GameCenter::sceneMng.reset();
    GameCenter::limboMng.reset();
    GameCenter::soundMng.reset();
    GameCenter::loginMng.reset();
    GameCenter::curMainEntourageDic.Clear();
    GameCenter::OnConnectStateChange.Clear();
    GameCenter::OnReConnectStateChange.Clear();
    GameCenter::curMainPlayer = nullptr;
    GameCenter::curGameStage = nullptr;
    GameCenter::stageObj = nullptr;
    GameCenter::cameraMng = nullptr;
    GameCenter::instance = nullptr;
    GameCenter::HasSDKMd5UrlInited(false);
    GameCenter::SdkMd5UrlFailed(false);
    Game::instance = nullptr;
    Game::gameStage = nullptr;
}

const engine::Frame::System forgetTheRoot{engine::Frame::Phase::Restart, &ForgetTheRoot};

Ref<SceneObject> CreateChild(SceneObject& parent, std::string name) {
    Ref<SceneObject> child = SceneObject::Create(std::move(name));
    child->GetTransform().SetParent(&parent.GetTransform(), engine::Keep::Local);
    child->GetTransform().SetLocalPosition({});
    return child;
}

}  // namespace

// Game

void Game::OnCreate() {
    FSMBase::OnCreate();
    if (!instance) instance = this;
}

void Game::Init() {
    if (!InitSubModules()) {
        engine::Log::Error("Failed to init sub moduels, application closed");
        return;
    }
    stateMachine->Start();
}

bool Game::InitSubModules() {
    LayerMng::Init();
    return true;
}

// GameCenter: the engine's moments

void GameCenter::OnCreate() {
    TakeSetting("isDevelopmentPattern", isDevelopmentPattern);
    TakeSetting("isPlatform", isPlatform);
    TakeSetting("isInsideTest", isInsideTest);
    TakeSetting("isNotNeedToMd5", isNotNeedToMd5);
    TakeSetting("DebugLogTag", DebugLogTag);
    multilVersion =
        static_cast<LanguageType>(engine::Settings::GetInt("multilVersion", static_cast<int>(multilVersion)));
    Game::OnCreate();
}

void GameCenter::OnStart() {
    BehaviourDispatcher::Instance();

    using engine::ScreenOrientation;
    engine::Phone& phone = engine::Phone::Current();
    phone.SetOrientation(ScreenOrientation::LandscapeLeft);
    phone.AllowAutoRotation(ScreenOrientation::Portrait, false);
    phone.AllowAutoRotation(ScreenOrientation::PortraitUpsideDown, false);
    phone.AllowAutoRotation(ScreenOrientation::LandscapeLeft, true);
    phone.AllowAutoRotation(ScreenOrientation::LandscapeRight, true);
    phone.SetOrientation(ScreenOrientation::AutoRotation);

    instance = this;
    engine::Log::SetEnabled(DebugLogTag);
    stateMachine->Start();

    if (!isPlatform) {
        // The account server's address and key are settings of the build, one pair for inside tests.
        const bool inside = isInsideTest;
        SDK::DebugModle(DebugConfig("999", inside ? "0" : "28", "", inside ? "88.88.88" : "1",
                                    engine::Settings::GetString(inside ? "insideTestAccountUrl" : "accountUrl"),
                                    engine::Settings::GetString(inside ? "insideTestAccountKey" : "accountKey"), {},
                                    {}));
    }
    SDK::Instance().Init(this);
    CreateGameInitUI();
}

void GameCenter::OnUpdate() {
    // The machine's update handles every order queued so far: it is carried out, kept or ignored.
    sceneOrderQueued = false;
    stateMachine->Update();
    CarryOutSceneOrder();
    NetUpdate();
    if (isDevelopmentPattern) DrawDevelopmentOverlay();
}

void GameCenter::OnDisable() {
    NetMsgMng::ConectClose();
}

// The state machine

void GameCenter::InitStateMachine() {
    fsm::Machine& machine = *stateMachine;
    State* awake = machine.AddChild("awake");
    State* updateAsset = machine.AddChild("updateAsset");
    State* initConfig = machine.AddChild("initConfig");
    State* login = machine.AddChild("login");
    State* waitConnect = machine.AddChild("waitConnect");
    State* enterCity = machine.AddChild("enterCity");
    State* runCity = machine.AddChild("runCity");
    State* enterDungeon = machine.AddChild("enterDungeon");
    State* runDungeon = machine.AddChild("runDungeon");
    machine.SetInitState(awake);

    awake->onEnter.Add(this, &GameCenter::EnterAwakeState);
    updateAsset->onEnter.Add(this, &GameCenter::EnterUpdateAssetState);
    updateAsset->onExit.Add(this, &GameCenter::ExitUpdateAssetState);
    initConfig->onEnter.Add(this, &GameCenter::EnterInitConfigState);
    login->onEnter.Add(this, &GameCenter::EnterLoginState);
    login->onExit.Add(this, &GameCenter::ExitLoginState);
    waitConnect->onEnter.Add(this, &GameCenter::EnterWaitConnectState);
    waitConnect->onAction.Add(this, &GameCenter::UpdateWaitConnectState);
    waitConnect->onExit.Add(this, &GameCenter::ExitWaitConnectState);
    enterCity->onEnter.Add(this, &GameCenter::EnterInitCityState);
    enterCity->onEvent.Add(this, &GameCenter::KeepSceneOrder);
    runCity->onEnter.Add(this, &GameCenter::EnterRunCityState);
    runCity->onAction.Add(this, &GameCenter::UpdateRunCityState);
    runCity->onExit.Add(this, &GameCenter::ExitRunCityState);
    enterDungeon->onEnter.Add(this, &GameCenter::EnterInitDungeonState);
    enterDungeon->onEvent.Add(this, &GameCenter::KeepSceneOrder);
    runDungeon->onEnter.Add(this, &GameCenter::EnterRunDungeonState);
    runDungeon->onAction.Add(this, &GameCenter::UpdateRunDungeonState);
    runDungeon->onExit.Add(this, &GameCenter::ExitRunDungeonState);

    using enum EventType;
    struct Edge {
        State* from;
        EventType event;
        State* to;
    };
    const Edge edges[] = {
        {awake, UPDATEASSET, updateAsset},
        {awake, INIT_CONFIG, initConfig},
        {updateAsset, INIT_CONFIG, initConfig},
        {initConfig, LOGIN, login},
        {login, WAIT_CONNECT, waitConnect},
        {login, ENTER_DUNGEON, enterDungeon},
        {waitConnect, LOGIN, login},
        {waitConnect, ENTER_CITY, enterCity},
        {waitConnect, ENTER_DUNGEON, enterDungeon},
        {enterCity, RUN_CITY, runCity},
        {runCity, LOGIN, login},
        {runCity, WAIT_CONNECT, waitConnect},
        {runCity, ENTER_CITY, enterCity},
        {runCity, ENTER_DUNGEON, enterDungeon},
        {enterDungeon, RUN_DUNGEON, runDungeon},
        {runDungeon, LOGIN, login},
        {runDungeon, WAIT_CONNECT, waitConnect},
        {runDungeon, ENTER_CITY, enterCity},
        {runDungeon, ENTER_DUNGEON, enterDungeon},
    };
    for (const Edge& edge : edges) edge.from->Add(edge.to, edge.event);
}

void GameCenter::Send(EventType event) {
    if (event == EventType::ENTER_CITY || event == EventType::ENTER_DUNGEON) sceneOrderQueued = true;
    stateMachine->Send(event);
}

void GameCenter::GoInitConfig() {
    Send(EventType::INIT_CONFIG);
}
void GameCenter::GoPassWord() {
    Send(EventType::LOGIN);
}
void GameCenter::GoWaitConnect() {
    Send(EventType::WAIT_CONNECT);
}
void GameCenter::GoInitCity() {
    Send(EventType::ENTER_CITY);
}
void GameCenter::GoRunCity() {
    Send(EventType::RUN_CITY);
}
void GameCenter::GoInitDungeon() {
    Send(EventType::ENTER_DUNGEON);
}
void GameCenter::GoRunDungeon() {
    Send(EventType::RUN_DUNGEON);
}
void GameCenter::GoWaitSdkDownLoad() {
    Send(EventType::WAITSDK_DOWNLOAD);
}

void GameCenter::ReplaceStage() {
    if (const Ref<GameStage> stage = curGameStage) {
        stage->UnRegistAll();
        engine::DestroyNow(stage);
    }
    curGameStage = nullptr;
}

void GameCenter::EnterAwakeState(State*, State*, const Event&) {
    // The engine keeps no cache of downloaded packages, so there is none to clear.
    LayerMng::Init();
    SceneObject& root = Owner();
    if (!stageObj) stageObj = CreateChild(root, "Stage");

    CreateChild(root, "AssetLoad")->AddComponent<AssetMng>()->Init();
    // A package that fails to load is reported to the server once the player has signed in.
    AssetMng::reportFailure = [](const std::string& text) {
        if (mainPlayerMng) mainPlayerMng->C2S_LogReport(2, text);
    };

    if (!systemSettingMng) systemSettingMng = SystemSettingMng::CreateNew();
    soundMng = SoundMng::CreateNew();
    root.KeepAcrossScenes();
    if (!netMsgMng) {
        netMsgMng = NetMsgMng::CreateNew(engine::Settings::GetString("gameServer"), NetMsgMng::kDefaultPort);
    }

    cameraMng = root.GetComponent<CameraMng>();
    if (!cameraMng) engine::Log::Error("can't find cameraMng, please check it!");

    if (!loginMng) loginMng = LoginMng::CreateNew();
    if (!abilityMng) abilityMng = AbilityMng::CreateNew();
    limboMng = LimboMng::CreateNew();

    engine::Phone::Current().SetSleepTimeout(engine::Phone::neverSleep);
    Send(isPlatform ? EventType::INIT_CONFIG : EventType::UPDATEASSET);
}

void GameCenter::EnterUpdateAssetState(State*, State*, const Event&) {
    if (const Ref<GameStage> stage = stageObj->GetComponent<GameStage>()) engine::Destroy(stage);
    // It ends by calling GoInitConfig.
    curGameStage = stageObj->AddComponent<UpdateAssetStage>();
}

void GameCenter::ExitUpdateAssetState(State*, State*, const Event&) {
    ReplaceStage();
}

void GameCenter::EnterInitConfigState(State*, State*, const Event&) {
    engine::Package::UnloadUnusedAssets();
    // Each step waits for the one before; the asset cache carries both loaders.
    const auto toLogin = [self = Ref<GameCenter>(this)] {
        if (!self) return;
        if (AssetMng* cache = AssetMng::Instance()) cache->ClearAllCache();
        self->Send(EventType::LOGIN);
    };
    const auto preloadEffects = [toLogin] {
        if (EffectLoadUtil* effects = EffectLoadUtil::Instance()) return effects->PreLoadAllConfig(toLogin);
        toLogin();
    };
    ConfigMng::Instance().LoadAllConfig([preloadEffects] {
        if (SceneLoadUtil* scenes = SceneLoadUtil::Instance()) return scenes->PreLoadAllConfig(preloadEffects);
        preloadEffects();
    });
}

void GameCenter::EnterLoginState(State*, State*, const Event&) {
    // The return to login ends what the server still had to answer, and drops an order kept through a refused load.
    ForgetSceneReports();
    pendingSceneOrder.reset();
    if (curGameStage) ReplaceStage();
    curGameStage = stageObj->AddComponent<LoginStage>();
    // The login stage is current, so this is the login music.
    if (soundMng) soundMng->AutoPlayBGM();
    // Starts the package manager, the shader manager and the UI, whose root load starts the script host.
    IResourceManager::Init();
    if (const engine::Ref<Spawner>& spawner = Spawner::Instance()) {
        spawner->Refresh();
    } else {
        Owner().AddComponent<Spawner>();
    }
}

void GameCenter::ExitLoginState(State*, State* to, const Event&) {
    if (to && to->name == "waitConnect") OnExitWaitConnect = [] {};
}

void GameCenter::EnterWaitConnectState(State*, State*, const Event&) {
    hasFail = false;
    enterConnectTime = engine::Time::Now();
}

void GameCenter::UpdateWaitConnectState(State*) {
    if (!hasFail && engine::Time::Now() - enterConnectTime >= connectWaitTime) hasFail = true;
}

void GameCenter::ExitWaitConnectState(State*, State*, const Event&) {
    // The scripts' hook runs in the middle of the transition, which completes whatever it does.
    if (const engine::Action hook = std::exchange(OnExitWaitConnect, nullptr)) engine::Log::Guarded(hook);
}

template <class Stage>
void GameCenter::EnterPlayStage() {
    ReplaceStage();
    sceneMng = SceneMng::CreateNew();
    curGameStage = stageObj->AddComponent<Stage>();
    curGameStage->sceneMng = sceneMng;
    // The stage loads the scene of the order that made it, whatever a later order writes into the record before the
    // stage wakes.
    const std::shared_ptr<MainPlayerInfo> record = MainPlayerRecord();
    curGameStage->SceneID(record ? record->SceneID() : 0);
}

void GameCenter::EnterInitCityState(State*, State*, const Event&) {
    // The order is carried out: the server's answer to a report sent before it is stale.
    newestReportOvertaken = true;
    // A reconnection to the scene that the stage shows keeps the stage and its scene manager.
    const std::shared_ptr<MainPlayerInfo> record = MainPlayerRecord();
    const bool sameScene = curGameStage && record && curGameStage->SceneID() == record->SceneID();
    if (sceneMng && sameScene && isReConnecteding) {
        sceneMng->C2S_EnterSceneSucceed(curGameStage->SceneID());
        if (const Ref<PlayGameStage> stage = curGameStage.As<PlayGameStage>()) stage->ExitReconnect();
        GoRunCity();
        return;
    }
    EnterPlayStage<CityStage>();
}

void GameCenter::EnterInitDungeonState(State*, State*, const Event&) {
    // The order is carried out: the server's answer to a report sent before it is stale.
    newestReportOvertaken = true;
    EnterPlayStage<DungeonStage>();
}

void GameCenter::SceneReported() {
    ++unansweredReports;
    // An order kept through the load that this report ends is carried out once the root has handled the load's end.
    newestReportOvertaken = pendingSceneOrder.has_value();
}

bool GameCenter::IsStaleConfirmation() {
    if (unansweredReports == 0) return false;
    --unansweredReports;
    // An order on its way in the machine's queue overtakes the report as one carried out does: the record already
    // names its scene, which taking up the confirmation would overwrite.
    return unansweredReports > 0 || newestReportOvertaken || sceneOrderQueued;
}

void GameCenter::ForgetSceneReports() {
    unansweredReports = 0;
    newestReportOvertaken = false;
}

void GameCenter::KeepSceneOrder(State*, const Event& event) {
    const auto order = static_cast<EventType>(event.id);
    if (order != EventType::ENTER_CITY && order != EventType::ENTER_DUNGEON) return;
    // A stage of the ordered kind that loads the record's scene already carries the order out.
    const Ref<GameStage> stage = curGameStage;
    const bool sameKind = order == EventType::ENTER_DUNGEON ? static_cast<bool>(stage.As<DungeonStage>())
                                                            : static_cast<bool>(stage.As<CityStage>());
    const std::shared_ptr<MainPlayerInfo> record = MainPlayerRecord();
    if (sameKind && record && stage->SceneID() == record->SceneID()) {
        pendingSceneOrder.reset();
        return;
    }
    pendingSceneOrder = order;
    // The order overtakes a report that the load has already sent as well.
    newestReportOvertaken = true;
}

void GameCenter::CarryOutSceneOrder() {
    // Once the events that the load's end queued have all been handled: a return to login among them drops the order.
    if (!pendingSceneOrder) return;
    const std::vector<State*>& current = stateMachine->CurrentStates();
    const bool entering =
        !current.empty() && (current.front()->name == "enterCity" || current.front()->name == "enterDungeon");
    if (entering) return;
    Send(*std::exchange(pendingSceneOrder, std::nullopt));
}

void GameCenter::EnterRunCityState(State*, State*, const Event&) {
    if (soundMng) soundMng->AutoPlayBGM();
}

void GameCenter::ExitRunCityState(State*, State*, const Event&) {
    if (soundMng) soundMng->StopPlayBGM();
}

void GameCenter::EnterRunDungeonState(State*, State*, const Event&) {
    if (soundMng) soundMng->AutoPlayBGM();
}

void GameCenter::ExitRunDungeonState(State*, State*, const Event&) {
    if (soundMng) soundMng->StopPlayBGM();
}

void GameCenter::DrawDevelopmentOverlay() const {
    const Ref<GameStage>& stage = curGameStage;
    if (!stage || !stage->sceneMng || !mainPlayerMng) return;
    const Ref<SmartActor>& player = curMainPlayer;
    const float height = player ? player->GetTransform().Position().y : 0.5f;
    if (player) {
        if (const Ref<ActorMoveFSM>& move = player->GetMoveFSM(); move && move->GetPath()) {
            const std::vector<engine::Vector3>& path = *move->GetPath();
            for (std::size_t i = 0; i < path.size(); ++i) {
                engine::DebugDraw::Sphere(path[i], 0.5f, engine::Color::green);
                if (i + 1 < path.size()) engine::DebugDraw::Line(path[i], path[i + 1], engine::Color::green);
            }
            // Until the player has passed the first point, a line leads to it from where he stands.
            if (!path.empty() && move->GetNextPathPoint() == path.front()) {
                engine::DebugDraw::Line(player->GetTransform().Position(), path.front(), engine::Color::green);
            }
        }
    }
    if (showSector) stage->DrawSector(height + 0.4f);
    if (showSectorObjectCount && player) {
        stage->DrawSectorObjectCountAt(stage->GetSectorByPosition(player->GetTransform().Position()).get(),
                                       height + 0.5f, 1, 1);
    }
}

// Every 6000th frame of play collects what the scripts no longer reach, the one heap of the client that is collected.
void GameCenter::UpdateRunCityState(State*) {
    CollectEveryFewFrames();
}
void GameCenter::UpdateRunDungeonState(State*) {
    CollectEveryFewFrames();
}

void GameCenter::CollectEveryFewFrames() {
    constexpr std::int64_t kFramesBetweenCollections = 6000;
    if (engine::Time::FrameCount() % kFramesBetweenCollections != 0) return;
    const engine::Ref<LuaEngine>& scripts = LuaEngine::Instance();
    if (scripts && scripts->IsRunning()) scripts->Vm().CollectGarbage();
}

// Other operations

void GameCenter::CreateGameInitUI() {
    const Ref<SceneObject> screen = engine::Resources::Load<SceneObject>("Prefab/Game/UIGameInit");
    if (!screen) {
        engine::Log::Warning("There is no start-up screen Prefab/Game/UIGameInit");
        return;
    }
    ui_gameInit = engine::Instantiate(*screen, &Owner().GetTransform());
    ui_gameInit->KeepAcrossScenes();
}

void GameCenter::DestroyGameInitUI() {
    if (ui_gameInit) engine::Destroy(ui_gameInit);
    ui_gameInit = nullptr;
}

void GameCenter::OnMd5UrlInited(const std::string& result) {
    hasSDKMd5UrlInited = true;
    if (result == "Fail" || result.empty()) sdkMd5UrlFailed = true;
}

void GameCenter::OnDestory() {
    NetMsgMng::ConectClose();
    DestroyGameInitUI();
}

void GameCenter::UpdateTimeScale() {
    using engine::Key;
    using engine::Input::GetKey;
    if (GetKey(Key::Minus)) {
        engine::Time::SetScale(std::max(0.f, engine::Time::Scale() - 0.01f));
    } else if (GetKey(Key::Equals)) {
        engine::Time::SetScale(std::min(10.f, engine::Time::Scale() + 0.01f));
    }
    if (GetKey(Key::Alpha0)) {
        engine::Time::SetScale(0);
    } else if (GetKey(Key::Alpha9)) {
        engine::Time::SetScale(1);
    }
}

void GameCenter::ActiveUICamera(bool active) {
    if (cameraMng) cameraMng->ActiveUICamera(active);
}

void GameCenter::ActiveMainCamera(bool active) {
    if (cameraMng) cameraMng->MainCameraActive(active);
}

std::shared_ptr<MainPlayerInfo> GameCenter::MainPlayerRecord() {
    return mainPlayerMng ? mainPlayerMng->MainPlayerInfo() : nullptr;
}

bool GameCenter::IsDummyDestroyed(int type, std::uint64_t id) {
    return !curGameStage || !curGameStage->GetObject(static_cast<ObjectType>(type), id);
}

// Connection and ping

void GameCenter::NetUpdate() {
    MsgHander::Update();
    SetIsConnected(NetCenter::Connected());
    const double now = engine::Time::Real();
    if (isConnected && now - curPingNetSendStartTime > pingWarnningTime) {
        if (loginMng) loginMng->C2S_Ping();
        curPingNetSendStartTime = now;
        // The scripts may write any PingTime; in 64 bits the sum cannot overflow, and the mean fits an int again.
        netDelayTime = static_cast<int>((std::int64_t{pingTime} + 4 * std::int64_t{netDelayTime}) / 5);
    }
}

void GameCenter::SetIsConnected(bool value) {
    if (value == isConnected) return;
    isConnected = value;
    // Replies to what was sent before are lost with the connection.
    ForgetSceneReports();
    OnConnectStateChange(value);
}

void GameCenter::IsReConnecteding(bool value) {
    if (value == isReConnecteding) return;
    isReConnecteding = value;
    // After a reconnection the server confirms where it has put the player.
    if (value) ForgetSceneReports();
    // The socket reads the flag off the main thread, so it keeps a copy of its own.
    NetCenter::SetIsReConnecteding(value);
    OnReConnectStateChange(value);
}

void GameCenter::PingTime(std::int64_t value) {
    // The scripts may write anything.
    pingTime = static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    pingListNum.clear();
}

void GameCenter::PingStartTime(std::int64_t ticks) {
    pingStartTiem = ticks;
    if (pingListNum.size() > static_cast<std::size_t>(pingMaxNum) - 1) return;
    pingListNum.push_back(true);
    if (pingListNum.size() == 5) NetMsgMng::ConectClose();
}

std::int64_t GameCenter::PingClockTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::duration_cast<Ticks>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

std::string GameCenter::IpAddress() {
    char host[256] = {};
    if (gethostname(host, sizeof host - 1) != 0) return localIP;
    try {
        localIP = ResolveIPv4(host);
    } catch (const std::exception&) {
        // The device has no IPv4 address: the last one stands.
    }
    return localIP;
}
