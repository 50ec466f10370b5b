/*
 * Sends skill requests and applies the server's answers about casts, buffs and cooldowns to actors
 * and their data models. C2S_UseAbility files a request under its sequence number in
 * waitServerConfirmAbilityDic; S2C_AbilityResult or a closed try reported through OnTringEnd takes
 * it out again. A result updates the data models first and then picks the instance that applies
 * it: the waiting one, the caster's current try or a new one. Init and UnRegist add and remove the
 * same message handlers and must stay in step. The rest steps through a player's artifact effects
 * and keeps the mercenaries' skill list, whose effect names decide what is loaded ahead.
 */
#include "behaviour/ability/ability_mng.h"

#include <algorithm>

#include "assets/asset_mng.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/buff_info.h"
#include "behaviour/query/game_stage_utility.h"
#include "config/config_mng.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "foundation/dispatch/behaviour_dispatcher.h"
#include "game/game_center.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "net/msg_hander.h"
#include "net/net_msg_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "protocol/messages/pt_clear_skill_cd_c00a.h"
#include "protocol/messages/pt_scene_chg_buff_c008.h"
#include "protocol/messages/pt_scene_remove_buff_c009.h"
#include "protocol/messages/pt_scene_skill_c005.h"
#include "protocol/messages/pt_scene_skill_effect_c006.h"
#include "world/data/actor_info.h"
#include "world/mercenary/entourage_base.h"
#include "world/mercenary/entourage_info.h"
#include "world/mercenary/entourage_mng.h"
#include "world/mercenary/main_entourage.h"
#include "world/monster/monster.h"
#include "world/monster/monster_info.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"
#include "world/player/other_player.h"
#include "world/player/other_player_info.h"
#include "world/smart_actor.h"

namespace {

/// The skill that no announced cast of another object turns into an instance.
constexpr std::uint32_t kNoInstanceSkill = 899998;

/// The main player's data model when it has the server id.
std::shared_ptr<ActorInfo> MainPlayerInfoWithId(std::uint64_t id) {
    if (!GameCenter::mainPlayerMng) return nullptr;
    const std::shared_ptr<MainPlayerInfo>& info = GameCenter::mainPlayerMng->MainPlayerInfo();
    return info && info->ServerInstanceID() == id ? info : nullptr;
}

bool IsMainPlayerId(std::uint64_t id) {
    return MainPlayerInfoWithId(id) != nullptr;
}

GameStage* Stage() {
    return GameCenter::curGameStage.Get();
}

/// The fighting mercenaries' data models; null without the manager.
const EntourageMng::InfoMap* FightingMercenaries() {
    return GameCenter::entourageMng ? &GameCenter::entourageMng->CurUsingEntourageInfoDic() : nullptr;
}

/// Whether a fighting mercenary has the server id.
bool IsFightingMercenaryId(std::uint64_t id) {
    const EntourageMng::InfoMap* fighting = FightingMercenaries();
    if (!fighting) return false;
    return std::any_of(fighting->begin(), fighting->end(),
                       [id](const auto& entry) { return entry.second->ServerInstanceID() == id; });
}

/// A mercenary's data model for a skill result or a buff: see AbilityMng::Lookup.
std::shared_ptr<ActorInfo> FindMercenaryInfo(std::uint64_t id, AbilityMng::Lookup lookup) {
    const SceneMng* scene = GameCenter::sceneMng.get();
    // The fallback for both kinds of lookup: the record that the scene keeps under the server id.
    const auto sceneRecord = [scene, id]() -> std::shared_ptr<ActorInfo> {
        return scene ? scene->GetEntourageInfo(id) : nullptr;
    };
    const EntourageMng::InfoMap* fighting = FightingMercenaries();
    if (lookup == AbilityMng::Lookup::Buff) {
        if (!fighting || fighting->Empty()) return sceneRecord();
        std::shared_ptr<ActorInfo> last;
        // The walk does not stop at a match, so if several entries share the id, the last one is
        // returned.
        for (const auto& [key, info] : *fighting) {
            if (info->ServerInstanceID() == id) last = info;
        }
        // Other players' mercenaries are never in the fighting table: they keep their scene records.
        return last ? last : sceneRecord();
    }
    // The table of mercenary actors turns the server id into a key, and the key then selects the
    // record in the fighting table. An actor without a fighting record ends the walk and falls
    // through to the scene's record.
    for (const auto& [key, entourage] : GameCenter::curMainEntourageDic) {
        const EntourageInfo* info = entourage ? entourage->actorInfo() : nullptr;
        if (!info || info->ServerInstanceID() != id) continue;
        if (fighting && fighting->Contains(key)) return fighting->Get(key);
        // The lookup modes Quiet and LogUnfought differ in this log line alone; the result is the
        // same.
        if (lookup == AbilityMng::Lookup::LogUnfought) {
            engine::Log::Error("{}    数据不存在！！！！  {}", fighting ? fighting->Count() : 0, key);
        }
        break;
    }
    return sceneRecord();
}

}  // namespace

