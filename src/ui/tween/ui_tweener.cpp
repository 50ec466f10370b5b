#include "ui/tween/ui_tweener.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"

MIREL_REGISTER(UITweener);
MIREL_REGISTER(UITweenerSequence);

void UITweener::Describe(engine::Fields<UITweener>& fields) {
    fields.Base<UITweenValue>()
        .Add("loopCount", &UITweener::loopCount)
        .Add("loopType", &UITweener::loopType)
        .Add("playOnAwake", &UITweener::playOnAwake)
        .Add("playOnEnable", &UITweener::playOnEnable)
        .Add("playDelay", &UITweener::playDelay)
        .Add("doStartOnDelay", &UITweener::doStartOnDelay);
}

UITweener::UITweener() {
    curve = engine::Curve::Linear(0, 0, 1, 1);
    // A scale left at its default target flattens z; templates rely on setting it.
    target = {1, 1, 0};
}

void UITweener::Play() {
    // A completion that plays again has already started the new run: a second one would run beside it, unheld.
    const unsigned run = ++plays;
    UITweens::Complete(tweener);
    if (run != plays) return;
    delaying = false;
    if (curve.Keys().empty()) {
        engine::Log::Error(UITweens::kCurveNotSet);
        return;
    }
    if (playDelay > 0) {
        if (doStartOnDelay) DoStart();
        delaying = true;
        time = 0;
        return;
    }
    RealPlay();
}

void UITweener::RealPlay() {
    if (!MakesTween()) return;
    ApplyStart(Owner());
    tweener = MakeTween(Owner());
    if (tweener) tweener->SetLoops(loopCount, loopType).OnComplete({this, &UITweener::OnComplete});
}

void UITweener::OnComplete() {
    tweener = nullptr;
    completeAction();
}

void UITweener::OnUiReuse() {
    if (Owner().ActiveInHierarchy() && Enabled() && playOnAwake && !playOnEnable) Play();
}

void UITweener::OnCreate() {
    if (Enabled() && playOnAwake) Play();
}

void UITweener::OnEnable() {
    if (RestartsOnSwitch()) Play();
}

void UITweener::OnDisable() {
    if (RestartsOnSwitch()) UITweens::Complete(tweener);
}

void UITweener::OnUpdate() {
    if (!delaying) return;
    time += engine::Time::Delta();
    if (time > playDelay) {
        delaying = false;
        RealPlay();
    }
}

void UITweener::OnDestroy() {
    completeAction = nullptr;
    UITweens::Kill(tweener);
}

void UITweenerSequence::AnimClip::Describe(engine::Fields<AnimClip>& fields) {
    fields.Base<UITweenValue>().Add("playDelay", &AnimClip::playDelay).Add("doStartOnDelay", &AnimClip::doStartOnDelay);
}

void UITweenerSequence::Describe(engine::Fields<UITweenerSequence>& fields) {
    fields.Add("playOnAwake", &UITweenerSequence::playOnAwake)
        .Add("playOnEnable", &UITweenerSequence::playOnEnable)
        .Add("tweenList", &UITweenerSequence::tweenList);
}

const UITweenerSequence::AnimClip* UITweenerSequence::Current() const {
    return curPlayIndex >= 0 && curPlayIndex < static_cast<int>(tweenList.size()) ? &tweenList[curPlayIndex] : nullptr;
}

void UITweenerSequence::EndRunningStep() {
    // Ending the step with its completion would move the sequence on while the caller plays a step too.
    if (!tweener) return;
    if (const AnimClip* running = Current()) running->ApplyEnd(Owner());
    UITweens::Kill(tweener);
}

void UITweenerSequence::Play() {
    EndRunningStep();
    const AnimClip* clip = Current();
    if (!clip) return;
    if (clip->curve.Keys().empty()) {
        engine::Log::Error(UITweens::kCurveNotSet);
        return;
    }
    if (clip->playDelay > 0) {
        if (clip->doStartOnDelay) DoStart();
        delaying = true;
        time = 0;
        return;
    }
    RealPlay();
}

void UITweenerSequence::DoStart() {
    if (const AnimClip* clip = Current()) clip->ApplyStart(Owner());
}

void UITweenerSequence::RealPlay() {
    const AnimClip* clip = Current();
    if (!clip || !clip->MakesTween()) return;
    clip->ApplyStart(Owner());
    tweener = clip->MakeTween(Owner());
    if (tweener) tweener->OnComplete({this, &UITweenerSequence::OnComplete});
}

void UITweenerSequence::OnComplete() {
    tweener = nullptr;
    ++curPlayIndex;
    if (curPlayIndex < static_cast<int>(tweenList.size())) {
        Play();
    } else {
        completeAction();
    }
}

void UITweenerSequence::Restart() {
    EndRunningStep();
    delaying = false;
    curPlayIndex = 0;
    Play();
}

void UITweenerSequence::OnUiReuse() {
    if (!tweenList.empty() && Owner().ActiveInHierarchy() && Enabled() && playOnAwake && !playOnEnable) Restart();
}

void UITweenerSequence::OnCreate() {
    if (!tweenList.empty() && Enabled() && playOnAwake) Restart();
}

void UITweenerSequence::OnEnable() {
    if (!tweenList.empty() && playOnEnable) Restart();
}

void UITweenerSequence::OnDisable() {
    // The completion moves on to the next step, whose tween stays held so that a restart can end it.
    if (!tweenList.empty() && playOnEnable) UITweens::Complete(tweener);
}

void UITweenerSequence::OnUpdate() {
    if (!delaying) return;
    time += engine::Time::Delta();
    const AnimClip* clip = Current();
    if (!clip || time > clip->playDelay) {
        delaying = false;
        RealPlay();
    }
}

void UITweenerSequence::OnDestroy() {
    completeAction = nullptr;
    UITweens::Kill(tweener);
}
