#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"
#include "ui/tween/ui_tween_value.h"

/// A named set of tweens of one object, run at once, that reports its end when all of them have ended.
class UIAnimClip : public std::enable_shared_from_this<UIAnimClip> {
public:
    /// One tween of the clip, with its own start delay.
    struct ClipValue : UITweenValue {
        static void Describe(engine::Fields<ClipValue>& fields);

        float playDelay = 0;
        engine::TweenHandle tweener;
    };

    static void Describe(engine::Fields<UIAnimClip>& fields);

    /// Ends the tweens of a run that is still going, with their completions, and starts every value.
    void Play();
    /// Counts one value as ended; at the last, calls and clears `aniCallback`.
    void PlayOneEnd();
    /// Ends every running tween, shows the end values and reports the end.
    void Stop();
    void AnimationPlayComplete();
    /// Kills every tween where it stands.
    void OnDestroy();

    engine::Action aniCallback;
    std::vector<ClipValue> animations;
    std::string aniName;
    int clipCount = 0;
    engine::LoopType loopType = engine::LoopType::Restart;
    engine::Ref<engine::SceneObject> obj;
    /// The values loop for ever; the clip counts them as ended as they start.
    bool openLoop = false;
    int playedCount = 0;
    bool PlayOnAwake = false;
    bool PlayOnEnable = false;
};

/// The named animation clips of a panel element, which the scripts play by name with a completion callback.
class UIAnimation : public engine::Behaviour {
public:
    using Callback = engine::Callback<void(engine::Ref<UIAnimation>)>;

    static void Describe(engine::Fields<UIAnimation>& fields);

    /// None when the object has none.
    static engine::Ref<UIAnimation> Get(const engine::Ref<engine::SceneObject>& obj);

    /// Plays every clip of that name, and calls back once they have all ended; at once when no clip has the name.
    void Play(const std::string& aniName, Callback callback);
    /// Shows the end values of the clips being played and calls back once.
    void Stop();
    void AniCompelteCallback();

    Callback aniCallback;
    std::string lastPlayAnimName;
    std::vector<std::shared_ptr<UIAnimClip>> listAnims;
    int playingAniCount = 0;
    std::string playingAniName;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;
};
