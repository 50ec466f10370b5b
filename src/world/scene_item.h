#pragma once

#include "world/actor.h"

class SceneItemAnimFSM;

/// An animated actor that a scene or template carries, with an animation machine of its own.
class SceneItem : public Actor {
public:
    SceneItem();

    /// Keeps the animation machine only when it is a scene item's one.
    void Init() override;
    void Regist() override { Actor::Regist(); }
    void UnRegist() override { Actor::UnRegist(); }
    void InteractionSound() override { Actor::InteractionSound(); }
    bool CheckIsActiveForMainplayer() const { return false; }

protected:
    void OnEnable() override;
    void OnDestroy() override;
};
