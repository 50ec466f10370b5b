/*
 * Connects an actor's data model to what the player sees of a fight. Regist subscribes the
 * handlers to ActorInfo, so changes of buffs, values and life arrive as events, while received
 * hits wait in a list that FrameStep works through each frame and that reaches BeHit for the
 * visible reaction. The move and animation machines are shared by abilities, hits, buffs and
 * death, and locked movement also counts as casting and rigid, so the order of locking and
 * cancelling matters. Either machine, the effects and the head text may be missing, and the
 * methods check for that.
 */
#include "world/smart_actor.h"

#include <algorithm>
#include <cmath>

#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/ability/buff_info.h"
#include "behaviour/anim/smart_actor_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "config/config_mng.h"
#include "config/rows/general_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/animation/animation_clip.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/mesh_helper.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"
#include "presentation/sound/sound_mng.h"
#include "world/data/actor_info.h"
#include "world/world_utils.h"

MIREL_REGISTER(SmartActor);

namespace {

/// The skill id of the scripted performance, which never talks.
constexpr int kSilentSkill = 899998;
/// The parameter row that holds how long a skill's speech bubble stays, in milliseconds.
constexpr int kBubbleSecondsRow = 82;
constexpr float kLastingForever = 999999;

// Must name the same sorts for which OnBuffUpdate calls LockMoving. A sort missing here would let
// CheckUnlockMove free an actor that such a buff still holds. FEAR is absent because it stops a
// walk without locking.
bool LocksMovement(BuffControlSortType sort) {
    return sort == BuffControlSortType::STUN || sort == BuffControlSortType::SLEEP ||
           sort == BuffControlSortType::FREEZE || sort == BuffControlSortType::BANISH;
}

/// The stored buffs other than `self` whose removal the cleaning has not announced yet.
template <class Visit>
void ForOtherBuffs(const ActorInfo& info, const BuffInfo* self, Visit visit) {
    // The visitor returns false to end the search early. A null `self` leaves out no buff, which
    // suits a caller that compares by type instead.
    for (const std::int32_t type : info.BuffList().Keys()) {
        const std::shared_ptr<BuffInfo> other = info.GetBuffInfo(type);
        if (!other || other.get() == self || info.IsRemovalAnnounced(other.get())) continue;
        if (!visit(type, *other)) return;
    }
}

}  // namespace

// Queries.

bool SmartActor::IsActor() const {
    return actorInfo() && actorInfo()->IsActor();
}

bool SmartActor::MainPlayerFocus() const {
    if (const engine::Ref<GameStage> stage = GameCenter::curGameStage) {
        const SceneType type = stage->GetSceneType();
        if (type == SceneType::ARENA || type == SceneType::CROSS_ARENA) return true;
    }
    // Outside arenas the stored flag decides. Inside them the setter still writes it, but this
    // getter does not read it.
    return mainPlayerFocus;
}

SmartActorRendererCtrl* SmartActor::GetSmartRendererCtrl() const {
    return dynamic_cast<SmartActorRendererCtrl*>(rendererCtrl.Get());
}

SmartActorAnimFSM* SmartActor::GetSmartAnimFSM() const {
    return dynamic_cast<SmartActorAnimFSM*>(animFSM.Get());
}

std::int32_t SmartActor::GetSingleBaseVal(std::int32_t tag) const {
    if (!actorInfo()) return 0;
    const std::int32_t base = actorInfo()->GetSingleBaseVal(static_cast<ActorBaseTag>(tag));
    return base > 0 ? base : actorInfo()->GetSingleFightVal(static_cast<ActorPropertyTag>(tag));
}

bool SmartActor::isCasting() const {
    const SmartActorAnimFSM* anim = GetSmartAnimFSM();
    // A missing machine counts as casting here but as not rigid in isRigidity. CancelAbility
    // therefore gets past both tests on an incomplete actor and relies on its own null checks.
    return !anim || !moveFSM || anim->isCasting || moveFSM->isMoveLocked();
}

bool SmartActor::isRigidity() const {
    const SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim || !moveFSM) return false;
    // The end of the window is included: with castTime 10 and rigidityTime 0.5 the actor is rigid
    // up to and including 10.5. Locked movement makes it rigid regardless of time.
    return engine::Time::Now() - anim->castTime <= anim->rigidityTime || moveFSM->isMoveLocked();
}

