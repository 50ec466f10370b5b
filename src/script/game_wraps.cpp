// The root component, its build switches and its state machine.

#include "game/game_center.h"
#include "game/login/login_mng.h"
#include "game/stage/game_stage.h"
#include "net/net_msg_mng.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/sound/sound_mng.h"
#include "script/wrap.h"

namespace {

/// The scripts call it on the root, although it needs none.
void OnMd5UrlInited(GameCenter&, const std::string& result) {
    GameCenter::OnMd5UrlInited(result);
}

/// Each component updates its machine every frame, so it may be replaced but never taken away.
void SetStateMachine(FSMBase& self, std::shared_ptr<fsm::Machine> machine) {
    if (!machine) throw engine::LuaError("stateMachine cannot be set to nil");
    self.stateMachine = std::move(machine);
}

}  // namespace

MIREL_WRAP(GameCenter) {
    vm.NameValues<LanguageType>({{LanguageType::CN, "CN"},
                                 {LanguageType::CN_Trad, "CN_Trad"},
                                 {LanguageType::EN, "EN"},
                                 {LanguageType::KR, "KR"}});
    vm.Class<GameCenter, Game>("GameCenter")
        .Function<&GameCenter::DestroyGameInitUI>("DestroyGameInitUI")
        .Function<&OnMd5UrlInited>("OnMd5UrlInited")
        .Function<&GameCenter::GoPassWord>("GoPassWord")
        .Function<&GameCenter::GoInitConfig>("GoInitConfig")
        .Function<&GameCenter::GoInitCity>("GoInitCity")
        .Function<&GameCenter::GoRunCity>("GoRunCity")
        .Function<&GameCenter::GoInitDungeon>("GoInitDungeon")
        .Function<&GameCenter::GoRunDungeon>("GoRunDungeon")
        .Function<&GameCenter::GoWaitConnect>("GoWaitConnect")
        .Function<&GameCenter::GoWaitSdkDownLoad>("GoWaitSdkDownLoad")
        .Function<&GameCenter::IsDummyDestroyed>("IsDummyDestroyed")
        .Function<&GameCenter::GetCurMainPlayerAiFightFSMState>("GetCurMainPlayerAiFightFSMState")
        .Function<&GameCenter::ActiveUICamera>("ActiveUICamera")
        // TODO: HeroExpeditionCameraUpdate, with the idle stage's main player.
        .Function<&GameCenter::SetIsBossChallenge>("SetIsBossChallenge")
        .Function<&GameCenter::SetIsAutoBoss>("SetIsAutoBoss")
        // TODO: SetMainBatterPlayerFSMState, with the main players of the battles and the idle stages.
        .Function<&GameCenter::ActiveMainCamera>("ActiveMainCamera")
        .Function<&GameCenter::C2S_Lua_EntourageDeadReLive>("C2S_Lua_EntourageDeadReLive")
        .Function<&GameCenter::GetEntouragePrecentHP>("GetEntouragePrecentHP")
        .Function<&GameCenter::GetEntouragePrecentMP>("GetEntouragePrecentMP")
        .Function<&GameCenter::GetAllEntouragePercentHP>("GetAllEntouragePercentHP")
        .Function<&GameCenter::GetAiEntouragePrecentHP>("GetAiEntouragePrecentHP")
        .Function<&GameCenter::GetAiEntouragePrecentMP>("GetAiEntouragePrecentMP")
        .Function<&GameCenter::GetAllState>("GetAllState")
        .Variable<&GameCenter::instance>("instance")
        .Variable<&GameCenter::DebugLogTag>("DebugLogTag")
        .Variable<&GameCenter::multilVersion>("multilVersion")
        .Variable<&GameCenter::showSector>("showSector")
        .Variable<&GameCenter::showSectorObjectCount>("showSectorObjectCount")
        .Variable<&GameCenter::cameraMng>("cameraMng")
        .Variable<&GameCenter::loginMng>("loginMng")
        .Variable<&NetMsgMng::current>("netMsgMng")  // what GameCenter::netMsgMng refers to
        // TODO: mainPlayerMng, with the main player.
        .Variable<&GameCenter::soundMng>("soundMng")
        .Variable<&GameCenter::curGameStage>("curGameStage")
        // TODO: sceneMng, mainStageMng, mainUnLimitMng, abilityMng, entourageMng and artifactMng, with their classes.
        .Variable<&SystemSettingMng::current>("systemSettingMng")  // the same
        // TODO: curMainPlayer and curMainEntourageDic, with the actors and the mercenaries.
        .Variable<&GameCenter::OnExitWaitConnect>("OnExitWaitConnect")
        .Constant("pingMaxNum", GameCenter::pingMaxNum)
        .Variable<&GameCenter::OnConnectStateChange>("OnConnectStateChange")
        .Variable<&GameCenter::OnReConnectStateChange>("OnReConnectStateChange")
        .Variable<&GameCenter::pingWarnningTime>("pingWarnningTime")
        .Variable<&GameCenter::onMainSceneResult>("onMainSceneResult")
        .Variable<&GameCenter::onMonsterWaveAllDead>("onMonsterWaveAllDead")
        .Variable<&GameCenter::onUnLimitResult>("onUnLimitResult")
        .ReadOnly<&GameCenter::LanguageTpIntVal>("LanguageTpIntVal")
        .Variable<Pick<bool()>(&GameCenter::HasSDKMd5UrlInited), Pick<void(bool)>(&GameCenter::HasSDKMd5UrlInited)>(
            "HasSDKMd5UrlInited")
        .Variable<Pick<bool()>(&GameCenter::SdkMd5UrlFailed), Pick<void(bool)>(&GameCenter::SdkMd5UrlFailed)>(
            "SdkMd5UrlFailed")
        .ReadOnly<&GameCenter::IpAddress>("IpAddress")
        .ReadOnly<&GameCenter::IsConnected>("IsConnected")
        .Variable<Pick<bool() const>(&GameCenter::IsReConnecteding), Pick<void(bool)>(&GameCenter::IsReConnecteding)>(
            "IsReConnecteding")
        .ReadOnly<&GameCenter::PingListNum>("PingListNum")
        .Variable<Pick<int() const>(&GameCenter::PingTime), Pick<void(std::int64_t)>(&GameCenter::PingTime)>("PingTime")
        .ReadOnly<Pick<int() const>(&GameCenter::NetDelayTime)>("NetDelayTime")
        .Variable<Pick<std::int64_t() const>(&GameCenter::PingStartTime),
                  Pick<void(std::int64_t)>(&GameCenter::PingStartTime)>("PingStartTime");
}

MIREL_WRAP(Game) {
    vm.Class<Game, FSMBase>("Game")
        .Function<&Game::Init>("Init")
        .Variable<&Game::isDevelopmentPattern>("isDevelopmentPattern")
        .Variable<&Game::isPlatform>("isPlatform")
        .Variable<&Game::isInsideTest>("isInsideTest")
        .Variable<&Game::instance>("instance")
        .Variable<&Game::gameStage>("gameStage");
}

MIREL_WRAP(FSMBase) {
    vm.Class<FSMBase, engine::Behaviour>("FSMBase")
        .Function<&FSMBase::Reset>("Reset")
        .Variable<&FSMBase::stateMachine, &SetStateMachine>("stateMachine");
}
