// The root component, its build switches and its state machine.

#include "behaviour/ability/ability_mng.h"
#include "game/game_center.h"
#include "game/login/login_mng.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "net/net_msg_mng.h"
#include "platform/system_setting_mng.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/sound/sound_mng.h"
#include "script/wrap.h"
#include "world/artifact/artifact_mng.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/player/main_player_mng.h"
#include "world/smart_actor.h"

namespace {

/// A function of the whole game that the scripts call on the root, although it needs none.
template <auto function>
struct OnRoot;
// Takes result and parameters from the function pointer, so the type of Call follows the function
// by itself. A function int(std::string) becomes int(GameCenter&, std::string), which the binder
// can treat like a method of the root. Only plain functions and static members match; for a member
// function that needs an object there is no definition, and the build fails.
template <class Result, class... Args, Result (*function)(Args...)>
struct OnRoot<function> {
    // The root is accepted and ignored. Forwarding with the declared parameter types moves
    // arguments taken by value and passes references on as references.
    static Result Call(GameCenter&, Args... args) { return function(std::forward<Args>(args)...); }
};

/// Each component updates its machine every frame, so it may be replaced but never taken away.
void SetStateMachine(FSMBase& self, std::shared_ptr<fsm::Machine> machine) {
    // A nil from the script arrives as an empty pointer. Throwing before the assignment leaves the
    // old machine in place.
    if (!machine) throw engine::LuaError("stateMachine cannot be set to nil");
    self.stateMachine = std::move(machine);
}

}  // namespace