bool SmartActor::IsProtecting() const {
    const SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim || !moveFSM) return false;
    return anim->IsProtecting() || moveFSM->isMoveLocked();
}

bool SmartActor::isCastingAttackEffect() const {
    return fxCtrl && fxCtrl->IsCastingAttackEffect();
}

engine::Transform& SmartActor::AttackPoint() {
    if (!attackPoint) {
        for (const char* name : {"shotPoint", "shotpoint", "ShotPoint", "Shotpoint"}) {
            attackPoint = MeshHelper::GetBone(&GetTransform(), name);
            if (attackPoint) break;
        }
        // The fallback is cached like a found bone, so a first call before the bones exist ties
        // the attack point to the actor's own transform from then on.
        if (!attackPoint) attackPoint = &GetTransform();
    }
    return *attackPoint;
}

const engine::Ref<HeadTextCtrl>& SmartActor::GetHeadTextCtrl() const {
    return headTextCtrl;
}

engine::Vector3 SmartActor::CaculateDefEffectPos(engine::Vector3 from, engine::Vector3 accept, float radius,
                                                 float atkDis) {
    const float d = Distance(from, accept);
    // Equal positions are caught first, since the direction below divides by d. A reach longer
    // than the distance puts the effect on the struck actor itself.
    if (d == 0 || atkDis / d > 1) return accept;
    const engine::Vector3 towardsFrom = (from - accept) / d;
    const engine::Vector3 nearAccept = accept + towardsFrom * radius;
    // With the attacker at 0, the struck actor at 10 and radius 1, a reach of 6 gives 9, the near
    // edge of the target, because 10 > 7. A reach of 9.5 gives the middle between 9.5 and 9, which
    // is 9.25.
    if (d > radius + atkDis) return nearAccept;
    const engine::Vector3 nearFrom = from - towardsFrom * atkDis;
    return (nearFrom + nearAccept) / 2.0f;
}

float SmartActor::BarRate(std::int64_t value, std::int64_t maximum) {
    // 50 of 200 gives 0.25. The rate is not clamped, so a value above the maximum gives more than
    // 1.
    return maximum <= 0 ? 0.0f : static_cast<float>(value) / static_cast<float>(maximum);
}

// Set-up.

void SmartActor::Init() {
    Actor::Init();
    if (actorInfo()) id(actorInfo()->ServerInstanceID());
    if (actorInfo()) {
        // Buffs stored before this actor subscribed sent it no event, so they are replayed as if
        // just added. This applies their speed and control effects.
        for (const std::int32_t type : actorInfo()->BuffList().Keys()) OnBuffUpdate(type, true);
    }
    // Friend or enemy is judged against the main player. While there is none, isFriend keeps its
    // present value.
    if (GameCenter::curMainPlayer) isFriend = !Utils::IsEnemy(&Owner());
}

void SmartActor::ShowStoredBuffs() {
    if (!actorInfo()) return;
    for (const std::int32_t type : actorInfo()->BuffList().Keys()) {
        if (const std::shared_ptr<BuffInfo> buff = actorInfo()->GetBuffInfo(type)) Durative(true, *buff);
    }
}

void SmartActor::Regist() {
    Actor::Regist();
    ActorInfo* info = actorInfo();
    if (!info) return;
    // Each handler added here needs its counterpart in UnRegist; otherwise the data model would
    // keep an entry for an actor that has left.
    info->OnAliveUpdate.Add(this, &SmartActor::OnAliveStateUpdate);
    info->OnBuffUpdate.Add(this, &SmartActor::OnBuffUpdate);
    info->OnCleanBuff.Add(this, &SmartActor::OnCleanBuff);
    info->OnBaseUpdate.Add(this, &SmartActor::OnBaseUpdate);
    info->OnPropertyUpdate.Add(this, &SmartActor::OnPropertyUpdate);
    info->OnFightStateUpdate.Add(this, &SmartActor::SetInCombat);
}

