#include "ui/tween/ui_tween_value.h"

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/canvas_tweens.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/scene_object.h"
#include "engine/tween/transform_tweens.h"

using engine::SceneObject;
using engine::TweenHandle;

void UITweenValue::Describe(engine::Fields<UITweenValue>& fields) {
    fields.Add("animType", &UITweenValue::animType)
        .Add("curve", &UITweenValue::curve)
        .Add("duration", &UITweenValue::duration)
        .Add("endAlpha", &UITweenValue::endAlpha)
        .Add("start", &UITweenValue::start)
        .Add("startAlpha", &UITweenValue::startAlpha)
        .Add("target", &UITweenValue::target);
}

namespace {

engine::Color ColorOf(engine::Vector3 rgb, float alpha) {
    return {rgb.x, rgb.y, rgb.z, alpha};
}

/// The kinds, by number: what each shows at once, and what it tweens. A kind that its object cannot take (a move
/// without a rectangle, a colour without a graphic) does nothing.
struct Kind {
    void (*show)(SceneObject& object, engine::Vector3 value, float alpha);
    TweenHandle (*tween)(SceneObject& object, const UITweenValue& value);
};

const Kind kKinds[] = {
    {// scale
     [](SceneObject& object, engine::Vector3 value, float) { object.GetTransform().SetLocalScale(value); },
     [](SceneObject& object, const UITweenValue& value) {
         return engine::Tweens::Scale(object.GetTransform(), value.target, value.duration);
     }},
    {// move
     [](SceneObject& object, engine::Vector3 value, float) {
         if (auto* rect = engine::RectTransform::Of(object)) rect->SetAnchoredPosition(value.XY());
     },
     [](SceneObject& object, const UITweenValue& value) -> TweenHandle {
         auto* rect = engine::RectTransform::Of(object);
         return rect ? engine::Tweens::AnchorMove(*rect, value.target.XY(), value.duration) : nullptr;
     }},
    {// rotation, through the full angles
     [](SceneObject& object, engine::Vector3 value, float) { object.GetTransform().SetLocalEulerAngles(value); },
     [](SceneObject& object, const UITweenValue& value) {
         return engine::Tweens::LocalRotateThrough(object.GetTransform(), value.start, value.target, value.duration);
     }},
    {// alpha of the canvas group, which is added when missing
     [](SceneObject& object, engine::Vector3, float alpha) {
         object.GetOrAddComponent<engine::CanvasGroup>()->SetAlpha(alpha);
     },
     [](SceneObject& object, const UITweenValue& value) {
         return engine::Tweens::Fade(*object.GetOrAddComponent<engine::CanvasGroup>(), value.endAlpha, value.duration);
     }},
    {// alpha_color of the graphic
     [](SceneObject& object, engine::Vector3 value, float alpha) {
         if (const auto graphic = object.GetComponent<engine::Graphic>()) graphic->SetColor(ColorOf(value, alpha));
     },
     [](SceneObject& object, const UITweenValue& value) -> TweenHandle {
         const auto graphic = object.GetComponent<engine::Graphic>();
         return graphic ? engine::Tweens::Recolor(*graphic, ColorOf(value.target, value.endAlpha), value.duration)
                        : nullptr;
     }},
};

const Kind* KindOf(UIAnimType type) {
    const int index = static_cast<int>(type) - 1;
    return index >= 0 && index < static_cast<int>(std::size(kKinds)) ? &kKinds[index] : nullptr;
}

}  // namespace

bool UITweenValue::MakesTween() const {
    return KindOf(animType) != nullptr;
}

void UITweenValue::ApplyStart(SceneObject& object) const {
    if (const Kind* kind = KindOf(animType)) kind->show(object, start, startAlpha);
}

TweenHandle UITweenValue::MakeTween(SceneObject& object) const {
    const Kind* kind = KindOf(animType);
    if (!kind) return nullptr;
    TweenHandle tween = kind->tween(object, *this);
    if (tween) tween->SetEase(curve).SetAutoKill(false);
    return tween;
}

void UITweenValue::ApplyEnd(SceneObject& object) const {
    if (const Kind* kind = KindOf(animType)) kind->show(object, target, endAlpha);
}

namespace UITweens {

void Complete(TweenHandle& tween) {
    if (const TweenHandle running = std::exchange(tween, nullptr)) running->Kill(engine::Completion::With);
}

void Kill(TweenHandle& tween) {
    if (const TweenHandle running = std::exchange(tween, nullptr)) running->Kill(engine::Completion::Without);
}

}  // namespace UITweens
