/*
 * Shows a loaded effect prefab on a UI object, fits it to the object's rectangle, clips it to a
 * surrounding mask and ends it after a set time. `UpdateActive` is the centre of `UIEffect`: it
 * creates, shows, hides or drops the instance to match the path and the active state, and
 * `LoadEffectCallBack` sets the instance up once its load has ended. From then on the late update
 * follows size changes, the show time and the mask. `AutoLoadUIEffect` adds such an effect from
 * its own fields, at once or after a delay, and `UIEffectFly` moves its object to a target and
 * then destroys it.
 */
#include "ui/effects/ui_effect.h"

#include <fmt/format.h>

#include "assets/i_prefab.h"
#include "engine/canvas/graphics/mask.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/math/shapes.h"
#include "foundation/utils/hierarchy.h"
#include "ui/ui_depth.h"

using engine::Ref;
using engine::SceneObject;
using engine::Vector3;

MIREL_REGISTER(UIEffect);
MIREL_REGISTER(AutoLoadUIEffect);
MIREL_REGISTER(UIEffectFly);

namespace {

/// The mask's world corners, shared by all effects.
std::array<Vector3, 4>& s_corners() {
    static std::array<Vector3, 4> corners;
    return corners;
}

/// x and y of the bottom-left corner, and the extent to the top-right one.
engine::Rect WorldRect(const engine::RectTransform& rect) {
    const std::array<Vector3, 4> corners = rect.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
}

/// Touching edges do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    // Two boxes 100 wide at x = 0 and x = 100 fail on 100 < 100, so they count as apart.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void UIEffect::Describe(engine::Fields<UIEffect>& fields) {
    fields.Add("clip", &UIEffect::clip)
        .Add("effectHeight", &UIEffect::effectHeight)
        .Add("effectPath", &UIEffect::effectPath)
        .Add("effectWidth", &UIEffect::effectWidth)
        .Add("orderOffset", &UIEffect::orderOffset)
        .Add("showTimeLength", &UIEffect::showTimeLength);
}

Ref<UIEffect> UIEffect::AddEffect(const Ref<SceneObject>& obj, const std::string& path, float showTime, bool clip,
                                  float width, float height, int order) {
    if (!obj) return nullptr;
    const Ref<UIEffect> added = obj->AddComponent<UIEffect>();
    // The order is in place before the load starts, since the load may finish inside it.
    added->orderOffset = order;
    added->SetEffectInfo(path, showTime, clip, width, height);
    return added;
}

Ref<UIEffect> UIEffect::AddEffect(const Ref<engine::Component>& obj, const std::string& path, float showTime, bool clip,
                                  float width, float height, int order) {
    // A missing component is passed on as a missing object, for which the other overload returns
    // none.
    return AddEffect(obj ? Ref<SceneObject>(&obj->Owner()) : nullptr, path, showTime, clip, width, height, order);
}

Ref<UIDepth> UIEffect::GetUIDepth(const engine::Transform* trans) {
    return trans ? Utils::GetComponentInParent<UIDepth>(&trans->Owner()) : nullptr;
}

void UIEffect::SetEffectInfo(const std::string& path, float showTime, bool clipFlag, float width, float height) {
    // The same path leaves the running effect as it is, and the new time, clip flag and size are
    // not taken over either.
    if (path == effectPath) return;
    ForgetInstance();
    effectHeight = height;
    effectPath = path;
    showTimeLength = showTime;
    effectWidth = width;
    clip = clipFlag;
    UpdateActive();
}

bool UIEffect::HasInstance() const {
    return effect && !effect->Destroyed();
}

void UIEffect::ForgetInstance() {
    // `effect` is emptied before the instance is destroyed, so code that runs during the
    // destruction finds no instance, and a load callback still waiting for the old one no longer
    // matches.
    if (const std::shared_ptr<IPrefab> instance = std::exchange(effect, nullptr)) instance->Destroy();
}

void UIEffect::UpdateActive() {
    // Once the release has begun, a late call must not create a new instance that nobody would
    // destroy.
    if (destroying) return;
    if (Enabled() && Owner().ActiveInHierarchy()) {
        if (effectPath.empty()) {
            ForgetInstance();
            return;
        }
        if (!HasInstance()) {
            effect = IResourceManager::CreatePrefab(effectPath, true);
            if (!effect) return;
            if (clip) effect->needUpdateMaterial = true;
            effect->SetObjParent(&Owner());
            Init();
            // Only now, stored, marked and parented, may the instance be set up, whenever its load ends.
            if (effect->Complete()) {
                LoadEffectCallBack();
            } else {
                // The callback holds the instance it waits for, so a newer one cannot share its
                // address. If `effect` was replaced or dropped during the load, the comparison
                // fails and the late result is ignored.
                const std::shared_ptr<IPrefab> waited = effect;
                effect->AddCreateCallBack(engine::Callback<void(const std::shared_ptr<IResourceInstance>&)>::While(
                    this, [this, waited](const std::shared_ptr<IResourceInstance>&) {
                        if (effect == waited) LoadEffectCallBack();
                    }));
            }
        } else {
            // The start time is not set again here, so time spent hidden counts towards
            // `showTimeLength`.
            effect->SetActive(true);
            Init();
        }
        return;
    }
    if (!HasInstance()) return;
    if (autoDestroy) {
        ForgetInstance();
    } else {
        effect->SetActive(false);
    }
}