// The script side of the root component. Scripts reach the managers, the current player and the
// connection state through its properties, and the steps of the game's flow through its functions.
// Functions that need an instance are bound directly; those wrapped in OnRoot need none but are
// still called on the root. The names are part of what scripts rely on, odd spellings included, so
// renaming a C++ member must leave the string beside it as it is.
MIREL_WRAP(GameCenter) {
    // LanguageType has no wrap of its own here, so its values get their names before the class is
    // bound.
    vm.NameValues<LanguageType>({{LanguageType::CN, "CN"},
                                 {LanguageType::CN_Trad, "CN_Trad"},
                                 {LanguageType::EN, "EN"},
                                 {LanguageType::KR, "KR"}});
    // Several properties use one C++ name for both reading and writing, so Pick has to state the
    // full signature, const included, to tell the overloads apart. The two halves may differ in
    // type: PingTime is read as an int but set from a 64-bit integer, while PingStartTime is
    // 64-bit both ways. NetDelayTime goes through Pick as well, but only its reading form is
    // offered. netMsgMng and systemSettingMng are bound to the current member of their own classes
    // instead of a member of the root.
    vm.Class<GameCenter, Game>("GameCenter")
        .Function<&GameCenter::DestroyGameInitUI>("DestroyGameInitUI")
        .Function<&OnRoot<&GameCenter::OnMd5UrlInited>::Call>("OnMd5UrlInited")
        .Function<&GameCenter::GoPassWord>("GoPassWord")
        .Function<&GameCenter::GoInitConfig>("GoInitConfig")
        .Function<&GameCenter::GoInitCity>("GoInitCity")
        .Function<&GameCenter::GoRunCity>("GoRunCity")
        .Function<&GameCenter::GoInitDungeon>("GoInitDungeon")
        .Function<&GameCenter::GoRunDungeon>("GoRunDungeon")
        .Function<&GameCenter::GoWaitConnect>("GoWaitConnect")
        .Function<&GameCenter::GoWaitSdkDownLoad>("GoWaitSdkDownLoad")
        .Function<&GameCenter::IsDummyDestroyed>("IsDummyDestroyed")
        .Function<&OnRoot<&GameCenter::GetCurMainPlayerAiFightFSMState>::Call>("GetCurMainPlayerAiFightFSMState")
        .Function<&GameCenter::ActiveUICamera>("ActiveUICamera")
        .Function<&GameCenter::HeroExpeditionCameraUpdate>("HeroExpeditionCameraUpdate")
        .Function<&GameCenter::SetIsBossChallenge>("SetIsBossChallenge")
        .Function<&GameCenter::SetIsAutoBoss>("SetIsAutoBoss")
        .Function<&GameCenter::SetMainBatterPlayerFSMState>("SetMainBatterPlayerFSMState")
        .Function<&GameCenter::ActiveMainCamera>("ActiveMainCamera")
        .Function<&OnRoot<&GameCenter::C2S_Lua_EntourageDeadReLive>::Call>("C2S_Lua_EntourageDeadReLive")
        .Function<&OnRoot<&GameCenter::GetEntouragePrecentHP>::Call>("GetEntouragePrecentHP")
        .Function<&OnRoot<&GameCenter::GetEntouragePrecentMP>::Call>("GetEntouragePrecentMP")
        .Function<&OnRoot<&GameCenter::GetAllEntouragePercentHP>::Call>("GetAllEntouragePercentHP")
        .Function<&OnRoot<&GameCenter::GetAiEntouragePrecentHP>::Call>("GetAiEntouragePrecentHP")
        .Function<&OnRoot<&GameCenter::GetAiEntouragePrecentMP>::Call>("GetAiEntouragePrecentMP")
        .Function<&OnRoot<&GameCenter::GetAllState>::Call>("GetAllState")
        .Variable<&GameCenter::instance>("instance")
        .Variable<&GameCenter::DebugLogTag>("DebugLogTag")
        .Variable<&GameCenter::multilVersion>("multilVersion")
        .Variable<&GameCenter::showSector>("showSector")
        .Variable<&GameCenter::showSectorObjectCount>("showSectorObjectCount")
        .Variable<&GameCenter::cameraMng>("cameraMng")
        .Variable<&GameCenter::loginMng>("loginMng")
        .Variable<&NetMsgMng::current>("netMsgMng")  // what GameCenter::netMsgMng refers to
        .Variable<&GameCenter::mainPlayerMng>("mainPlayerMng")
        .Variable<&GameCenter::soundMng>("soundMng")
        .Variable<&GameCenter::curGameStage>("curGameStage")
        .Variable<&GameCenter::sceneMng>("sceneMng")
        .Variable<&GameCenter::mainStageMng>("mainStageMng")
        .Variable<&GameCenter::mainUnLimitMng>("mainUnLimitMng")
        .Variable<&GameCenter::abilityMng>("abilityMng")
        .Variable<&GameCenter::entourageMng>("entourageMng")
        .Variable<&GameCenter::artifactMng>("artifactMng")
        .Variable<&SystemSettingMng::current>("systemSettingMng")  // the same
        .Variable<&GameCenter::curMainPlayer>("curMainPlayer")
        .Variable<&GameCenter::curMainEntourageDic>("curMainEntourageDic")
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

// The middle of the chain from GameCenter to FSMBase: what is bound here is also available on the
// root. Both Game and GameCenter bind a property called instance, each to the member named in its
// own wrap.
MIREL_WRAP(Game) {
    vm.Class<Game, FSMBase>("Game")
        .Function<&Game::Init>("Init")
        .Variable<&Game::isDevelopmentPattern>("isDevelopmentPattern")
        .Variable<&Game::isPlatform>("isPlatform")
        .Variable<&Game::isInsideTest>("isInsideTest")
        .Variable<&Game::instance>("instance")
        .Variable<&Game::gameStage>("gameStage");
}

// FSMBase is an engine Behaviour, so the root also offers scripts enabled, gameObject and
// transform.
MIREL_WRAP(FSMBase) {
    // Reading uses the member directly, while writing goes through SetStateMachine, so an
    // assignment from a script meets the check for nil. C++ code that writes the member itself
    // passes that check by and has to keep the rule on its own.
    vm.Class<FSMBase, engine::Behaviour>("FSMBase")
        .Function<&FSMBase::Reset>("Reset")
        .Variable<&FSMBase::stateMachine, &SetStateMachine>("stateMachine");
}