void SmartActor::UnRegist() {
    Actor::UnRegist();
    ActorInfo* info = actorInfo();
    if (!info) return;
    info->OnAliveUpdate.Remove(this, &SmartActor::OnAliveStateUpdate);
    info->OnBuffUpdate.Remove(this, &SmartActor::OnBuffUpdate);
    info->OnCleanBuff.Remove(this, &SmartActor::OnCleanBuff);
    info->OnBaseUpdate.Remove(this, &SmartActor::OnBaseUpdate);
    info->OnPropertyUpdate.Remove(this, &SmartActor::OnPropertyUpdate);
    info->OnFightStateUpdate.Remove(this, &SmartActor::SetInCombat);
}

void SmartActor::InitAnimation() {
    SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim) return;
    anim->SetupIdleAndMoveAnimationName("idle1", "move1");
    anim->SetupCombatAnimationName("idle1", {}, false);
    anim->SetRandIdleAnimationName("waiting", {}, false);
    anim->SetupInjuryAnimation("kickdown", {}, false);
    anim->SetupInjuryUpAnimation("getup", {}, false);
    anim->SetupDeathAnimation("striked", {}, false);
    anim->smartObjType = typeID;
    anim->fxCtrlRef = fxCtrl;
    anim->headTextCtrlRef = headTextCtrl;
    anim->moveFSMRef = moveFSM;
    // Started last, so that the machine already has its clip names, type and references when it
    // enters its first state.
    anim->StartStateMachine();
}

// Abilities.

void SmartActor::UseAbility(const std::shared_ptr<AbilityInstance>& instance) {
    // A speech bubble needs a bubble text in the skill's performance row, the parameter row and a
    // head text. Abilities used by a MOB show none. The stay is stored in milliseconds, so 3000
    // becomes 3.
    if (instance && instance->AbilityID() != kSilentSkill &&
        !(instance->UserActor() && instance->UserActor()->typeID == ObjectType::MOB)) {
        const std::shared_ptr<const SkillPerformanceRef> performance = instance->PerformanceRef();
        const auto seconds = ConfigMng::Instance().GetParaRef(kBubbleSecondsRow);
        if (performance && !performance->bubblestr.empty() && seconds && headTextCtrl) {
            headTextCtrl->SetBubble(FlagType::Bubble, performance->bubblestr, seconds->val / 1000);
        }
    }
    // A walk to a target ends before the cast begins. This also happens for a null instance, which
    // then leaves curTryUseAbility empty.
    if (moveFSM && moveFSM->isMovingTo()) moveFSM->StopMovingTo();
    curTryUseAbility = instance;
    // Passive skills are remembered as the current ability but start no cast animation.
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM(); anim && instance && !instance->IsPassiveSkill()) {
        anim->Cast(instance);
    }
    if (instance && instance->DirTurnType() == TurnType::TURN) {
        aiTest = instance;
        FaceToNoLerp(static_cast<float>(instance->DirY()));
    }
}

void SmartActor::AbilityMove(const std::shared_ptr<AbilityInstance>& instance) {
    if (moveFSM) moveFSM->UseAbility(instance);
}

void SmartActor::CancelAbility() {
    // Locked movement counts as rigid, so this does nothing once the move machine is locked.
    // Callers that want both must cancel first and lock afterwards.
    if (!isCasting() || isRigidity()) return;
    if (moveFSM) moveFSM->CancelAbility(true);
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->StopCast();
    curTryUseAbility.reset();
}

void SmartActor::ForceCancelAbility() {
    // The cancelling keeps CancelAbility's conditions and may do nothing; only the restart of the
    // animation is unconditional.
    CancelAbility();
    TickAnimation();
}

void SmartActor::CancelAbilityMove(bool isPathMove) {
    if (!moveFSM) return;
    if (isPathMove) moveFSM->StopMovingTo();
    moveFSM->CancelAbility(isPathMove);
}

// Hits.