std::shared_ptr<AbilityMng> AbilityMng::CreateNew() {
    if (const std::shared_ptr<AbilityMng>& current = GameCenter::abilityMng) {
        // The existing manager is reused, so pointers to it stay valid. Unregistering first keeps
        // the handlers from being registered twice. Requests that wait for the server are not
        // cleared and survive the restart.
        current->UnRegist();
        current->Init();
        return current;
    }
    auto mng = std::make_shared<AbilityMng>();
    mng->Init();
    // A new manager is not stored in GameCenter::abilityMng here; that is left to the caller.
    return mng;
}

void AbilityMng::Init() {
    MsgHander::Regist(this, &AbilityMng::S2C_AbilityResult);
    MsgHander::Regist(this, &AbilityMng::S2C_BuffUpdate);
    MsgHander::Regist(this, &AbilityMng::S2C_BuffDelete);
    MsgHander::Regist(this, &AbilityMng::S2C_CleanSkillCD);
}

void AbilityMng::UnRegist() {
    entourageDefaultAbilityList.clear();
    MsgHander::UnRegist(this, &AbilityMng::S2C_AbilityResult);
    MsgHander::UnRegist(this, &AbilityMng::S2C_BuffUpdate);
    MsgHander::UnRegist(this, &AbilityMng::S2C_BuffDelete);
    MsgHander::UnRegist(this, &AbilityMng::S2C_CleanSkillCD);
    // The callback is bound to this object, so it must not stay with the dispatcher once the
    // manager is unregistered.
    if (artifactRegistered) {
        if (const auto dispatcher = BehaviourDispatcher::Instance()) {
            dispatcher->RemoveUpdateCallback(engine::Action(this, &AbilityMng::PlayArtifactUseEffect));
        }
        artifactRegistered = false;
    }
}

void AbilityMng::C2S_UseAbility(const std::shared_ptr<AbilityInstance>& instance) {
    if (!instance) return;
    pt_scene_skill_c005 message;
    // An id of 0 stands for no caster here, and for no target below.
    message.oid = instance->user ? instance->user->id() : 0;
    message.skill = static_cast<std::uint32_t>(instance->abilityID);
    // Always 1, whatever the instance's level: the server takes the level from the player's data.
    message.lev = 1;
    message.target_id = instance->target ? instance->target->id() : 0;
    // Returns before anything has changed: no sequence number is drawn, no try is opened and
    // nothing is filed.
    if (!instance->target && instance->NeedTarget()) return;

    // Without a target actor this is the instance's stored target point, which lets a skill be
    // aimed at a place.
    const engine::Vector3 targetPos = instance->TargetPostion();
    message.target_x = targetPos.x;
    message.target_y = targetPos.y;
    message.target_z = targetPos.z;
    const engine::Vector3 userPos = instance->UserPostion();
    message.x = userPos.x;
    message.y = userPos.y;
    message.z = userPos.z;
    message.dir = static_cast<float>(instance->DirY());
    message.seq = NetMsgMng::CreateNewUnLockSerializeID();

    // Opens the try: IsTringEnd measures its time limit from this moment.
    instance->lastTryTime = engine::Time::Now();
    NetMsgMng::SendMsg(message);
    // The instance and the table must hold the same number. When a try sent as 7 times out,
    // IsTringEnd passes 7 to the listener added here, which finds the entry under 7 and removes
    // it.
    instance->serializeID = message.seq;
    instance->OnTringEnd.Add(this, &AbilityMng::OnAbilityInstanceTringEnd);
    waitServerConfirmAbilityDic[message.seq] = instance;

    const EntourageMng::InfoMap* fighting = FightingMercenaries();
    // Raised last, so listeners see a request that has been sent and filed. It is limited to
    // casters found in the fighting table.
    if (OnEntourageC2SAbility == nullptr || !fighting || fighting->Empty()) return;
    const std::uint64_t caster = instance->user ? instance->user->id() : 0;
    if (IsFightingMercenaryId(caster)) OnEntourageC2SAbility(instance);
}

