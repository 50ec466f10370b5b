#pragma once

#include <memory>

#include "assets/asset_mng.h"
#include "engine/core/callback.h"
#include "engine/core/routine.h"
#include "presentation/render/actor_renderer_ctrl.h"
#include "world/player/player_base.h"

class AbilityInstance;
class CreatePlayerAnimFSM;
class CreatePlayerRendererCtrl;
class PlayerBaseInfo;

/// The avatar of the character-creation screen: the chosen profession's model, which previews skills and fades away
/// when another replaces it.
class CreatePlayer : public PlayerBase {
public:
    /// Builds and registers "Dummy CPC[id]", on the ground at the record's whole-unit x and z.
    static engine::Ref<CreatePlayer> CreateDummy(const std::shared_ptr<PlayerBaseInfo>& info);
    void StartAsyncCreate(engine::Action callback);

    /// Plays the skill preview, with the camera shake and the end handed on.
    void UseAbility(const std::shared_ptr<AbilityInstance>& instance, engine::Action shake, engine::Action finish);
    using PlayerBase::UseAbility;
    /// Fades away, then goes 0.4 s later.
    void DestroySelf() override;
    void DestroyMySelf();

    void Init() override;
    void InitAnimation() override;

    /// The actor's machine and renderer controller as the creation screen's, or null when of another kind.
    CreatePlayerAnimFSM* CreateAnimFSM() const;
    CreatePlayerRendererCtrl* CreateRendererCtrl() const;

protected:
    void OnDestroy() override;

private:
    engine::Routine CreateAsync(engine::Action callback);
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle);
};

/// The avatar of the login and role-selection screen: the model stands idle on the UI's 3D layer.
class LoginPlayer : public PlayerBase {
public:
    using Created = engine::Callback<void(const engine::Ref<LoginPlayer>&)>;

    /// Builds and registers "Dummy LoginPlayer[id]"; it is not placed.
    static engine::Ref<LoginPlayer> CreateDummy(const std::shared_ptr<PlayerBaseInfo>& info);
    /// The callback gets the avatar once it stands and a stage exists.
    virtual void StartAsyncCreate(Created callback);

    void Init() override;
    void InitAnimation() override;

protected:
    void OnDestroy() override;

private:
    engine::Routine CreateAsync(Created callback);
    void OnModelLoaded(const std::shared_ptr<AssetMng::AssetResRef>& handle);
};

/// The renderer controller of login-screen models: they draw on the "Talvo3D" layer.
class LoginPlayerRndCtrl : public ActorRendererCtrl {
public:
    void Init() override;
    void ActivateCollider(bool /*active*/) {}

protected:
    void OnCreate() override;
};