void SmartActor::BeHit(AbilityResultInfo& info) {
    // Held, since a killing hit empties the list that owns it.
    std::shared_ptr<AbilityResultInfo> held = showingResult.get() == &info ? showingResult : nullptr;
    // When the hit does not come from PlayUnfinishedResults, its owner is looked up in the list,
    // because the push at the end needs a shared pointer. A result found in neither place still
    // shows but pushes nobody.
    if (!held && actorInfo()) {
        for (const std::shared_ptr<AbilityResultInfo>& result : actorInfo()->unFinishedAbilityResultList) {
            if (result.get() == &info) held = result;
        }
    }
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) {
        anim->BeRigidity(info.curRigidityTime());
        // A dead actor still receives the rigidity time, but is not knocked down or into the air
        // again.
        if (!isDead()) {
            if (info.DefType() == DefResultType::DEF_SORT_KICK2) {
                anim->BeKickDown(info.curMoveTime(), info.curRigidityTime());
            } else if (info.DefType() == DefResultType::DEF_SORT_KICK) {
                anim->BeKickFly(info.curMoveTime(), info.curRigidityTime());
            }
        }
    }
    // With CurHP 700 of 1000, a total damage of 300 and 100 of it shown, 200 is still pending and
    // the bar stands at 0.9. When the whole 300 is shown it reaches 0.7.
    if (headTextCtrl && !IsActor()) {
        // The server's new HP is in the info already, so the bar falls step by step as the hits show.
        RefreshBloodBar(std::int64_t{info.TotalDamage()} - info.HasShowDamage());
        RefreshBlueBar();
        if (isDead() || (actorInfo() && actorInfo()->CurHP() <= 0)) headTextCtrl->HideBlood(true);
    }
    if (fxCtrl) PlayDefEffect(info);
    // Comes after the bars and the effect, so that the killing step is still seen. Dead empties
    // the result list, hence the held pointer used below.
    if (actorInfo() && actorInfo()->CurHP() <= 0) Dead(false);
    if (moveFSM) {
        // Only a hit that makes the actor rigid interrupts its walk.
        if (info.curRigidityTime() > 0) moveFSM->StopMovingTo();
        if (held) moveFSM->UseAbility(held);
    }
}

void SmartActor::RefreshBloodBar(std::int64_t pendingDamage) {
    if (!headTextCtrl || !actorInfo()) return;
    const ActorInfo& info = *actorInfo();
    // The sum is made in 64 bits, so two large 32-bit numbers cannot overflow before the division.
    headTextCtrl->SetBlood(BarRate(std::int64_t{info.CurHP()} + pendingDamage, info.MaxHP()), isFriend);
}

void SmartActor::RefreshBlueBar() {
    if (!headTextCtrl || !actorInfo()) return;
    headTextCtrl->SetBlueBar(BarRate(actorInfo()->CurMP(), actorInfo()->MaxMP()));
}

void SmartActor::PlayDefEffect(AbilityResultInfo& info) {
    if (!fxCtrl) return;
    engine::Quaternion rotation = engine::Quaternion::identity;
    if (const engine::Ref<SmartActor> attacker = info.UserActor()) {
        const engine::Vector3 along = GetTransform().Position() - attacker->GetTransform().Position();
        // Attacker and target on the same spot give no direction to look along, so the effect
        // keeps the identity rotation.
        if (along != engine::Vector3::zero) rotation = engine::Quaternion::LookRotation(along);
    }
    fxCtrl->DoDefEffectFixedPosition(info.curDefEffect(), info.curDefTime(), engine::Vector3::one, rotation);
}

void SmartActor::OnPropertyUpdate(ActorPropertyTag tag, std::int32_t, bool fromAbility) {
    if (isDead() && headTextCtrl) headTextCtrl->HideBlood(true);
    // Changes marked as coming from an ability stop here; BeHit refreshes both bars itself. For
    // other changes the bars follow the new limits only while the actor has the main player's
    // focus.
    if (fromAbility || IsActor() || !MainPlayerFocus()) return;
    if (tag == ActorPropertyTag::MPLIMIT) RefreshBlueBar();
    if (tag == ActorPropertyTag::HPLIMIT) RefreshBloodBar();
}

void SmartActor::OnBaseUpdate(ActorBaseTag tag, std::int32_t, bool) {
    if (isDead() && headTextCtrl) headTextCtrl->HideBlood(true);
    // Unlike OnPropertyUpdate, this handler asks neither for the focus nor for the origin of the
    // change.
    if (tag == ActorBaseTag::CurMP) RefreshBlueBar();
    if (tag == ActorBaseTag::CurHP && !isDead()) RefreshBloodBar();
}

// Buffs.