void AbilityMng::S2C_AbilityResult(const std::shared_ptr<pt_scene_skill_effect_c006>& message) {
    if (!GameCenter::sceneMng || !GameCenter::sceneMng->EnterSucceed() || !message) return;
    // Must be set before any instance applies the message, because ApplyResults reads it to decide
    // whether projectiles are launched at once.
    IsPassiveSkill = message->cast_type == 1;

    if (message->error_code != 0) {
        engine::Log::Warning("提示 error_code  {}", message->error_code);
        const auto waiting = waitServerConfirmAbilityDic.find(message->seq);
        // A refusal that matches no waiting request is logged and otherwise ignored.
        if (waiting == waitServerConfirmAbilityDic.end()) return;
        // A copy of the pointer, so the instance outlives the erase below.
        const std::shared_ptr<AbilityInstance> instance = waiting->second;
        instance->AbilityResult(message);
        engine::Log::Warning("引发上面提示的技能 error_skill  {}", instance->abilityID);
        // A refused cast would otherwise wait for ever: its sequence number is gone from the instance.
        instance->OnTringEnd.Remove(this, &AbilityMng::OnAbilityInstanceTringEnd);
        waitServerConfirmAbilityDic.erase(message->seq);
        return;
    }

    // May stay null when the caster is not on the stage. The targets' data models are updated all
    // the same; the steps that need the actor test for it.
    engine::Ref<SmartActor> caster;
    switch (static_cast<ObjectType>(message->obj_sort)) {
        case ObjectType::Player:
            caster = IsMainPlayerId(message->oid)
                         ? GameCenter::curMainPlayer
                         : engine::Ref<SmartActor>(GameStageUtility::GetOtherPlayer(Stage(), message->oid));
            if (caster) StartArtifactUseEffect(caster, static_cast<int>(message->skill));
            break;
        case ObjectType::MOB:
            caster = GameStageUtility::GetMOB(Stage(), message->oid);
            // Looked up apart from the actor, so the MP is updated even when no actor is found on
            // the stage.
            if (const auto info = FindActorInfo(message->obj_sort, message->oid, Lookup::Quiet)) {
                info->UseSkillUpateCurMp(ActorBaseTag::CurMP, message->cur_mp);
            }
            break;
        case ObjectType::Entourage:
            caster = GameStageUtility::GetEntourage(Stage(), message->oid);
            if (const auto info = FindActorInfo(message->obj_sort, message->oid, Lookup::Quiet)) {
                info->UseSkillUpateCurMp(ActorBaseTag::CurMP, message->cur_mp);
            }
            break;
        default:
            break;
    }

    // The effect list is copied: a record's update may let go of the message's list.
    const std::vector<qz::net::NetBase::skill_effect> effects = message->effect_list;
    for (const auto& effect : effects) {
        const auto info = FindActorInfo(effect.target_sort, effect.target_id, Lookup::LogUnfought);
        if (!info) continue;
        // This runs before an instance is chosen, so the records change even if none is found. An
        // instance that applies the message hands the same effects on once more through
        // BeInfluencedByOther.
        info->Update(effect);
        // Checked after Update, so the blow that kills counts. The caster plays no part in the
        // test. The static cast relies on FindActorInfo returning the scene's monster record for
        // this sort.
        if (static_cast<ObjectType>(effect.target_sort) == ObjectType::MOB && !info->IsAlive() &&
            !(OnMonsterDeadFromMainPlayer == nullptr)) {
            OnMonsterDeadFromMainPlayer(static_cast<const MonsterInfo&>(*info).IsBoss());
        }
    }

    // Decides who owns the cast. The main player's casts and those of a fighting mercenary belong
    // to this client, except that a mercenary's cast is treated as another's while the table of
    // mercenary actors is empty.
    const bool othersCast = !IsMainPlayerId(message->oid) &&
                            (!IsFightingMercenaryId(message->oid) || GameCenter::curMainEntourageDic.Empty());
    std::shared_ptr<AbilityInstance> instance;
    if (othersCast) {
        if (caster) {
            const std::shared_ptr<AbilityInstance>& tried = caster->curTryUseAbility;
            // The caster may already be playing this very cast. If skill and level match and the
            // try is still unconfirmed, the result goes into that instance; otherwise the cast
            // would start a second time through UseAbility.
            if (tried && tried->abilityID == static_cast<int>(message->skill) &&
                tried->level == static_cast<int>(message->lev) && tried->needPrepare && !tried->hasServerConfirm) {
                instance = tried;
                instance->AbilityResult(message);
            } else if (message->skill != kNoInstanceSkill) {
                instance = AbilityInstance::FromResult(message, caster);
                // FromResult has already applied the results by now; this call hands the new
                // instance to the caster.
                caster->UseAbility(instance);
            }
        }
    } else {
        const auto waiting = waitServerConfirmAbilityDic.find(message->seq);
        if (waiting != waitServerConfirmAbilityDic.end()) {
            instance = waiting->second;
            // Taken out of the table and unhooked before the result is applied, so a reset set off
            // by AbilityResult cannot come back to the manager for this request.
            waitServerConfirmAbilityDic.erase(waiting);
            instance->OnTringEnd.Remove(this, &AbilityMng::OnAbilityInstanceTringEnd);
            instance->AbilityResult(message);
        } else if (message->seq != 0) {
            // A numbered answer whose request is gone, for instance because it timed out, gets no
            // instance. Its effects have already reached the data models above.
            engine::Log::Error("找不到等待技能 {}", message->seq);
        } else if (caster) {
            // Sequence number 0 means that the result answers no request. It gets an instance that
            // applies the results, but the caster is not told to use it.
            instance = AbilityInstance::FromResult(message, caster);
        }
    }

    if (instance && caster && instance->CurClientShowType() == ClientShowType::Lightingskill) {
        if (FXCtrl* effects = caster->fxCtrl.Get()) effects->CastLightingShake(instance);
    }
}

