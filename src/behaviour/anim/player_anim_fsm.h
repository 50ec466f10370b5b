#pragma once

#include <memory>
#include <string>
#include <vector>

#include "behaviour/anim/smart_actor_anim_fsm.h"

class CreatePlayerRendererCtrl;

/// The animation machine of other players and of the login model: a lasting animation ends at once when the player
/// moves, idles, is hit, casts or switches combat mode.
class PlayerAnimFSM : public SmartActorAnimFSM {
public:
    void Jump() {}

protected:
    void InitStateMachine() override;
};

/// The machine of the model on the character-creation screen, which previews a skill in the state "select".
class CreatePlayerAnimFSM : public PlayerAnimFSM {
public:
    /// Takes effect only while "idle" is current.
    void DoPreviewAnim(const std::shared_ptr<AbilityInstance>& curCastAbility, const engine::Ref<FXCtrl>& _fxCtrl,
                       engine::Action _shake, engine::Action _finish,
                       const engine::Ref<CreatePlayerRendererCtrl>& _renderCtrl);

    engine::Ref<CreatePlayerRendererCtrl> rendererCtrl;
    /// When "select" was entered.
    float time = 0;
    std::string animName;
    std::string effectName;
    engine::Ref<FXCtrl> fxCtrl;
    /// Milliseconds into the preview at which a camera shake is due; each fires once.
    std::vector<int> shakeTimeList;
    engine::Action OnShakeEvent;
    engine::Action OnFinish;

protected:
    void InitStateMachine() override;

private:
    void EnterSelectState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    void UpdateSelectState(fsm::State* curState);
    void ExitSelectState(fsm::State* from, fsm::State* to, const fsm::Event& event);
    /// Whether a shake is due at `ms`; takes it off the list.
    bool CheckShake(int ms);

    fsm::State* select = nullptr;
};
