#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/vector.h"
#include "foundation/fsm/fsm_base.h"

class AbilityInstance;
class CommandMng;
class EntourageBase;
class EntourageInfo;
class MainEntourage;
class SmartActor;

/// The brain of one of the player's own mercenaries while it is in "aiFight": it walks the mercenary to its formation
/// point beside the stage's destination, picks the next ability by cooldown and mana, picks a target, has the
/// mercenary trace and cast through its command queue, and walks it back when the fight is over. Its machine steps on
/// every tenth frame only, every mercenary on the same frames.
class EntourageAutoFightFSM : public FSMBase {
public:
    enum class EventType { None = 1000, AWAKE = 1001, ATUO_TARGET = 1002, ATUO_FIGHT = 1003, ATUO_RETURN = 1004 };

    /// Stores the info and builds the abilities; nothing without an info.
    void Init(const engine::Ref<EntourageBase>& entourage, const std::shared_ptr<EntourageInfo>& info);
    /// One instance per skill id: the normal attack apart, the others in skill-list order, all ready at once.
    void InitAbilityInstance(const engine::Ref<EntourageBase>& entourage, const std::shared_ptr<EntourageInfo>& info);
    /// Starts the machine in "awake".
    void StartStateMachine();
    void StopStateMachine();
    /// Forgets the target and drops the abilities.
    void UnRegist();

    /// The first ready ability that the MP pays for, else the ready normal attack, else none.
    std::shared_ptr<AbilityInstance> GetNextEntourageAbility();
    /// Chooses `thisTarget` for the ability's target type; drops `instance` when the choice fails the relation test.
    void GetCurTargetObj(const std::shared_ptr<AbilityInstance>& ability);

    // Event handlers.
    void OnDesPointUpdate();
    void OnC2SAbility(const std::shared_ptr<AbilityInstance>& ability);
    void ClearCurHeroSkillList();

    EventType CurEventType() const { return curEventType; }
    /// Sends one event to the machine; it takes effect at the next step.
    void Send(EventType event);

    std::shared_ptr<EntourageInfo> actorInfo;
    engine::Ref<MainEntourage> thisPlayer;
    engine::Ref<SmartActor> thisTarget;
    std::shared_ptr<AbilityInstance> lastNormalAbilityInstance;
    std::int32_t lastTryUseAbilityId = -1;
    /// Real time since start-up, in seconds.
    double lastNormalAbilityUseTime = 0;
    EventType curEventType = EventType::None;
    CommandMng* commandMng = nullptr;
    std::shared_ptr<AbilityInstance> instance;
    bool isFirst = false;
    bool isEnterFight = false;
    engine::Ref<EntourageBase> entourage;
    std::vector<std::shared_ptr<AbilityInstance>> entourageDefaultAbilityList;
    std::shared_ptr<AbilityInstance> entourageNormalAbility;
    bool IsCan = true;

protected:
    void InitStateMachine() override;
    void OnUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

    virtual void EnterAwakeState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAwakeState(fsm::State* state);
    virtual void EnterAutoTargetState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAutoTargetState(fsm::State* state);
    virtual void EnterAutoFightState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAutoFightState(fsm::State* state);
    virtual void EnterAutoReturnState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    virtual void UpdateAutoReturnState(fsm::State* state);

private:
    /// The formation point beside the destination of the stage mode, or none while that destination is zero.
    bool FormationPoint(bool mainLineOnly, engine::Vector3& point) const;
    void Subscribe(bool subscribe);

    bool machineBuilt = false;
    bool subscribedMainLine = false;
};