void AbilityMng::S2C_BuffUpdate(const std::shared_ptr<pt_scene_chg_buff_c008>& message) {
    if (!message) return;
    const auto buff = std::make_shared<BuffInfo>(message);
    const auto info = FindActorInfo(message->obj_sort, message->oid, Lookup::Buff);
    // A buff whose owner has no data model here is dropped; it is not kept for later.
    if (info) info->Update(buff, buff->BuffTypeID(), message->oid, message->property_list);
}

void AbilityMng::S2C_BuffDelete(const std::shared_ptr<pt_scene_remove_buff_c009>& message) {
    if (!message) return;
    const auto info = FindActorInfo(message->obj_sort, message->oid, Lookup::Buff);
    // Removal takes the same path as an update, with a null buff, so the type from the message is
    // what tells which buff is meant.
    if (info)
        info->Update(nullptr, static_cast<std::int32_t>(message->buff_type), message->oid, message->property_list);
}

void AbilityMng::S2C_CleanSkillCD(const pt_clear_skill_cd_c00a& message) {
    // Other object sorts are ignored: the list reset below holds mercenary skills alone.
    if (static_cast<ObjectType>(message.sort) != ObjectType::Entourage) return;
    // Walks a copy, because ResetResult raises OnTringEnd and a listener might change the list.
    for (const auto& instance : std::vector(entourageDefaultAbilityList)) {
        instance->ResetResult(nullptr);
        // ResetResult keeps the confirmation time, so without this line the cooldown would go on.
        instance->lastComfirmTime = 0;
    }
    if (!(OnClearHeroSkillCD == nullptr)) OnClearHeroSkillCD();
}

