#include "world/monster/monster.h"

#include <algorithm>

#include "assets/ex_resources.h"
#include "behaviour/ability/ability_instance.h"
#include "behaviour/ability/ability_result_info.h"
#include "behaviour/anim/mob_anim_fsm.h"
#include "behaviour/head/head_text_ctrl.h"
#include "behaviour/move/actor_move_fsm.h"
#include "config/config_mng.h"
#include "config/rows/general_rows.h"
#include "config/rows/monster_rows.h"
#include "config/rows/player_rows.h"
#include "config/rows/scene_rows.h"
#include "config/rows/skill_rows.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/preferences.h"
#include "engine/render/material.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "game/modes/main_stage_mng.h"
#include "game/modes/main_un_limit_mng.h"
#include "game/scene/scene_mng.h"
#include "game/stage/game_stage.h"
#include "platform/system_setting_mng.h"
#include "presentation/effects/fx_ctrl.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "world/monster/character_quality.h"
#include "world/monster/monster_info.h"
#include "world/player/main_player_info.h"
#include "world/player/main_player_mng.h"

namespace {

/// A skill that monsters use without a word.
constexpr int kSilentSkill = 899998;
/// The parameter row of the skill talk's time.
constexpr int kTalkTimeParameter = 82;
/// A server scale above this counts as this.
constexpr float kMaxServerScale = 3;

/// The drop effect of an activity copy, by the scene manager's activity type.
std::string GoldEffectName(int activeType) {
    // An unlisted type gives an empty name, which Dead still passes on to DoGoldEffect.
    switch (activeType) {
        case 1:
            return "gold";
        case 2:
            return "rune";
        case 3:
            return "exe";
        default:
            return {};
    }
}

SceneType CurrentSceneType() {
    const engine::Ref<GameStage> stage = GameCenter::curGameStage;
    // No stage reads as NONE, so Dead and OnDeadEnd then take none of their scene branches.
    return stage ? stage->GetSceneType() : SceneType::NONE;
}

}  // namespace

// Creation

engine::Ref<Monster> Monster::CreateDummy(const std::shared_ptr<MonsterInfo>& info) {
    // The record must not be null: it is read here without a test.
    const std::string name = "Dummy Monster[" + std::to_string(info->ServerInstanceID()) + "]";
    const engine::Ref<Monster> monster =
        CreatePlaceholder<Monster>(name, "Monster", "Monster", info, info->StaticSpeed());
    // Together with waitCreatTime this opens the birth window that TickAnimation checks.
    monster->creatTime = engine::Time::Now();
    monster->waitCreatTime = info->BornTime();
    monster->PlacePlaceholder(0);
    return monster;
}

MonsterInfo* Monster::actorInfo() const {
    // Null when the base holds no record or one of another kind, so callers test the result.
    return dynamic_cast<MonsterInfo*>(SmartActor::actorInfo());
}

MobAnimFSM* Monster::GetMobAnimFSM() const {
    // Null while there is no animation machine, as on a placeholder, or when it is of another
    // class.
    return dynamic_cast<MobAnimFSM*>(animFSM.Get());
}

MobRendererCtrl* Monster::GetMobRendererCtrl() const {
    return dynamic_cast<MobRendererCtrl*>(rendererCtrl.Get());
}

void Monster::OnCreate() {
    // Only an unset type is filled in, and before the base runs; a type chosen earlier stays.
    if (typeID == ObjectType::Unknown) typeID = ObjectType::MOB;
    SmartActor::OnCreate();
}

void Monster::StartAsyncCreate(bool isSpawn) {
    if (!isDummy()) {
        engine::Log::Error("You can only start create Mob in dummy: {0}", id());
        return;
    }
    const engine::Ref<Monster> self(this);
    const MonsterInfo* info = actorInfo();
    auto handle = exResources::GetMob(info ? info->AssetName() : std::string(), [self, isSpawn](const auto& loaded) {
        if (self) self->OnModelLoaded(loaded, isSpawn);
    });
    // If the callback ran inside GetMob, OnModelLoaded has already stored the handle, and that one
    // is kept. Otherwise the handle is held from here until the load ends.
    if (!assetRef) assetRef = std::move(handle);
}

