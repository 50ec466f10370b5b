/*
 * Starts and controls tweens on transforms, rectangles, texts, images and canvas groups on behalf
 * of scripts. Each starting function wraps a Tweens call in a lambda and passes it to Start,
 * directly or through a helper for moves; Start checks the target, makes the tween, then sets its
 * ease and callback. Ease codes from scripts go through EaseOf, which replaces those out of range.
 * The control functions either look up a named object's transform through OnNamed or work on a
 * handle. Nothing is stored here between calls.
 */
#include "ui/widgets/lists/tween_helper.h"

#include <optional>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

using namespace engine;

namespace TweenHelper {
namespace {

// The highest code that EaseOf accepts. An ease placed after InOutFlash in the enum would count as
// unknown until this constant moves with it.
constexpr int kLastEaseCode = static_cast<int>(Ease::InOutFlash);

/// The one way into the tweens: checks the target, then sets the ease and the callback.
template <class T, class Make>
TweenHandle Start(const Ref<T>& target, Ease ease, Action callBack, Make make) {
    // The check comes before make, which receives a reference, so the lambdas below need no null
    // test of their own. When no tween is started, the callback is dropped without being called; a
    // script that waits for it has to look at the returned handle.
    if (!target) return nullptr;
    TweenHandle tween = make(*target);
    if (!tween) return nullptr;
    tween->SetEase(ease);
    // An empty callback is not installed, so the tween has nothing empty to call at its end.
    if (callBack) tween->OnComplete(std::move(callBack));
    return tween;
}

template <class T, class Make>
TweenHandle Start(const Ref<T>& target, int ease, Action callBack, Make make) {
    // Turns the script's code into an ease and hands over to the overload above, so the checks
    // stay in one place.
    return Start(target, EaseOf(ease), std::move(callBack), make);
}

/// The world and local forms of the moves differ only in the space that they move in.
enum class Space { World, Local };

/// To (x, y, z); without a z the target keeps the one it has now.
TweenHandle MoveTo(Space space, const Trans& trans, float x, float y, std::optional<float> z, float duration,
                   Action callBack, int ease) {
    // The lambda captures the parameters by reference, which works because Start calls it before
    // returning. If make were ever put off until later, it would need copies.
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        // The missing z is read once, when the tween is made, and in the same space as the move.
        // For a child at local z 2 under an unrotated, unscaled parent at z 10, the world form
        // keeps 12 and the local form keeps 2; mixing the two would shift the child in depth.
        if (space == Space::World) return Tweens::Move(t, {x, y, z.value_or(t.Position().z)}, duration);
        return Tweens::LocalMove(t, {x, y, z.value_or(t.LocalPosition().z)}, duration);
    });
}

TweenHandle MoveByIn(Space space, const Trans& trans, Vector3 by, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        // Here `by` is an offset and not an end point, so the current position need not be read,
        // and a 0 leaves that axis without a shift.
        return space == Space::World ? Tweens::MoveBy(t, by, duration) : Tweens::LocalMoveBy(t, by, duration);
    });
}

TweenHandle MoveAxisIn(Space space, const Trans& trans, int axis, float endValue, float duration, Action callBack,
                       int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        // The axis is an index: 0 for x, 1 for y and 2 for z. The callers below pass it as a
        // constant.
        return space == Space::World ? Tweens::MoveAxis(t, axis, endValue, duration)
                                     : Tweens::LocalMoveAxis(t, axis, endValue, duration);
    });
}

template <class Operation>
void OnNamed(const NamedObjects* target, std::string_view objName, Operation operation) {
    if (!target) return;
    // An unknown name gives a null transform and skips the operation. The transform is handed on
    // as an Object, the type that the control functions below take in their lambdas.
    if (const Trans found = target->NamedTransform(objName)) operation(Ref<Object>(found.Get()));
}

}  // namespace

Ease EaseOf(int code) {
    // The range is tested before the cast, so a stray number never becomes an Ease that has no
    // name. Code 1 is cast as it is, while 0, -3 and kLastEaseCode + 1 all give OutQuad.
    return code >= 1 && code <= kLastEaseCode ? static_cast<Ease>(code) : Ease::OutQuad;
}

TweenHandle Move(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    // The nullopt stands for "keep the current z"; passing 0 instead would pull the target to z 0.
    return MoveTo(Space::World, trans, x, y, std::nullopt, duration, std::move(callBack), ease);
}

TweenHandle Move3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease) {
    // Here z is a real end value, so a z of 0 moves the target to 0 and does not mean that it was
    // left out.
    return MoveTo(Space::World, trans, x, y, z, duration, std::move(callBack), ease);
}

TweenHandle MoveBy(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    // A z offset of 0 keeps the depth, so unlike Move this needs no look at the current position.
    return MoveByIn(Space::World, trans, {x, y, 0}, duration, std::move(callBack), ease);
}