void AbilityMng::OnAbilityInstanceTringEnd(std::uint32_t serializeID) {
    const auto waiting = waitServerConfirmAbilityDic.find(serializeID);
    if (waiting == waitServerConfirmAbilityDic.end()) return;
    // Keeps the instance alive while its table entry and its listener are removed. If the answer
    // to one of this client's own casts still arrives, S2C_AbilityResult finds no entry and only
    // logs it.
    const std::shared_ptr<AbilityInstance> instance = waiting->second;
    instance->OnTringEnd.Remove(this, &AbilityMng::OnAbilityInstanceTringEnd);
    instance->serializeID = 0;
    waitServerConfirmAbilityDic.erase(serializeID);
}

void AbilityMng::StartArtifactUseEffect(const engine::Ref<SmartActor>& player, int skill) {
    // The player must not be null, since its fxCtrl is read below; the caller checks that. A
    // player's new cast replaces a sequence that is still running, whoever it belonged to.
    artifactUser = player;
    ar = ConfigMng::Instance().GetSkillPerformanceRef(skill);
    // A new sequence starts from its first effect; the step is registered once, however often sequences start.
    curEffectIndex = 0;
    playTimeCount = 0;
    isPlay = false;
    // If the step is already registered, it simply goes on with the new row. Without a row it
    // stays registered but returns at its first check.
    if (!ar || !player->fxCtrl || artifactRegistered) return;
    if (const auto dispatcher = BehaviourDispatcher::Instance()) {
        dispatcher->AddUpdateCallback(engine::Action(this, &AbilityMng::PlayArtifactUseEffect));
        artifactRegistered = true;
    }
}

void AbilityMng::StopArtifactUseEffect() {
    artifactUser = nullptr;
    ar = nullptr;
    curEffectIndex = 0;
    playTimeCount = 0;
    isPlay = false;
    if (!artifactRegistered) return;
    // The flag and the callback change together. A flag left set would make StartArtifactUseEffect
    // skip the registration, and the next sequence would not play.
    artifactRegistered = false;
    if (const auto dispatcher = BehaviourDispatcher::Instance()) {
        dispatcher->RemoveUpdateCallback(engine::Action(this, &AbilityMng::PlayArtifactUseEffect));
    }
}

void AbilityMng::PlayArtifactUseEffect() {
    // With no sequence set, the step does nothing; this also covers a start whose skill has no
    // performance row.
    if (!artifactUser || !ar) return;
    const auto timeAt = [this](int i) {
        // A time that the list lacks counts as 0.
        return i >= 0 && i < static_cast<int>(ar->processTimeList.size())
                   ? ar->processTimeList[static_cast<std::size_t>(i)]
                   : 0.f;
    };
    const int count = static_cast<int>(ar->processEffectList.size());
    // Calls alternate between starting an effect and waiting. The index moves on at the start, so
    // the wait before effect i lasts time i. With effects A and B and times 0.5 and 1, A is
    // started with 0.5, B follows in the call after 1 second has been counted, and it is started
    // with 1.
    if (isPlay) {
        playTimeCount += engine::Time::Delta();
        if (playTimeCount >= timeAt(curEffectIndex)) isPlay = false;
    } else {
        isPlay = true;
        if (curEffectIndex < count) {
            if (FXCtrl* effects = artifactUser->fxCtrl.Get()) {
                const std::size_t i = static_cast<std::size_t>(curEffectIndex);
                effects->DoAttackEffect(ar->processEffectList[i], timeAt(curEffectIndex), 1, {1, 1, 1},
                                        engine::Ref<engine::Transform>(&artifactUser->GetTransform()), true);
            }
            ++curEffectIndex;
            playTimeCount = 0;
        }
    }
    // Starting the last effect ends the sequence in the same call. An empty effect list ends it at
    // the first call, since 0 >= 0. The stop clears ar and artifactUser, so nothing may use them
    // after this.
    if (curEffectIndex >= count) StopArtifactUseEffect();
}

