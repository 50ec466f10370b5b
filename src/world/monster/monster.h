#pragma once

#include <memory>
#include <string>

#include "assets/asset_mng.h"
#include "engine/core/routine.h"
#include "world/smart_actor.h"

class MobAnimFSM;
class MobRendererCtrl;
class MonsterInfo;
enum class RendererQuality;

/// A fighting actor that the server announces in a scene. It starts as a placeholder at the server's position, loads
/// its model, plays its birth, shows a ring under bosses, reacts to hits, talks when it uses a skill, follows the
/// render quality, and on death sinks into the ground and destroys itself.
class Monster : public SmartActor {
public:
    /// Builds, places and registers the placeholder "Dummy Monster[id]".
    static engine::Ref<Monster> CreateDummy(const std::shared_ptr<MonsterInfo>& info);

    /// The record as a monster's, or null.
    MonsterInfo* actorInfo() const;
    using SmartActor::actorInfo;
    /// The animation machine and renderer controller when they are a monster's, else null.
    MobAnimFSM* GetMobAnimFSM() const;
    MobRendererCtrl* GetMobRendererCtrl() const;

    /// Loads the model of a placeholder; `isSpawn` allows the birth presentation.
    void StartAsyncCreate(bool isSpawn);
    /// The animation machine's current event (an `ActorAnimFSM::EventType`); `Create` without a machine.
    int MonsterAnimCurEventType() const;
    /// Still in the birth or a scripted animation.
    bool MonsterAnimCurState() const;
    /// Puts the boss ring under the effect controller, once.
    void LoadBossGuangQuan();
    void OnUpdateRenderQuality(RendererQuality quality);
    /// The renderer controller's meshes are combined: the stored quality and the row's bone effects apply.
    void OnCombineSucess();
    void OnOwnerUpdate();
    /// Asks the modes for their stage result when the death animation ends.
    void OnDeadEnd();
    /// Lies for `waitTime` seconds, sinks `deep` units in `time` seconds, then destroys the monster.
    engine::Routine DeadOffTerrian(float waitTime, float deep, float time);

    void Init() override;
    void Regist() override;
    void UnRegist() override;
    void BubbleTalk(const std::string& text, float time) override;
    void InitAnimation() override;
    void UseAbility(const std::shared_ptr<AbilityInstance>& instance) override;
    void BeHit(AbilityResultInfo& result) override;
    void Dead(bool already) override;
    void TickAnimation() override;

    /// When the placeholder was made, in seconds since start.
    float creatTime = -1;
    /// The length of the birth window; the placeholder takes the record's birth time.
    float waitCreatTime = 3;
    /// Keeps the boss ring's asset alive.
    std::shared_ptr<AssetMng::AssetResRef> bossGuanQuanEffecter;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle, bool isSpawn);
};
