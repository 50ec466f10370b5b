#pragma once

#include <memory>
#include <vector>

#include "assets/asset_mng.h"
#include "foundation/time/delta_timer.h"
#include "world/main_player/main_player_anchor.h"

class HuoDuiPos;
class ModelRendererMatrielFadeInOut;
class Pet;

namespace fsm {
class Event;
class State;
}  // namespace fsm

/// The events of the idle-stage main player's machine, and the state that it last entered.
enum class UnLimitEventType { AI_WAIT = 1001, AI_FIGHT_CTRL = 1002, AI_RESULT = 1003 };

/// The main player in every scene but the main-line battle: the city, the single-boss scene of the unlimited mode, the
/// hero expedition and the rest. A point without a model that walks the party to the destinations of the unlimited
/// mode. In the single-boss scene it also keeps the campsite that shows while the party rests (camp fire, stand places,
/// camp, a harvest display that fills with time, the artifact's pet) and lets a mercenary talk now and then.
class MainGeneralPlayer : public MainPlayerAnchor {
public:
    /// Builds, places and registers "MainGeneralPlayer[id]".
    static engine::Ref<MainGeneralPlayer> CreateDummy(const std::shared_ptr<MainPlayerInfo>& info);
    /// Adds the effect and fade controllers, then Init.
    void InitFSM();

    // Each sends its event unless the machine last entered that state.
    void GoUnLimitWait();
    void GoUnLimitAutoFight();
    void GoUnLimitResult();
    UnLimitEventType CurFSMState() const { return curFSMState; }

    // Handlers.
    void OnSceneStateChange(bool succeed);
    /// A new destination: the party walks.
    void OnUnLimitDesPointUpdate();
    /// The server's rest or fight status: into or out of the campsite.
    void OnFightStateUpdate();
    void OnUnLimitResult();
    void OnHeroExpeditionResult();
    /// The arrival at the destination.
    void OnArrived();

    /// Toward the next route point; past the last, the first one.
    engine::Vector3 GetInitDir() const override;
    /// The world position of a stand place of the camp-fire spot, with the actor's scale and rotation.
    engine::Vector3 GetStandWorldPos(const engine::Transform& tf) const;

    // The campsite.
    /// Enters (true) or leaves (false) the campsite.
    void UpdateCampsite(bool inCamp);
    /// Makes the camp-fire spot once and gives its object.
    engine::Ref<engine::SceneObject> InitStandPos();
    void UpdatePet();
    void OnPetUpdate();
    /// A box and a gold pile appear on the harvest display, each after its interval.
    void UpdateHarvest();
    /// In the single-boss scene a random mercenary says an idle line, now and then.
    void UpdateMainEntourageIdleTalk();
    void DestroyCampObject();
    /// Seats `obj` on `marker`: switches its following on, or copies the marker's placement when it has none.
    static void ResetScenesObjPos(engine::SceneObject& obj, engine::SceneObject& marker);
    void OffSynchronism();
    /// The camp fire's position on the main camera's screen.
    engine::Vector3 HuoDuiPos() const;

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void MoveTo(const std::vector<engine::Vector3>& path, float rotY, bool faceWhenStop) override;
    using MainPlayerAnchor::MoveTo;

    engine::Ref<ModelRendererMatrielFadeInOut> matrielFadeInOut;
    engine::Ref<::HuoDuiPos> HuoDuiPosObj;
    /// Not read by anything.
    bool isFight = false;

    // The campsite's timing. Each timed update has its own one-second timer, so that neither takes the other's seconds.
    DeltaTimer harvestTimer{1};
    DeltaTimer idleTalkTimer{1};
    float mainEntourageIdleTalkTime = 0;
    float lastmainEntourageIdleTalkTime = 0;
    float intervalBoxTime = 0;
    float intervalGoldTime = 0;
    float lastBoxTime = 0;
    float lastGoldTime = 0;
    int curboxIndex = 0;
    int curgoldIndex = 0;

    // The campsite's objects.
    bool isInCamp = false;
    bool petDirty = false;
    bool spotTemplateFaultLogged = false;
    engine::Ref<Pet> PetCache;
    engine::Ref<engine::SceneObject> HuoDuiObjCache;
    std::shared_ptr<AssetMng::AssetResRef> huoduiRes;
    engine::Ref<engine::SceneObject> CampObjCache;
    std::shared_ptr<AssetMng::AssetResRef> campRes;
    engine::Ref<engine::SceneObject> HarvestCache;
    std::shared_ptr<AssetMng::AssetResRef> goldRes;
    std::vector<engine::Ref<engine::SceneObject>> BoxObjs;
    std::vector<engine::Ref<engine::SceneObject>> GoldObjs;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void FrameStep() override;
    void InitStateMachine() override;

    virtual void EnterAiResultState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void ExitAiResultState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void EnterAiFightState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAiFightState(fsm::State* state);
    virtual void EnterWaitState(fsm::State* from, fsm::State* to, const fsm::Event& event);

private:
    void Send(UnLimitEventType event);
    /// Loads one campsite object, or runs its loaded step at once when its asset is already there.
    void LoadCampObject(std::shared_ptr<AssetMng::AssetResRef>& handle, const char* name,
                        void (MainGeneralPlayer::*loaded)(const std::shared_ptr<AssetMng::AssetResRef>&));
    void OnHuoDuiLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded);
    void OnCampLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded);
    void OnHarvestLoaded(const std::shared_ptr<AssetMng::AssetResRef>& loaded);
    /// Puts a freshly loaded campsite object in place, following `marker`, hidden when the party is away.
    void SeatNewCampObject(engine::SceneObject& obj, engine::SceneObject& marker);

    UnLimitEventType curFSMState = UnLimitEventType::AI_WAIT;
};