void SmartActor::OnBuffUpdate(std::int32_t buffID, bool add) {
    ActorInfo* info = actorInfo();
    if (IsActor() || !info || !fxCtrl) return;
    // Held: a reaction may replace or drop it.
    const std::shared_ptr<BuffInfo> buff = info->GetBuffInfo(buffID);
    // A removal needs the buff as much as an addition does: its value and sort tell what to undo.
    // The event must therefore come while the buff can still be found in the data model.
    if (!buff) return;

    if (add && GameCenter::curMainPlayer && GameCenter::soundMng) {
        const float volume = SoundMng::GetSceneSoundValue(&GetTransform(), &GameCenter::curMainPlayer->GetTransform());
        GameCenter::soundMng->PlaySound(buff->AddSound(), volume, false, true);
    }

    // A percentage is in ten-thousandths of the base speed, not of the current one, so stacked
    // buffs add up: with base 5, two buffs of 2000 give 6, then 7. Removal subtracts the same
    // amount, and the speed is kept at 1 or more.
    if (buff->Data1() == ActorPropertyTag::MOVESPD) {
        const float sign = add ? 1.0f : -1.0f;
        const float value = static_cast<float>(buff->Value());
        if (buff->Sort() == BuffType::ATTRIBUTE) {
            CurRealSpeed(std::max(1.0f, CurRealSpeed() + sign * value));
        } else if (buff->Sort() == BuffType::ATTRIBUTEPER) {
            CurRealSpeed(std::max(1.0f, CurRealSpeed() + sign * curMoveSpeed * value / 10000));
        }
    }

    switch (buff->ContrlType()) {
        case BuffControlSortType::FREEZE:
        case BuffControlSortType::BANISH:
            if (!add) {
                // Another buff may hold the actor as well, so the end of this one does not unlock
                // directly but asks CheckUnlockMove.
                CheckUnlockMove(buffID);
            } else if (moveFSM) {
                moveFSM->StopMovingTo();
                moveFSM->LockMoving();
            }
            break;
        case BuffControlSortType::FEAR:
            // Fear sets no lock, so its end has nothing to undo in this switch.
            if (add) {
                CancelAbility();
                if (moveFSM) moveFSM->StopMovingTo();
            }
            break;
        case BuffControlSortType::SLEEP:
            if (!add) {
                CheckUnlockMove(buffID);
            } else {
                // Must precede LockMoving: once movement is locked the actor counts as rigid and
                // CancelAbility would return without stopping the cast.
                CancelAbility();
                if (moveFSM) moveFSM->LockMoving();
            }
            break;
        case BuffControlSortType::SILENT:
            Silent(add, *buff);
            break;
        case BuffControlSortType::STUN:
            if (!add) {
                CheckUnlockMove(buffID);
            } else {
                // Interrupts the cast even while the actor is rigid.
                if (moveFSM) moveFSM->CancelAbility(true);
                if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->StopCast();
                curTryUseAbility.reset();
                if (moveFSM) moveFSM->LockMoving();
            }
            break;
        default:
            break;
    }
    Durative(add, *buff);
}

void SmartActor::Silent(bool silent, BuffInfo& info) {
    if (!actorInfo()) return;
    if (actorInfo()->BuffList().Empty()) isSilent = false;
    if (silent) {
        CancelAbility();
        isSilent = true;
        return;
    }
    // The ending buff may still be stored, so it is left out of the search. Silence lasts as long
    // as one other silencing buff remains, and the search stops at the first.
    bool another = false;
    ForOtherBuffs(*actorInfo(), &info, [&](std::int32_t, BuffInfo& other) {
        another = other.ContrlType() == BuffControlSortType::SILENT;
        return !another;
    });
    isSilent = another;
}

void SmartActor::CheckUnlockMove(std::int32_t deleteBuffID) {
    if (!actorInfo()) return;
    bool locked = false;
    ForOtherBuffs(*actorInfo(), nullptr, [&](std::int32_t type, BuffInfo& other) {
        // The buff that is leaving may still be in the list, so its type does not count. If stun
        // 11 ends while sleep 12 is stored, the actor stays locked; if 11 was the only one, it is
        // freed.
        locked = type != deleteBuffID && LocksMovement(other.ContrlType());
        return !locked;
    });
    if (!locked && moveFSM) moveFSM->UnLockMoving();
}