void Monster::OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle, bool isSpawn) {
    // Cleared before the early returns below, so a failed load does not stay marked as
    // downloading.
    isDownloading(false);
    assetRef = handle;
    const engine::Ref<engine::SceneObject> modelTemplate =
        handle ? handle->GetAsset<engine::SceneObject>() : engine::Ref<engine::SceneObject>();
    // The monster may have left the registry during the load; its model is then not attached.
    if (!modelTemplate || GameCenter::IsDummyDestroyed(static_cast<int>(ObjectType::MOB), id())) return;
    MonsterInfo* info = actorInfo();
    if (!info) return;

    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    // Sharing the main player's camp only changes the object's name here: id 7 becomes
    // "zhaohuanwu[7]" instead of "Monster[7]".
    const bool summoned = mainPlayer && mainPlayer->Camp() == info->Camp();
    const std::string idText = std::to_string(id());
    const engine::Ref<engine::SceneObject> instance =
        AttachModel(*modelTemplate, (summoned ? "zhaohuanwu[" : "Monster[") + idText + "]");
    // The cap applies to the server's buff scale alone. A model scale of 1.2, a buff scale of 5
    // and a scaleBuffValue of 1 give 1.2 * 3 * 1 = 3.6.
    const float scale = info->ModelScale() * std::min(info->ModelScaleBuff(), kMaxServerScale) * scaleBuffValue;
    instance->GetTransform().SetLocalScale(engine::Vector3::one * scale);
    // Added before Init, which looks up the renderer among the children and sets up animation only
    // when the machine is there.
    instance->AddComponent<MobAnimFSM>();
    instance->AddComponent<MobRendererCtrl>();
    instance->AddComponent<FXCtrl>();
    FinishModel(*instance);
    Init();

    if (MobRendererCtrl* renderer = GetMobRendererCtrl()) renderer->Show(false, false);
    // The monster may have died while its model was loading. This follows Init, so the widgets and
    // the animation machine are already set up.
    if (!info->IsAlive()) Dead(true);

    // Only an unhurt monster that stands still is born before the player's eyes.
    if (isSpawn && moveFSM && !moveFSM->isMoving() && info->MaxHP() == info->CurHP()) {
        const std::string bornEffect = info->BornEffect();
        if (fxCtrl && !bornEffect.empty()) fxCtrl->DoSpawnEffect(bornEffect);
        const std::string bornAnim = info->BornAnim();
        if (MobAnimFSM* anim = GetMobAnimFSM(); anim && !bornAnim.empty()) {
            anim->SetCreateAnimationName(bornAnim, nullptr, false);
        }
        if (info->IsBoss()) LoadBossGuangQuan();
    }
    // A server order to hide that came while the monster was a placeholder
    // applies now.
    OnHideUpdate();
}

void Monster::Init() {
    SmartActor::Init();
    MonsterInfo* info = actorInfo();
    if (MobAnimFSM* anim = GetMobAnimFSM()) anim->smartObjType = typeID;

    // Fetched from the children because the controller sits on the model instance; the steps below
    // all go through this pointer.
    rendererCtrl = Owner().GetComponentInChildren<MobRendererCtrl>();
    if (MobRendererCtrl* renderer = GetMobRendererCtrl()) {
        renderer->ResetOriginalLayer(engine::Layers::NameToLayer("Monster"));
        renderer->SetLayer(Owner().Layer());
        if (info && !info->CurShowDictionary().Empty()) renderer->Init(ActorInfoPtr(), fxCtrl);
        renderer->OnCombineSuceess.Add(this, &Monster::OnCombineSucess);
    }

    // Body sizes come from the record; without one they keep their earlier values.
    if (info) {
        height = info->Hight();
        nameHeight = info->NameHight();
        beAttackRadius = info->ColliderRadius();
    }
    MainPlayerFocus(true);

    headTextCtrl = Owner().GetOrAddComponent<HeadTextCtrl>();
    if (info && !info->IsActor()) {
        if (info->IsBoss()) headTextCtrl->SetObjIsBoss(true);
        headTextCtrl->SetBlood(1, IsFriend());
        headTextCtrl->SetBlueBar(BarRate(info->CurMP(), info->MaxMP()));
        // Without the profession's row, or without both of its entries, the mana
        // bar keeps no icon.
        const auto bar = ConfigMng::Instance().GetOccupationInitBlueBarRef(info->Profession());
        if (bar && bar->energy_bar.size() >= 2) headTextCtrl->SetBlueBarIcon(bar->energy_bar[0], bar->energy_bar[1]);
    }
    // From here on BeHit accepts hits. The stored buffs at the end of this method also rely on
    // this flag.
    inited(true);

    if (animFSM) {
        InitAnimation();
        // The placeholder may already have been sent on its way, so the first animation has to
        // match the movement machine.
        if (moveFSM && moveFSM->isMoving()) {
            animFSM->Move();
        } else {
            animFSM->Idle();
        }
    } else {
        engine::Log::Error("怪物{0}没有动画组件!", Owner().Name());
    }
    if (MobRendererCtrl* renderer = GetMobRendererCtrl()) renderer->Show(false, true);
    ActiveBoxCollider(true, ColliderRadius());
    if (stateMachine) stateMachine->Start();
    // The buffs that came while the monster was a placeholder show now that it is inited.
    ShowStoredBuffs();
}