void AbilityMng::SetMainEntourage(const engine::Ref<EntourageBase>& entourage,
                                  const std::shared_ptr<EntourageInfo>& info) {
    if (!entourage) return;
    if (info) {
        for (const std::int32_t skill : info->SkillIdList()) {
            // Instances are added to those already listed, so several mercenaries can share the
            // list, and a second call for the same one lists its skills twice.
            // ClearAllHeroSkillList empties it.
            entourageDefaultAbilityList.push_back(
                std::make_shared<AbilityInstance>(skill, engine::Ref<SmartActor>(entourage.Get()), nullptr, 1));
        }
    }
    // Runs even without info, which brings the effect table into line with the list as it stands.
    RefreshMainEntourageAbilityEffectList();
}

void AbilityMng::RefreshMainEntourageAbilityEffectList() {
    const std::set<std::string> names = GetDefaultAbilityEffectNames();
    auto& table = GameStageUtility::mainPlayerEnableSkillResState;
    for (const std::string& name : names) {
        // A name already in the table keeps its state, so a loaded effect is not requested again.
        // With a loaded and b not in the table, and a and c needed, c is added, b is removed and
        // only c is requested.
        if (!table.Contains(name)) table.Set(name, false);
    }
    for (const std::string& key : table.Keys()) {
        if (!names.contains(key)) table.Remove(key);
    }
    for (const std::string& key : table.Keys()) {
        // True means loaded. A name still at false is requested again at each refresh, whether it
        // is on its way or has failed.
        if (table.Get(key)) continue;
        AssetMng::GetEffectAssetObject(
            key,
            [key](const engine::Ref<engine::SceneObject>& loaded) {
                // The load may finish after a later refresh has dropped the name. The table is
                // therefore consulted again, and a dropped name is not put back.
                auto& state = GameStageUtility::mainPlayerEnableSkillResState;
                if (loaded && state.Contains(key)) state.Set(key, true);
            },
            true);
    }
}

std::set<std::string> AbilityMng::GetDefaultAbilityEffectNames() const {
    std::set<std::string> names;
    // The set merges names that several skills share. The first call for an instance also fills
    // its own list of names.
    for (const auto& instance : entourageDefaultAbilityList) {
        for (const std::string& name : instance->AllNeedEffectNames()) {
            if (!name.empty()) names.insert(name);
        }
    }
    return names;
}

void AbilityMng::UnLockRef() {
    // Lets go of the targets and moves each instance on to its next try. Unlike S2C_CleanSkillCD,
    // it leaves the cooldowns running. The copy guards the walk against listeners that change the
    // list.
    for (const auto& instance : std::vector(entourageDefaultAbilityList)) instance->ResetResult(nullptr);
}

void AbilityMng::ClearAllHeroSkillList() {
    // The effect table keeps its entries until the next RefreshMainEntourageAbilityEffectList.
    entourageDefaultAbilityList.clear();
}

std::shared_ptr<ActorInfo> AbilityMng::FindActorInfo(std::uint32_t sort, std::uint64_t id, Lookup lookup) {
    const SceneMng* scene = GameCenter::sceneMng.get();
    switch (static_cast<ObjectType>(sort)) {
        case ObjectType::Player:
            // The main player's record is held by its own manager, so it is tried before the
            // scene's records of other players.
            if (auto main = MainPlayerInfoWithId(id)) return main;
            return scene ? scene->GetOPCInfo(id) : nullptr;
        case ObjectType::MOB:
            return scene ? scene->GetMobInfo(id) : nullptr;
        case ObjectType::Entourage:
            // The lookup mode matters for mercenaries alone; the other sorts ignore it.
            return FindMercenaryInfo(id, lookup);
        default:
            // An unknown sort gives null, as does a missing record, so callers must test the
            // result before using it.
            return nullptr;
    }
}