void SmartActor::Durative(bool durative, BuffInfo& info) {
    if (!inited() || !actorInfo()) return;
    const bool chain = info.ExtraDisPlayType() == BuffDisplayType::CHAIN;
    if (fxCtrl) {
        if (durative) {
            fxCtrl->DoBuffEffect(info.EffectName(), animationRoot);
            if (chain) fxCtrl->CastLineEffect(this, info.User(), info.ExtraDisPlayEffectName(), 0);
        } else {
            fxCtrl->HideBuffEffect(info.EffectName());
            if (chain) fxCtrl->DeleteLineEffect();
        }
    }
    if (actorInfo()->BuffList().Empty()) {
        if (moveFSM) moveFSM->UnLockMoving();
        return;
    }
    // A buff that arrives enters the comparison with its own clip and level. One that leaves
    // starts it at level 0 with no clip, so only the remaining buffs compete.
    std::string name = durative ? info.AnimName() : std::string();
    int level = durative ? info.AnimLevel() : 0;
    bool found = false;
    ForOtherBuffs(*actorInfo(), &info, [&](std::int32_t, BuffInfo& other) {
        const std::string otherName = other.AnimName();
        // Strictly greater, so on a tie the arriving buff, or else the one met first, keeps its
        // clip. A new level 2 loses to a stored level 3. Buffs without a clip name cannot win.
        if (other.AnimLevel() > level && !otherName.empty()) {
            name = otherName;
            level = other.AnimLevel();
            found = true;
        }
        return true;
    });
    SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim) return;
    // The lasting animation stops only when a buff leaves and no other offers a clip. An arriving
    // buff without a clip, with none found elsewhere, leaves the current animation alone.
    if (!found && !durative) {
        anim->StopDurative();
    } else if (!name.empty()) {
        anim->Durative(name, kLastingForever, engine::WrapMode::Loop);
    }
}

void SmartActor::OnCleanBuff() {
    CurRealSpeed(curMoveSpeed);
    HideModel(false);
}

void SmartActor::HideModel(bool hide) {
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) {
        if (hide) {
            renderer->Show(false, true);
        } else {
            renderer->Show(true, false);
        }
    }
}

engine::Ref<SmartActor> SmartActor::GetTauntUser() const {
    if (!actorInfo()) return nullptr;
    for (const std::int32_t type : actorInfo()->BuffList().Keys()) {
        const std::shared_ptr<BuffInfo> buff = actorInfo()->GetBuffInfo(type);
        // The first taunt decides even if its user is null; later taunts are not tried.
        if (buff && buff->ContrlType() == BuffControlSortType::TAUNT) return buff->User();
    }
    return nullptr;
}

// Fight state, death and revival.

void SmartActor::SetInCombat(bool combat) {
    if (isDead()) return;
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->SetInCombat(combat);
    if (SmartActorRendererCtrl* renderer = GetSmartRendererCtrl()) renderer->SetInCombat(combat);
}

void SmartActor::Dead(bool) {
    // Runs before the test for death, so hits that reach an actor already dead are discarded too.
    if (actorInfo()) actorInfo()->CleanUnFinishedAbilityResult();
    if (isDead()) return;
    MainPlayerFocus(false);
    if (moveFSM) {
        if (GameCenter::curMainPlayer == this) engine::Log::Message(Name() + " Dead  LockMoving");
        moveFSM->LockMoving();
    }
    ForceCancelAbility();
    ActiveBoxCollider(false, ColliderRadius());
    SetIsDead(true);
    if (headTextCtrl) headTextCtrl->SetFlagsActive(false);
    if (fxCtrl) fxCtrl->DoShadowEffect(false);
}

void SmartActor::ReLive() {
    if (!isDead()) return;
    // Must come first: ForceCancelAbility restarts the animation through TickAnimation, which
    // reads this flag and would otherwise choose the death state again.
    if (actorInfo()) actorInfo()->IsAlive(true);
    ForceCancelAbility();
    CurRealSpeed(curMoveSpeed);
    ActiveBoxCollider(true, ColliderRadius());
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) anim->Idle();
    SetIsDead(false);
    if (headTextCtrl) headTextCtrl->SetFlagsActive(true);
    if (fxCtrl) fxCtrl->DoShadowEffect(true);
    if (moveFSM) moveFSM->UnLockMoving();
    MainPlayerFocus(false);
    if (headTextCtrl) {
        headTextCtrl->HideBlood(true);
        RefreshBloodBar();
        RefreshBlueBar();
    }
}