TweenHandle Move3DBy(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease) {
    return MoveByIn(Space::World, trans, {x, y, z}, duration, std::move(callBack), ease);
}

TweenHandle MoveX(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    return MoveAxisIn(Space::World, trans, 0, endValue, duration, std::move(callBack), ease);
}

TweenHandle MoveY(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    return MoveAxisIn(Space::World, trans, 1, endValue, duration, std::move(callBack), ease);
}

TweenHandle MoveZ(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    // Only the world form has a z variant of the single-axis moves; in local space, LocalMove3D
    // can set z.
    return MoveAxisIn(Space::World, trans, 2, endValue, duration, std::move(callBack), ease);
}

TweenHandle LocalMove(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    // Has the same rule for z as Move, but MoveTo then reads the local z, since the end point is
    // local too.
    return MoveTo(Space::Local, trans, x, y, std::nullopt, duration, std::move(callBack), ease);
}

TweenHandle LocalMove3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease) {
    return MoveTo(Space::Local, trans, x, y, z, duration, std::move(callBack), ease);
}

TweenHandle LocalMoveBy(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    // The offset is taken in local space, so a rotated or scaled parent changes the way and the
    // distance that the target covers in the world.
    return MoveByIn(Space::Local, trans, {x, y, 0}, duration, std::move(callBack), ease);
}

TweenHandle LocalMove3DBy(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease) {
    return MoveByIn(Space::Local, trans, {x, y, z}, duration, std::move(callBack), ease);
}

TweenHandle LocalMoveX(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    return MoveAxisIn(Space::Local, trans, 0, endValue, duration, std::move(callBack), ease);
}

TweenHandle LocalMoveY(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    return MoveAxisIn(Space::Local, trans, 1, endValue, duration, std::move(callBack), ease);
}

TweenHandle AnchorMove(const Rect& rectTransform, float x, float y, float duration, Action callBack, int ease) {
    return Start(rectTransform, ease, std::move(callBack), [&](RectTransform& r) {
        // The end point has only two values, so there is no z to read and keep as in Move.
        return Tweens::AnchorMove(r, {x, y}, duration);
    });
}

TweenHandle AnchorMove3D(const Rect& rectTransform, float x, float y, float z, float duration, Action callBack,
                         int ease) {
    return Start(rectTransform, ease, std::move(callBack), [&](RectTransform& r) {
        return Tweens::AnchorMove3D(r, {x, y, z}, duration);
    });
}

TweenHandle AnchorMoveX(const Rect& rectTransform, float endValue, float duration, Action callBack, int ease) {
    // Goes to Start directly, because MoveAxisIn works on a Transform and the anchored position
    // belongs to the RectTransform.
    return Start(rectTransform, ease, std::move(callBack),
                 [&](RectTransform& r) { return Tweens::AnchorMoveAxis(r, 0, endValue, duration); });
}

TweenHandle AnchorMoveY(const Rect& rectTransform, float endValue, float duration, Action callBack, int ease) {
    return Start(rectTransform, ease, std::move(callBack),
                 [&](RectTransform& r) { return Tweens::AnchorMoveAxis(r, 1, endValue, duration); });
}

TweenHandle LocalRotate(const Trans& trans, Vector3 endValue, float duration, Action callBack, int ease) {
    // The type of `endValue` picks the Tweens::LocalRotate overload: Euler angles here, a
    // quaternion in the next function.
    return Start(trans, ease, std::move(callBack),
                 [&](Transform& t) { return Tweens::LocalRotate(t, endValue, duration); });
}

TweenHandle LocalRotateQuaternion(const Trans& trans, Quaternion endValue, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack),
                 [&](Transform& t) { return Tweens::LocalRotate(t, endValue, duration); });
}

TweenHandle Rotation3D(const Trans& trans, float x, float y, float z, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        // The angles become one quaternion before the tween starts. It describes an end rotation
        // and not a number of turns, so an x of 370 means the same end as 10.
        return Tweens::Rotate(t, Quaternion::Euler({x, y, z}), duration);
    });
}

TweenHandle LookAt(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        return Tweens::LookAt(t, {x, y, 0}, duration);
    });
}

TweenHandle Scale(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    // The same value goes to all three axes and replaces the old proportions: an end value of 2
    // takes a target scaled (1, 3, 1) to (2, 2, 2). Naming Vector3 selects the overload that takes
    // a vector.
    return Scale(trans, Vector3{endValue, endValue, endValue}, duration, std::move(callBack), ease);
}

TweenHandle Scale(const Trans& trans, float x, float y, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        // The z scale is read when the tween is made. This overload differs from the uniform one
        // by a single extra float, so a dropped argument can select the other one.
        return Tweens::Scale(t, {x, y, t.LocalScale().z}, duration);
    });
}

TweenHandle Scale(const Trans& trans, Vector3 scale, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack), [&](Transform& t) { return Tweens::Scale(t, scale, duration); });
}

