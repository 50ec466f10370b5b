#pragma once

#include <memory>

#include "world/smart_actor.h"

class PlayerAnimFSM;
class PlayerBaseInfo;
class PlayerRendererCtrl;

/// The common base of every player avatar that is not the controlled main player: other players, and the avatars of
/// the character-creation and login screens. It adds the player renderer controller and animation machine, the walk
/// cycle scaled to the model, the receive point at half the name height, and the players' death and revival.
class PlayerBase : public SmartActor {
public:
    /// The record as a player's, or null.
    PlayerBaseInfo* actorInfo() const;
    using SmartActor::actorInfo;
    /// The renderer controller and animation machine when they are a player's, else null.
    PlayerRendererCtrl* GetPlayerRendererCtrl() const;
    PlayerAnimFSM* GetPlayerAnimFSM() const;

    void Init() override;
    void DestroySelf() override;
    void MoveStart() override;
    void MoveEnd() override;
    /// Half the name height above the origin, on a child made at the first call.
    engine::Transform& GetReceivePoint() override;
    void OnBuffUpdate(std::int32_t buffID, bool add) override;
    void Dead(bool already) override;
    /// Places the player back at his record's position on the ground and starts a random idle.
    void ReLive() override;
    /// Nothing for a placeholder or when the state already agrees.
    void OnAliveStateUpdate(bool alive) override;
    void OnBaseUpdate(ActorBaseTag tag, std::int32_t value, bool fromAbility) override;
    void TickAnimation() override;

    /// Called when the death animation ends; players do nothing.
    virtual void OnDeadEnd() {}
    /// Through the record's `OnJump`.
    virtual void Jump();

protected:
    /// Sets the walk cycle's playback speed from the real speed and the model's scale.
    void ApplyMoveAnimationSpeed();
};