void SmartActor::OnAliveStateUpdate(bool alive) {
    if (isDummy()) return;
    if (alive) {
        ReLive();
    } else {
        // The event only switches the collider off. The visible death comes through BeHit, when a
        // hit is shown with the HP at 0 or less, so the actor does not fall before the blow.
        ActiveBoxCollider(false, 2.5f);
    }
}

void SmartActor::TickAnimation() {
    SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim) return;
    anim->StopAnim();
    anim->ReStart();
    // The data model decides here, not isDead(). An actor without data takes the death branch, and
    // a living one without a move machine is restarted but given neither move nor idle.
    if (actorInfo() && actorInfo()->IsAlive()) {
        if (!moveFSM) return;
        if (moveFSM->isMoving()) {
            anim->Move();
        } else {
            anim->Idle();
        }
    } else {
        anim->Dead(false);
    }
}

// Presentation.

void SmartActor::Show(bool show) {
    // Tested before the base call, which may change IsShowing. Only the step from hidden to shown
    // restarts the animation; showing a visible actor again does not disturb it.
    if (!IsShowing() && GetSmartAnimFSM() && show) TickAnimation();
    Actor::Show(show);
}

void SmartActor::OnUpdateHide(bool hide) {
    Actor::OnUpdateHide(hide);
    if (!hide) TickAnimation();
}

void SmartActor::MoveStart() {
    if (!animFSM) return;
    // The playback speed is set even if the actor already moves, so a speed change takes effect at
    // once. Move is skipped in that case, so the state is not entered again.
    animFSM->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
    const SmartActorAnimFSM* anim = GetSmartAnimFSM();
    if (!anim || !anim->IsMoving()) animFSM->Move();
}

void SmartActor::LerpToPos(engine::Vector3 pos, float time, const std::string& animName) {
    engine::Log::Message("_pos{}  {} {}", pos.x, pos.y, pos.z);
    if (moveFSM) {
        // A walk in progress ends first, so that it does not compete with the glide for the
        // position.
        moveFSM->StopMovingTo();
        moveFSM->LerpToDest(pos, time, false);
    }
    if (SmartActorAnimFSM* anim = GetSmartAnimFSM(); anim && time > 0 && !animName.empty()) {
        anim->Durative(animName, time, engine::WrapMode::Once);
    }
}

// The frame.

void SmartActor::OnUpdate() {
    FrameStep();
}

void SmartActor::FrameStep() {
    PositionNotifyCam();
    if (!IsActor()) PlayUnfinishedResults();
}

void SmartActor::PlayUnfinishedResults() {
    ActorInfo* info = actorInfo();
    if (!info) return;
    // Held for the whole pass: a killing hit empties the list from inside Show, which then ends the pass.
    const std::shared_ptr<ActorInfo> holder = ActorInfoPtr();
    std::shared_ptr<AbilityResultInfo> finished;
    // The size is read anew on each round because Show can empty the list through BeHit and Dead;
    // an iterator would be invalid then.
    for (std::size_t i = 0; i < info->unFinishedAbilityResultList.size(); ++i) {
        const std::shared_ptr<AbilityResultInfo> result = info->unFinishedAbilityResultList[i];
        // Once the data model is no longer alive, results are shown without waiting for their
        // time, so the killing step is not held back.
        if (result->NeedShow() || !info->IsAlive()) {
            // Lets BeHit recognise the result it is given and share its ownership without
            // searching the list.
            showingResult = result;
            result->Show(this);
            showingResult.reset();
        } else if (result->HasFinished() && result->HasMoveFinished()) {
            // A later finished result replaces an earlier one: if A and B are both finished, B
            // leaves in this pass and A in a following one.
            finished = result;
        }
    }
    if (!finished) return;
    auto& list = info->unFinishedAbilityResultList;
    // Searched again rather than erased by index, since a hit shown during the loop may have
    // changed the list.
    const auto found = std::find(list.begin(), list.end(), finished);
    if (found != list.end()) list.erase(found);
}

void SmartActor::OnDestroy() {
    // Done before the base clean-up, while the data model can still be reached; without it
    // UnRegist returns early and the handlers stay subscribed.
    UnRegist();
    Actor::OnDestroy();
}
