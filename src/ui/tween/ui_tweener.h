#pragma once

#include <vector>

#include "engine/core/callback.h"
#include "ui/tween/ui_tween_value.h"
#include "ui/ui_object.h"

/// Plays one tween of one property of its own object, set up on the panel's template: on creation, at every switch-on
/// or when asked, with a delay, loops and a completion callback. It starts again when its panel is reused.
class UITweener : public UIObject, public UITweenValue {
public:
    static void Describe(engine::Fields<UITweener>& fields);

    UITweener();

    /// Ends a running tween with its completion, so a replay reports the interrupted run, and starts over, unless that
    /// completion played again itself: one tween runs at a time.
    void Play();
    void SetCompleteCallBack(engine::Action action) { completeAction = std::move(action); }
    /// Shows the start value.
    void DoStart() { ApplyStart(Owner()); }
    /// Shows the start value and starts the tween.
    void RealPlay();
    void OnComplete();
    void OnUiReuse() override;

    /// Any negative count loops for ever, and such a tween never completes.
    int loopCount = 1;
    engine::LoopType loopType = engine::LoopType::Restart;
    bool playOnAwake = true;
    bool playOnEnable = false;
    float playDelay = 0;
    /// Shows the start value during the delay.
    bool doStartOnDelay = true;

    engine::TweenHandle tweener;
    engine::Action completeAction;
    bool delaying = false;
    float time = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    bool RestartsOnSwitch() const { return playOnEnable || loopCount == engine::Tween::kEndless; }

    /// Counts the calls of `Play`, so that one can tell whether the completion it ran played again.
    unsigned plays = 0;
};

/// Plays a list of one-shot tweens of its own object one after the other, and calls back after the last.
class UITweenerSequence : public UIObject {
public:
    /// One step: a tween with its own delay.
    struct AnimClip : UITweenValue {
        static void Describe(engine::Fields<AnimClip>& fields);

        float playDelay = 0;
        bool doStartOnDelay = true;
        /// Not used by the sequence, which holds the running tween itself.
        engine::TweenHandle tweener;
    };

    static void Describe(engine::Fields<UITweenerSequence>& fields);

    /// Starts the step at `curPlayIndex`. A step without curve keys halts the sequence there.
    void Play();
    void DoStart();
    void RealPlay();
    void OnComplete();
    void OnUiReuse() override;

    bool playOnAwake = false;
    bool playOnEnable = false;
    std::vector<AnimClip> tweenList;
    engine::TweenHandle tweener;
    engine::Action completeAction;
    int curPlayIndex = 0;
    bool delaying = false;
    float time = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// Brings a running step to its end value without moving on, and plays the first step.
    void Restart();
    /// Shows the running step's end value and drops its tween, without its completion.
    void EndRunningStep();
    const AnimClip* Current() const;
};
