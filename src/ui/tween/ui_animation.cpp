#include "ui/tween/ui_animation.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::Ref;

MIREL_REGISTER(UIAnimation);

void UIAnimClip::ClipValue::Describe(engine::Fields<ClipValue>& fields) {
    fields.Base<UITweenValue>().Add("playDelay", &ClipValue::playDelay);
}

void UIAnimClip::Describe(engine::Fields<UIAnimClip>& fields) {
    fields.Add("animations", &UIAnimClip::animations)
        .Add("aniName", &UIAnimClip::aniName)
        .Add("loopType", &UIAnimClip::loopType)
        .Add("obj", &UIAnimClip::obj)
        .Add("openLoop", &UIAnimClip::openLoop)
        .Add("PlayOnAwake", &UIAnimClip::PlayOnAwake)
        .Add("PlayOnEnable", &UIAnimClip::PlayOnEnable);
}

void UIAnimClip::Play() {
    // The tweens of an earlier run end first and count toward that run, not toward this one.
    for (ClipValue& value : animations) UITweens::Complete(value.tweener);
    clipCount = static_cast<int>(animations.size());
    playedCount = 0;
    const std::shared_ptr<UIAnimClip> self = shared_from_this();
    for (ClipValue& value : animations) {
        if (value.curve.Keys().empty()) {
            engine::Log::Error(UITweens::kCurveNotSet);
            PlayOneEnd();
            continue;
        }
        if (obj && value.MakesTween()) {
            value.ApplyStart(*obj);
            value.tweener = value.MakeTween(*obj);
        }
        if (value.tweener) {
            value.tweener->SetDelay(value.playDelay);
            if (openLoop) {
                value.tweener->SetLoops(engine::Tween::kEndless, loopType);
            } else {
                value.tweener->OnComplete({self, &UIAnimClip::PlayOneEnd});
            }
        }
        // An open loop counts its values as they start, those that make no tween too; a finite clip counts each
        // value when its tween ends, so one that makes none keeps the clip from reporting its end.
        if (openLoop) PlayOneEnd();
    }
}

void UIAnimClip::PlayOneEnd() {
    ++playedCount;
    if (playedCount >= clipCount) AnimationPlayComplete();
}

void UIAnimClip::Stop() {
    for (ClipValue& value : animations) {
        if (!value.tweener) continue;
        UITweens::Complete(value.tweener);
        if (obj) value.ApplyEnd(*obj);
    }
    playedCount = clipCount;
    AnimationPlayComplete();
}

void UIAnimClip::AnimationPlayComplete() {
    if (const engine::Action callback = std::exchange(aniCallback, nullptr)) callback();
}

void UIAnimClip::OnDestroy() {
    for (ClipValue& value : animations) UITweens::Kill(value.tweener);
}

void UIAnimation::Describe(engine::Fields<UIAnimation>& fields) {
    fields.Add("listAnims", &UIAnimation::listAnims);
}

Ref<UIAnimation> UIAnimation::Get(const Ref<engine::SceneObject>& obj) {
    return obj ? obj->GetComponent<UIAnimation>() : nullptr;
}

void UIAnimation::Play(const std::string& aniName, Callback callback) {
    // Walk a copy: a callback that a clip's start runs may change the list.
    const std::vector<std::shared_ptr<UIAnimClip>> clips = listAnims;
    int count = 0;
    for (const auto& clip : clips) {
        if (!clip || clip->aniName != aniName) continue;
        if (count == 0 && !playingAniName.empty() && playingAniName != aniName) {
            // The clips of the earlier name run on, but no longer count toward a play.
            for (const auto& earlier : clips) {
                if (earlier && earlier->aniName == playingAniName) earlier->aniCallback = nullptr;
            }
        }
        clip->Play();
        clip->aniCallback = {this, &UIAnimation::AniCompelteCallback};
        ++count;
    }
    if (count == 0) {
        callback(Ref<UIAnimation>(this));
        return;
    }
    playingAniCount = count;
    aniCallback = std::move(callback);
    lastPlayAnimName = aniName;
    playingAniName = aniName;
}

void UIAnimation::AniCompelteCallback() {
    if (--playingAniCount != 0) return;
    const Callback callback = std::exchange(aniCallback, nullptr);
    playingAniName.clear();
    callback(Ref<UIAnimation>(this));
}

void UIAnimation::Stop() {
    if (playingAniName.empty()) return;
    // The play is over before anything is called: a callback that plays the next animation starts afresh.
    const std::string name = std::exchange(playingAniName, {});
    const Callback callback = std::exchange(aniCallback, nullptr);
    playingAniCount = 0;
    const std::vector<std::shared_ptr<UIAnimClip>> clips = listAnims;
    for (const auto& clip : clips) {
        if (!clip || clip->aniName != name) continue;
        // Its end is this play's, which reports once below.
        clip->aniCallback = nullptr;
        clip->Stop();
    }
    callback(Ref<UIAnimation>(this));
}

void UIAnimation::OnCreate() {
    for (const auto& clip : std::vector(listAnims)) {
        if (clip && clip->PlayOnAwake) clip->Play();
    }
}

void UIAnimation::OnEnable() {
    for (const auto& clip : std::vector(listAnims)) {
        if (clip && clip->PlayOnEnable) clip->Play();
    }
}

void UIAnimation::OnDestroy() {
    for (const auto& clip : listAnims) {
        if (clip) clip->OnDestroy();
    }
}