void Monster::InitAnimation() {
    SmartActor::InitAnimation();
    MobAnimFSM* anim = GetMobAnimFSM();
    if (!anim) return;
    anim->SetMoveSpeed(MovePlaybackSpeed(CurRealSpeed()));
    // The same birth time that TickAnimation measures against creatTime.
    anim->CreateDuration(waitCreatTime);
    // Assigned, not added, so it replaces a handler set earlier.
    anim->OnDeadEnd = engine::Action(this, &Monster::OnDeadEnd);
    SetInCombat(true);
}

void Monster::Regist() {
    SmartActor::Regist();
    // UnRegist must find this same record to take the handler off again.
    if (MonsterInfo* info = actorInfo()) info->OnOwnerUpdate.Add(this, &Monster::OnOwnerUpdate);
}

void Monster::UnRegist() {
    SmartActor::UnRegist();
    if (MonsterInfo* info = actorInfo()) info->OnOwnerUpdate.Remove(this, &Monster::OnOwnerUpdate);
}

// Animation

int Monster::MonsterAnimCurEventType() const {
    const MobAnimFSM* anim = GetMobAnimFSM();
    // Without an animation machine the answer is Create, so a placeholder counts as still being
    // born.
    return static_cast<int>(anim ? anim->CurEventType() : ActorAnimFSM::EventType::Create);
}

// True while the monster is being born or plays a Movie event; by the fallback above, also while
// it has no animation machine.
bool Monster::MonsterAnimCurState() const {
    const int event = MonsterAnimCurEventType();
    return event == static_cast<int>(ActorAnimFSM::EventType::Create) ||
           event == static_cast<int>(ActorAnimFSM::EventType::Movie);
}

void Monster::TickAnimation() {
    SmartActor::TickAnimation();
    MobAnimFSM* anim = GetMobAnimFSM();
    const MonsterInfo* info = actorInfo();
    // Creating is repeated on each tick of the birth window. With creatTime 10 and a wait of 2
    // that means every tick before time 12, unless the monster dies first; a creatTime of 0 turns
    // it off.
    if (creatTime > 0 && anim && info && info->IsAlive() && engine::Time::Now() - creatTime < waitCreatTime) {
        anim->Creating();
    }
}

// Presentation

void Monster::OnCombineSucess() {
    // The quality is read from the preferences at this moment, so a setting changed during the
    // load is respected.
    OnUpdateRenderQuality(
        static_cast<RendererQuality>(engine::Preferences::GetInt(SystemSettingMng::RENDERER_QUALITY)));
    const MonsterInfo* info = actorInfo();
    const std::vector<MonsterEffect>* effects = info ? info->Effects() : nullptr;
    // The record's bone effects are optional; the shader has been applied by now either way.
    if (!effects || !fxCtrl) return;
    for (const MonsterEffect& effect : *effects) fxCtrl->SetBoneEffect(effect.hitPoint, effect.boneEffect, 1);
}