TweenHandle ScaleX(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    // Tweens a single axis, so the other two need not be read or passed back as the two-value
    // Scale does with z.
    return Start(trans, ease, std::move(callBack),
                 [&](Transform& t) { return Tweens::ScaleAxis(t, 0, endValue, duration); });
}

TweenHandle ScaleY(const Trans& trans, float endValue, float duration, Action callBack, int ease) {
    return Start(trans, ease, std::move(callBack),
                 [&](Transform& t) { return Tweens::ScaleAxis(t, 1, endValue, duration); });
}

TweenHandle TextFade(const Ref<Text>& text, float endValue, float duration, int ease, Action callBack) {
    // Start takes the ease before the callback as well, but the other fades here take the callback
    // first, so check the order when copying a call.
    return Start(text, ease, std::move(callBack), [&](Text& t) { return Tweens::Fade(t, endValue, duration); });
}

TweenHandle CanvasGroupFade(const Ref<CanvasGroup>& cg, float endValue, float duration, Action callBack, int ease) {
    return Start(cg, ease, std::move(callBack), [&](CanvasGroup& g) { return Tweens::Fade(g, endValue, duration); });
}

TweenHandle ImageFade(const Ref<Image>& img, float endValue, float duration, Action callBack, int ease) {
    return Start(img, ease, std::move(callBack), [&](Image& i) { return Tweens::Fade(i, endValue, duration); });
}

TweenHandle TypeText(const Ref<Text>& text, const std::string& _des, float _time, Action callBack) {
    // There is no ease code to translate: Linear is already an Ease, so this picks the first Start
    // overload and bypasses EaseOf.
    return Start(text, Ease::Linear, std::move(callBack), [&](Text& t) { return Tweens::TypeText(t, _des, _time); });
}

TweenHandle Jump(const NamedObjects* target, std::string_view objName, float x, float y, float jumpPower, int numJumps,
                 float duration, Action callBack, int ease) {
    // A missing table and an unknown name both end as a null transform, which Start answers with
    // no tween.
    const Trans trans = target ? target->NamedTransform(objName) : nullptr;
    return Start(trans, ease, std::move(callBack), [&](Transform& t) {
        return Tweens::Jump(t, {x, y, 0}, jumpPower, numJumps, duration);
    });
}

void Jump(const Ref<SceneObject>& obj, float tx, float ty, float tz, float jumpPower, int jumpCount, float duration,
          bool snapping, Action onComplete) {
    // The object is tested before its transform is taken; a missing one becomes a null target, and
    // Start then does nothing.
    const Trans trans = obj ? &obj->GetTransform() : nullptr;
    const Tweens::Snap snap = snapping ? Tweens::Snap::ToWholeValues : Tweens::Snap::Off;
    // The handle is discarded, so the caller has nothing to give to SetLoops or KillTweener, and
    // `onComplete` is the only notice it gets from this call. Ease::Default is passed as an Ease
    // and so does not go through EaseOf.
    Start(trans, Ease::Default, std::move(onComplete), [&](Transform& t) {
        return Tweens::Jump(t, {tx, ty, tz}, jumpPower, jumpCount, duration, snap);
    });
}

void Complete(const NamedObjects* target, std::string_view objName) {
    // The Tweens:: prefix is needed in this and the next four functions, because the bare name
    // would find the function of this namespace first.
    OnNamed(target, objName, [](const Ref<Object>& found) { Tweens::Complete(found); });
}

void Flip(const NamedObjects* target, std::string_view objName) {
    OnNamed(target, objName, [](const Ref<Object>& found) { Tweens::Flip(found); });
}

void Kill(const NamedObjects* target, std::string_view objName) {
    // Offers no choice about completion; for that, keep the handle and use KillTweener.
    OnNamed(target, objName, [](const Ref<Object>& found) { Tweens::Kill(found); });
}

void Pause(const NamedObjects* target, std::string_view objName) {
    OnNamed(target, objName, [](const Ref<Object>& found) { Tweens::Pause(found); });
}

void Play(const NamedObjects* target, std::string_view objName) {
    OnNamed(target, objName, [](const Ref<Object>& found) { Tweens::Play(found); });
}

void SetLoops(const TweenHandle& tween, int loop, int type) {
    if (!tween) return;
    // Codes 0 to 2 are cast, and others, such as -1 or 3, fall back to Restart, so no unnamed loop
    // type is formed. The loop count is passed on as given.
    const LoopType loopType = type >= 0 && type <= 2 ? static_cast<LoopType>(type) : LoopType::Restart;
    tween->SetLoops(loop, loopType);
}

void KillTweener(const TweenHandle& tween, bool complete) {
    // The starting functions return no tween for a missing target, and the test lets a script pass
    // such a result straight in. The flag is turned into a named choice for the tween's own Kill.
    if (tween) tween->Kill(complete ? Completion::With : Completion::Without);
}

}  // namespace TweenHelper