void UIEffect::OnDisable() {
    clipSent = false;
    oldMaskPos = {};
    oldMaskSize = {};
    UpdateActive();
}

void UIEffect::Init() {
    // The rectangle and the mask are looked up once, at the first load; moving the object under
    // another mask later does not change `mask`.
    if (inited) return;
    inited = true;
    // `parent` is the rectangle of the effect's own object, not of the object above it.
    parent = engine::RectTransform::Of(Owner());
    const Ref<SceneObject> self = &Owner();
    Ref<SceneObject> holder;
    // A `RectMask` anywhere above wins over a `Mask`, even when the `Mask` is nearer.
    if (const Ref<engine::RectMask> rectMask = Utils::GetComponentInParent<engine::RectMask>(self)) {
        holder = &rectMask->Owner();
    } else if (const Ref<engine::Mask> stencil = Utils::GetComponentInParent<engine::Mask>(self)) {
        holder = &stencil->Owner();
    }
    mask = holder ? engine::RectTransform::Of(*holder) : nullptr;
}

void UIEffect::LoadEffectCallBack() {
    if (!HasInstance()) return;
    // The show time starts when the load ends, so a slow load does not shorten it.
    beginShowTime = engine::Time::Now();
    ReflushOrder();
    effect->SetLayer(Owner().Layer());
    if (clip && effect->needUpdateMaterial) effect->CreateModleHelper();
    UpdateRect();
    if (clip && effect->Complete()) effect->needUpdateMaterial = true;
    // `UpdateRect` returns before placing anything when there is no rectangle or an effect size is
    // 0; this call applies the position and the current scale in those cases too.
    UpdatePosAndScale();
}

void UIEffect::ReflushOrder() {
    if (!effect || !effect->gameObject()) return;
    UIDepth::Get(effect->gameObject())->SetOrder(orderOffset, false);
}

// Replaces the offset and does not add to it. Before the instance has an object, the value is just
// stored, and `LoadEffectCallBack` applies it.
void UIEffect::AddDepth(int offsetsortingOrder) {
    orderOffset = offsetsortingOrder;
    ReflushOrder();
}

void UIEffect::UpdateRect() {
    const auto* rect = engine::RectTransform::Of(Owner());
    if (!rect) return;
    // The size fitted to, so that the late update sees every later change, also one in the frame of the load.
    lastSize = rect->Size();
    if (!HasInstance() || effectWidth == 0 || effectHeight == 0) return;
    const Vector3 local = GetTransform().LocalScale();
    const engine::Vector2 size = rect->Size();
    // An effect made for a width of 200 on a rectangle 300 wide with a local scale of 1 gets an x
    // scale of 1.5. The check above keeps a size of 0 out of the division.
    vScale = {local.x * size.x / effectWidth, local.y * size.y / effectHeight, local.z};
    UpdatePosAndScale();
}

void UIEffect::UpdatePosAndScale() {
    if (!HasInstance()) return;
    effect->SetPosition(vPos);
    effect->SetScale(vScale);
}

void UIEffect::SetPosition(float posX, float posY) {
    vPos.x = posX;
    vPos.y = posY;
    if (HasInstance() && effect->Complete()) UpdatePosAndScale();
}

void UIEffect::RePlay() {
    if (!HasInstance() || !effect->Complete()) return;
    beginShowTime = engine::Time::Now();
    effect->SetActiveRecursively(false);
    effect->SetActiveRecursively(true);
}

void UIEffect::Destroy() {
    ForgetInstance();
    finishCallback = nullptr;
    engine::DestroyNow(Ref<UIEffect>(this));
}

void UIEffect::OnUiCache() {
    // The callback is cleared before the component goes, so the release that follows finds none to
    // run. `Destroy` differs: it leaves `destroyCallback` in place.
    destroyCallback = nullptr;
    engine::DestroyNow(Ref<UIEffect>(this));
}

void UIEffect::OnLateUpdate() {
    if (!HasInstance() || !effect->Complete()) return;
    if (const auto* rect = engine::RectTransform::Of(Owner()); rect && lastSize != rect->Size()) UpdateRect();
    // A length of 0 or less lets the effect play without a time limit.
    if (showTimeLength > 0 && engine::Time::Now() - beginShowTime > showTimeLength) {
        // `Destroy` clears `finishCallback` and destroys this component, so the callback is copied
        // first and no member is touched after it.
        const engine::Action finished = finishCallback;
        Destroy();
        finished();
        return;
    }
    if (clip && mask) {
        const bool overlapping = !parent || Overlap(WorldRect(*parent), WorldRect(*mask));
        effect->SetActive(overlapping);
        UpdateClip(overlapping);
    }
}

