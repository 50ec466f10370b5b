#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/enums.h"
#include "engine/math/color.h"
#include "world/actor.h"

class AbilityInstance;
class AbilityResultInfo;
class BuffInfo;
class SmartActorAnimFSM;
class SmartActorRendererCtrl;

/// The actor that fights: players, monsters, mercenaries and the fighting previews derive from it. It links the data
/// model to the fight presentation: it plays the hits that the server reported on it one damage step at a time, with
/// rigidity, knock-down, knock-fly, hit effects and head bars; starts and cancels abilities; reacts to buffs; and
/// handles death and revival.
class SmartActor : public Actor {
public:
    // Queries.
    virtual bool IsActor() const;
    /// Always true in arenas.
    virtual bool MainPlayerFocus() const;
    virtual void MainPlayerFocus(bool value) { mainPlayerFocus = value; }
    bool IsSilent() const { return isSilent; }
    void IsSilent(bool value) { isSilent = value; }
    bool IsFriend() const { return isFriend; }
    void IsFriend(bool value) { isFriend = value; }
    /// The renderer controller when it is a fighting actor's one, else null.
    SmartActorRendererCtrl* GetSmartRendererCtrl() const;
    /// The animation machine when it is a fighting actor's one, else null.
    SmartActorAnimFSM* GetSmartAnimFSM() const;
    /// The base value of the tag number when above 0, else the property of the same number.
    std::int32_t GetSingleBaseVal(std::int32_t tag) const;
    /// True while either machine is missing, while casting, or while movement is locked.
    bool isCasting() const;
    bool isRigidity() const;
    bool IsProtecting() const;
    bool isCastingAttackEffect() const;
    /// The bone "shotPoint", "shotpoint", "ShotPoint" or "Shotpoint", else the actor's own transform; cached.
    engine::Transform& AttackPoint();
    const engine::Ref<HeadTextCtrl>& GetHeadTextCtrl() const;
    /// Where a hit effect shows between the attacker at `from` and the struck actor at `accept`.
    static engine::Vector3 CaculateDefEffectPos(engine::Vector3 from, engine::Vector3 accept, float radius,
                                                float atkDis);

    // Set-up.
    /// The default clip names of a fighting actor; kinds call it or use their own.
    virtual void InitAnimation();

    // Abilities.
    virtual void UseAbility(const std::shared_ptr<AbilityInstance>& instance);
    virtual void AbilityMove(const std::shared_ptr<AbilityInstance>& instance);
    /// Shows one damage step of a received hit: rigidity, knock-down or knock-fly, bars, hit effect, death, push.
    virtual void BeHit(AbilityResultInfo& info);
    virtual void CancelAbilityMove(bool isPathMove);
    /// CancelAbility, then the animation restarts.
    virtual void ForceCancelAbility();
    /// Only while casting and not rigid.
    virtual void CancelAbility();

    // Buffs.
    /// Speed back to the base speed and the model shown again.
    virtual void OnCleanBuff();
    /// Sound, move speed, control effect and display of one buff that comes or goes.
    virtual void OnBuffUpdate(std::int32_t buffID, bool add);
    /// Shows or hides the buff's effects and chooses the lasting animation of the highest level.
    void Durative(bool durative, BuffInfo& info);
    void Silent(bool silent, BuffInfo& info);
    /// Unlocks movement unless another buff still locks it.
    void CheckUnlockMove(std::int32_t deleteBuffID);
    void HideModel(bool hide);
    /// The user of the first taunt buff, or null.
    engine::Ref<SmartActor> GetTauntUser() const;
    /// Shows the effects and the lasting animation of every stored buff. A kind calls it as the last step of its
    /// Init, once `inited` is set: the replay of Init comes too early for them, and sound, speed and control are not
    /// applied a second time.
    void ShowStoredBuffs();

    // Fight state, death and revival.
    virtual void SetInCombat(bool combat);
    /// `already`: the actor was dead when its model arrived; the kinds read it.
    virtual void Dead(bool already);
    virtual void ReLive();
    virtual void OnAliveStateUpdate(bool alive);
    virtual void OnPropertyUpdate(ActorPropertyTag tag, std::int32_t value, bool fromAbility);
    virtual void OnBaseUpdate(ActorBaseTag tag, std::int32_t value, bool fromAbility);
    /// Restarts the animation: move or idle while alive, the death state when not.
    virtual void TickAnimation();
    /// Called once a frame.
    virtual void PositionNotifyCam() {}

    /// Glides to `pos` in `time` seconds, playing `animName` meanwhile.
    void LerpToPos(engine::Vector3 pos, float time, const std::string& animName);

    /// The bar rate of a value over its maximum: 0 when the maximum is 0 or less. Every kind uses it.
    static float BarRate(std::int64_t value, std::int64_t maximum);
    /// Sets the HP bar to CurHP over MaxHP (less what is still to be shown of a hit) and the MP bar.
    void RefreshBloodBar(std::int64_t pendingDamage = 0);
    void RefreshBlueBar();
    /// Plays the current hit effect of a result, turned from the attacker towards this actor.
    void PlayDefEffect(AbilityResultInfo& info);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void OnUpdateHide(bool hide) override;
    void Show(bool show) override;
    void MoveStart() override;

    std::string actorName_ = "Unknown";
    bool mainPlayerFocus = false;
    bool isSilent = false;
    bool isFriend = false;
    engine::Ref<engine::Transform> attackPoint;
    engine::Color abilityWarnningColor{1, 0.2f, 0, 1};
    /// The ability that the actor tries to use; the ability manager matches the server's answer to it.
    std::shared_ptr<AbilityInstance> curTryUseAbility;
    /// The last ability that turned the actor.
    std::shared_ptr<AbilityInstance> aiTest;

protected:
    void OnUpdate() override;
    void OnDestroy() override;

    /// The per-frame step: the camera notice, then the unfinished hits. The main-player kinds replace it.
    virtual void FrameStep();
    /// Shows the due hits and lets at most one finished hit leave the list.
    void PlayUnfinishedResults();

    /// The hit being shown, held while it plays.
    std::shared_ptr<AbilityResultInfo> showingResult;
};