void Monster::OnUpdateRenderQuality(RendererQuality quality) {
    bool sceneShadow = false;
    // With no main player the flag stays false, and ApplyCharacterQuality then uses its low shader
    // without a shadow, whatever the tier.
    if (GameCenter::mainPlayerMng && GameCenter::mainPlayerMng->MainPlayerInfo()) {
        // A scene without a row draws no monster shadow.
        const auto scene = ConfigMng::Instance().GetSceneRef(GameCenter::mainPlayerMng->MainPlayerInfo()->SceneID());
        sceneShadow = scene && scene->monster_shadow;
    }
    ApplyCharacterQuality(GetMobRendererCtrl(), fxCtrl.Get(), quality, sceneShadow);
}

void Monster::LoadBossGuangQuan() {
    // The stored handle doubles as the mark that the ring was already requested, so repeated calls
    // load it once.
    if (bossGuanQuanEffecter || !fxCtrl) return;
    const engine::Ref<Monster> self(this);
    auto handle = exResources::GetSceneItem("SceneItem/k73_target", [self](const auto& loaded) {
        // The load can outlive the monster or its effect controller, so both are tested again.
        if (!self || !loaded || !self->fxCtrl) return;
        const engine::Ref<engine::SceneObject> ringTemplate = loaded->template GetAsset<engine::SceneObject>();
        if (!ringTemplate) return;
        const engine::Ref<engine::SceneObject> ring = engine::Instantiate(*ringTemplate);
        // The ring hangs on the effect controller and follows the monster; the lines below then
        // overwrite its local values, centring it at 0.7 of its size.
        ring->GetTransform().SetParent(&self->fxCtrl->GetTransform(), engine::Keep::Local);
        ring->GetTransform().SetLocalScale(engine::Vector3::one * 0.7f);
        ring->GetTransform().SetLocalPosition({});
        ring->GetTransform().SetLocalRotation({});
        EngineExtends::SetMaskLayer(ring, self->Owner().Layer());
    });
    // As with the model, a handle already stored during the request is not replaced.
    if (!bossGuanQuanEffecter) bossGuanQuanEffecter = std::move(handle);
}

void Monster::OnOwnerUpdate() {
    const MonsterInfo* info = actorInfo();
    if (!headTextCtrl || !info) return;
    const engine::Ref<SmartActor> mainPlayer = GameCenter::curMainPlayer;
    const std::uint64_t owner = info->OwnerID();
    // An owner id of 0 passes as friendly. An id of 42 does so only when the main player exists
    // and has id 42.
    const bool friendly = owner == 0 || (mainPlayer && owner == mainPlayer->Id());
    headTextCtrl->SetBloodEnable(info->IsBoss() ? FlagType::BloodBossSlider : FlagType::BloodSlider, friendly);
}

void Monster::BubbleTalk(const std::string& text, float time) {
    // Read again before the base call, so a height changed in the record since Init is picked up.
    if (const MonsterInfo* info = actorInfo()) nameHeight = info->NameHight();
    SmartActor::BubbleTalk(text, time);
}

void Monster::UseAbility(const std::shared_ptr<AbilityInstance>& instance) {
    // The base handles the ability first; the tests below decide only about the talk.
    SmartActor::UseAbility(instance);
    if (!instance || instance->AbilityID() == kSilentSkill) return;
    const auto performance = instance->PerformanceRef();
    if (!performance || performance->monstertalk.empty()) return;
    // Without the parameter row there is no talk. Its value is taken as seconds
    // here.
    const auto talkTime = ConfigMng::Instance().GetParaRef(kTalkTimeParameter);
    if (!talkTime) return;
    BubbleTalk(performance->monstertalk, talkTime->val);
}

// Hits and death