void UIEffect::UpdateClip(bool active) {
    if (!active || !effect || !effect->gameObject() || !mask) {
        // Forgetting that the rectangle was sent makes the next overlapping frame send it again,
        // even if the mask has not moved.
        clipSent = false;
        oldMaskPos = {};
        return;
    }
    const Vector3 maskPos = mask->Position();
    const engine::Vector2 maskSize = mask->SizeDelta();
    if (clipSent && maskPos == oldMaskPos && maskSize == oldMaskSize) return;
    std::array<Vector3, 4>& corners = s_corners();
    corners = mask->WorldCorners();
    oldMaskPos = maskPos;
    oldMaskSize = maskSize;
    clipSent = true;
    // The vector holds two corners, not a corner and a size: a mask from (10, 20) to (110, 70) is
    // sent as (10, 20, 110, 70).
    effect->SetVectorWithChildren("_ClipRect", {corners[0].x, corners[0].y, corners[2].x, corners[2].y});
}

void UIEffect::OnRelease() {
    destroying = true;
    ForgetInstance();
    finishCallback = nullptr;
    if (const engine::Action callback = std::exchange(destroyCallback, nullptr)) callback();
}

void AutoLoadUIEffect::Describe(engine::Fields<AutoLoadUIEffect>& fields) {
    fields.Add("effectPath", &AutoLoadUIEffect::effectPath)
        .Add("showTimeLength", &AutoLoadUIEffect::showTimeLength)
        .Add("effectSize", &AutoLoadUIEffect::effectSize)
        .Add("clip", &AutoLoadUIEffect::clip)
        .Add("orderOffset", &AutoLoadUIEffect::orderOffset)
        .Add("reloadOnEnable", &AutoLoadUIEffect::reloadOnEnable)
        .Add("delay", &AutoLoadUIEffect::delay);
}

void AutoLoadUIEffect::LoadEffect() {
    if (added) return;
    // Both "ui/star" and "ui/star.pakx" give "uires/effect/ui/star.pakx".
    const std::string path = effectPath.ends_with(".pakx") ? fmt::format("uires/effect/{0}", effectPath)
                                                           : fmt::format("uires/effect/{0}.pakx", effectPath);
    added = UIEffect::AddEffect(Ref<SceneObject>(&Owner()), path, showTimeLength, clip, effectSize.x, effectSize.y,
                                orderOffset);
    // With `reloadOnEnable` the instance is destroyed when the effect is disabled and loaded anew
    // when it is enabled; otherwise it is hidden and shown again.
    if (added) added->autoDestroy = reloadOnEnable;
}

void AutoLoadUIEffect::OnUiReuse() {
    // A call still pending from before is dropped, so the delay starts afresh.
    CancelCall("LoadEffect");
    Schedule();
}

void AutoLoadUIEffect::Schedule() {
    if (delay > 0) {
        CallLater("LoadEffect", delay, {this, &AutoLoadUIEffect::LoadEffect});
    } else {
        LoadEffect();
    }
}

void UIEffectFly::Describe(engine::Fields<UIEffectFly>& fields) {
    fields.Add("destLocalPos", &UIEffectFly::destLocalPos)
        .Add("speed", &UIEffectFly::speed)
        .Add("acceleratedSpeed", &UIEffectFly::acceleratedSpeed);
}

void UIEffectFly::OnStart() {
    Owner().SetActive(true);
    sourcePos = GetTransform().LocalPosition();
    const Vector3 way = destLocalPos - sourcePos;
    allDistance = Length(way);
    normalDirectVector = Normalized(way);
}

void UIEffectFly::OnUpdate() {
    // The arrival sets the flag and the next update acts on it, so the object stays at its target
    // for one update.
    if (needDestroy) {
        // Doomed first, at the end of the frame, so that a callback that raises is not called again.
        engine::Destroy(Ref<SceneObject>(&Owner()));
        completeAction();
        return;
    }
    usedTime += engine::Time::Delta();
    const float t = usedTime;
    // Distance under constant acceleration: speed 100 and acceleration 50 give 200 + 100 = 300
    // after 2 seconds. A target equal to the start has distance 0 and is reached at the first
    // update when neither value is negative.
    const float s = speed * t + t * (t * acceleratedSpeed * 0.5f);
    if (s >= allDistance) {
        GetTransform().SetLocalPosition(destLocalPos);
        needDestroy = true;
        return;
    }
    const Vector3 at = sourcePos + normalDirectVector * s;
    // The z is held at 100 during the flight; the target's own z applies on arrival.
    GetTransform().SetLocalPosition({at.x, at.y, 100});
}