void Monster::BeHit(AbilityResultInfo& result) {
    // Hits on a placeholder or a half-built monster are dropped, because the parts used below are
    // not set up yet.
    if (isDummy() || !inited()) return;
    MonsterInfo* info = actorInfo();
    if (!info) return;
    // Death below empties the list that holds the record, and the movement machine still needs it.
    const std::shared_ptr<AbilityResultInfo> shared = result.weak_from_this().lock();

    if (SmartActorAnimFSM* anim = GetSmartAnimFSM()) {
        // The stiffness goes to dead monsters as well, but the knock-back animations are kept for
        // living ones.
        anim->BeRigidity(result.curRigidityTime());
        if (!isDead()) {
            if (result.DefType() == DefResultType::DEF_SORT_KICK) {
                anim->BeKickFly(result.curMoveTime(), result.curRigidityTime());
            } else if (result.DefType() == DefResultType::DEF_SORT_KICK2) {
                anim->BeKickDown(result.curMoveTime(), result.curRigidityTime());
            }
        }
    }
    if (headTextCtrl && !info->IsActor()) {
        // The record can reach zero health before Dead has run, so both are tested. The bars are
        // put back to full and then hidden.
        if (isDead() || info->CurHP() <= 0) {
            headTextCtrl->SetBlood(1, IsFriend());
            headTextCtrl->SetBlueBar(1);
            headTextCtrl->HideBlood(true);
        } else {
            if (info->IsBoss()) headTextCtrl->SetObjIsBoss(true);
            // The bar keeps the damage whose numbers are still to come.
            const std::int64_t shownHP = std::int64_t{info->CurHP()} + result.TotalDamage() - result.HasShowDamage();
            // With 60 health left, 40 total damage and 10 of it already shown, the bar stands at
            // 60 + 40 - 10 = 90. It drops as the numbers appear, and the 64-bit sum cannot
            // overflow an int.
            headTextCtrl->SetBlood(BarRate(shownHP, info->MaxHP()), IsFriend());
            headTextCtrl->SetBlueBar(BarRate(info->CurMP(), info->MaxMP()));
        }
    }
    PlayDefEffect(result);
    if (info->CurHP() <= 0) Dead(false);
    if (moveFSM) {
        // The current walk ends before the movement machine gets the hit, so that the old path
        // does not compete with a push.
        if (result.curRigidityTime() > 0) moveFSM->StopMovingTo();
        // The pointer is empty when the result is not owned by a shared_ptr; the movement machine
        // then hears nothing of the hit.
        if (shared) moveFSM->UseAbility(shared);
    }
}

void Monster::Dead(bool already) {
    SmartActor::Dead(already);
    if (CurrentSceneType() == SceneType::ACTIVITY_COPY && fxCtrl) {
        const int activeType = GameCenter::sceneMng ? GameCenter::sceneMng->ActiveType() : 0;
        fxCtrl->DoGoldEffect(GoldEffectName(activeType));
    }
    const MonsterInfo* info = actorInfo();
    // Sinks the body by 1 unit over 3 seconds after the record's wait; without a record the
    // sinking starts at once.
    StartRoutine(DeadOffTerrian(info ? info->DeadDisapearTime() : 0, 1, 3));
}

engine::Routine Monster::DeadOffTerrian(float waitTime, float deep, float time) {
    if (waitTime > 0) co_await engine::Seconds{waitTime};
    // Taken after the wait, so a body that was still pushed about sinks from where it came to
    // rest.
    const engine::Vector3 from = GetTransform().Position();
    const engine::Vector3 to = from - engine::Vector3{0, deep, 0};
    if (time > 0) {
        const float start = engine::Time::Now();
        while (engine::Time::Now() - start < time) {
            // Starting at height 5 with a depth of 1 and a time of 3, the body is at 4.5 after 1.5
            // seconds. The loop may stop just short of the target, which does not matter because
            // the object is destroyed next.
            GetTransform().SetPosition(engine::Lerp(from, to, (engine::Time::Now() - start) / time));
            co_await engine::FixedStep{};
        }
    } else {
        // A time of zero or less skips the loop, which also keeps the division above from meeting
        // a zero.
        GetTransform().SetPosition(to);
    }
    DestroySelf();
}

void Monster::OnDeadEnd() {
    // Only these two scene types get a report, and a missing manager is skipped. The sinking
    // routine neither waits for this call nor depends on it.
    switch (CurrentSceneType()) {
        case SceneType::MAIN:
            if (GameCenter::mainStageMng) GameCenter::mainStageMng->MainStageAllResult(true);
            break;
        case SceneType::SINGLE_BOSS:
            if (GameCenter::mainUnLimitMng) GameCenter::mainUnLimitMng->UnLimitAllResult();
            break;
        default:
            break;
    }
}

void Monster::OnDestroy() {
    SmartActor::OnDestroy();
    // The ring has its own handle, separate from the model's assetRef, so it is released here in
    // its own step before the model is torn down.
    if (bossGuanQuanEffecter) bossGuanQuanEffecter->Destroy();
    bossGuanQuanEffecter.reset();
    TearDownModel();
}
