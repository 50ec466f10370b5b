/*
 * Builds a holder above an actor and fills it with bars and a bubble as they are asked for. A
 * setter picks the key, boss or plain, and has InitHeadObj clone the template if nothing is filed
 * under it; the clone is then kept in one of two maps and updated in place. TextParent() creates
 * the holder when it is missing, which in turn needs the InteractiveObject found by InterActive().
 * NumberLookAt separately copies a camera's rotation.
 */
#include "behaviour/head/head_text_ctrl.h"

#include <array>

#include "assets/i_resource.h"
#include "behaviour/head/blood_slider_prefab.h"
#include "engine/canvas/canvas.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "foundation/utils/hierarchy.h"
#include "game/game_center.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/fitting/followers.h"
#include "world/interactive_object.h"

MIREL_REGISTER(HeadTextCtrl);
MIREL_REGISTER(NumberLookAt);

namespace {

/// Below 0.003 a bar counts as empty.
constexpr float kEmptyRate = 0.003f;
constexpr const char* kBubbleCall = "HideBubble";

struct Widget {
    const char* templateName;
    engine::Vector3 anchor;
};

/// By FlagType: the UI template each kind is cloned from, and its place in the holder.
constexpr std::array<Widget, 5> kWidgets{{
    {"bloodbar", {0, -8, 0}},
    {"bloodbar", {0, -18, 0}},
    {"bloodbar_boss", {0, -13, 0}},
    {"bluebar_boss", {0, -24, 0}},
    {"bubble", {10, 56, 0}},
}};

// A negative kind turns into a huge unsigned index, so the one comparison rejects values on both
// sides of the table.
const Widget* WidgetOf(FlagType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kWidgets.size() ? &kWidgets[index] : nullptr;
}

}  // namespace

void HeadTextCtrl::OnCreate() {
    isBoss = false;
    // If no InteractiveObject is found yet, this builds nothing, and TextParent() tries again on a
    // later request.
    InitTextParent();
}

engine::Ref<InteractiveObject> HeadTextCtrl::InterActive() {
    if (interActive) return interActive;
    interActive = Owner().GetComponent<InteractiveObject>();
    // Looks one level up and no further. A miss is not remembered, so the next call searches
    // again.
    if (!interActive) {
        if (const engine::Ref<engine::Transform> parent = Owner().GetTransform().Parent()) {
            interActive = parent->Owner().GetComponent<InteractiveObject>();
        }
    }
    return interActive;
}

engine::Ref<engine::SceneObject> HeadTextCtrl::TextParent() {
    if (!textParent) InitTextParent();
    return textParent;
}

// Builds a fresh canvas on each call without looking at textParent; go through TextParent() to
// reuse the one that exists.
void HeadTextCtrl::InitTextParent() {
    const engine::Ref<InteractiveObject> owner = InterActive();
    if (!owner) return;
    const engine::Ref<engine::SceneObject> canvas = engine::SceneObject::Create("HeadTextCanvas");
    canvas->AddComponent<engine::Canvas>();
    engine::Transform& holder = canvas->GetTransform();
    // The scale is set under the owner and then carried over with the world transform kept, so the
    // holder's size follows the owner's scale and not this object's own. Rotation and position are
    // set after the move because they are meant relative to this object.
    holder.SetParent(&owner->Owner().GetTransform());
    holder.SetLocalScale(engine::Vector3::one);
    holder.SetParent(&Owner().GetTransform(), engine::Keep::World);
    holder.SetLocalRotation(engine::Quaternion::identity);
    // The height is taken once, at this moment: a name height of 2 with a scale value of 1.5 puts
    // the holder at 3.
    holder.SetLocalPosition({0, owner->NameHeight() * owner->ScaleBuffValue(), 0});
    EngineExtends::SetMaskLayer(canvas, owner->Owner().Layer());
    const engine::Ref<LookAt> billboard = canvas->AddComponent<LookAt>();
    if (GameCenter::cameraMng) billboard->target = GameCenter::cameraMng->mainCamera;

    const engine::Ref<engine::SceneObject> text = engine::SceneObject::Create("HeadText");
    engine::Transform& textTransform = text->GetTransform();
    textTransform.SetParent(&holder, engine::Keep::Local);
    // Brings template units down to a hundredth: the bubble's anchor (10, 56) ends up 0.1 to the
    // side and 0.56 above the holder's origin.
    textTransform.SetLocalScale({0.01f, 0.01f, 0.01f});
    textTransform.SetLocalPosition({0, 0, 0});
    textTransform.SetLocalRotation(engine::Quaternion::identity);
    textParent = text;
}

engine::Vector3 HeadTextCtrl::InitAchor(FlagType type) {
    const Widget* widget = WidgetOf(type);
    return widget ? widget->anchor : engine::Vector3{};
}

// A failed attempt files nothing, so the map still lacks the key and the next setter call tries
// the clone again.
void HeadTextCtrl::InitHeadObj(FlagType type) {
    if (!InterActive()) {
        engine::Log::Error("基本元素才可以带有头顶文字！");
        return;
    }
    if (!TextParent()) {
        engine::Log::Error("组件启动出错！");
        return;
    }
    const Widget* widget = WidgetOf(type);
    const engine::Ref<engine::SceneObject> clone =
        widget ? IResourceManager::GetPrefabGameObject(widget->templateName) : nullptr;
    // A package that is missing gives an empty object, which counts as no clone.
    const engine::Ref<BubblePrefab> bubble =
        clone && type == FlagType::Bubble ? clone->GetComponent<BubblePrefab>() : nullptr;
    const engine::Ref<BloodSliderPrefab> bar =
        clone && type != FlagType::Bubble ? clone->GetComponent<BloodSliderPrefab>() : nullptr;
    // A kind outside the table, a missing template and a template without the expected component
    // all end here; in the last case the clone exists and must be destroyed, or it would stay
    // behind without a parent.
    if (!bubble && !bar) {
        if (clone) engine::DestroyNow(clone);
        engine::Log::Error("找不到文字预制！");
        return;
    }
    engine::Transform& transform = clone->GetTransform();
    transform.SetParent(&textParent->GetTransform(), engine::Keep::Local);
    transform.SetLocalRotation(engine::Quaternion::identity);
    transform.SetLocalScale(engine::Vector3::one);
    transform.SetLocalPosition(InitAchor(type));
    EngineExtends::SetMaskLayer(clone, interActive->Owner().Layer());
    if (bubble) {
        bubbleObjDic.Set(type, bubble);
    } else {
        bloodSliderObjDic.Set(type, bar);
    }
}

void HeadTextCtrl::SetObjIsBoss(bool value) {
    // Set this before the first rate: a bar already made stays filed under its old key, which
    // SetBlood and SetBlueBar no longer use.
    isBoss = value;
}

void HeadTextCtrl::SetBlood(float rate, bool isFreind) {
    const FlagType key = isBoss ? FlagType::BloodBossSlider : FlagType::BloodSlider;
    if (!bloodSliderObjDic.Contains(key)) InitHeadObj(key);
    const engine::Ref<BloodSliderPrefab> bar = bloodSliderObjDic.Get(key);
    if (!bar) return;
    const bool shown = rate > kEmptyRate;
    // Switched on before the rate is passed, since the bar's OnEnable clears `start` and would
    // otherwise undo what Slider() has just set.
    bar->Owner().SetActive(shown);
    SetBloodEnable(key, isFreind);
    bar->Slider(shown ? rate : 0);
}

void HeadTextCtrl::SetBloodEnable(FlagType objType, bool isFreind) {
    if (const engine::Ref<BloodSliderPrefab> bar = bloodSliderObjDic.Get(objType))
        bar->SetRelationType(isFreind ? 1 : 0);
}

void HeadTextCtrl::SetBlueBar(float rate) {
    const FlagType key = isBoss ? FlagType::BlueBossSlider : FlagType::BlueSlider;
    if (!bloodSliderObjDic.Contains(key)) InitHeadObj(key);
    if (const engine::Ref<BloodSliderPrefab> bar = bloodSliderObjDic.Get(key))
        bar->Slider(rate > kEmptyRate ? rate : 0);
}

void HeadTextCtrl::SetBlueBarIcon(const std::string& assetBlundeName, const std::string& assetName) {
    const FlagType key = isBoss ? FlagType::BlueBossSlider : FlagType::BlueSlider;
    // Creates nothing: an icon set before the first SetBlueBar for this key is dropped.
    if (const engine::Ref<BloodSliderPrefab> bar = bloodSliderObjDic.Get(key)) {
        bar->SetBlueBarIcon(assetBlundeName, assetName);
    }
}

void HeadTextCtrl::HideBlood(bool ishide) {
    // Goes over every filed bar, blood and blue, plain and boss.
    for (const auto& [type, bar] : bloodSliderObjDic) {
        if (bar) bar->Owner().SetActive(!ishide);
    }
}

void HeadTextCtrl::SetBubble(FlagType type, const std::string& text, float time) {
    // A hide left pending by an earlier text would cut this one short.
    CancelCall(kBubbleCall);
    if (text.empty()) {
        HideBubble(type);
        return;
    }
    if (!bubbleObjDic.Contains(type)) InitHeadObj(type);
    const engine::Ref<BubblePrefab> bubble = bubbleObjDic.Get(type);
    if (!bubble) return;
    bubble->Content(text);
    bubble->Owner().SetActive(true);
    // A time of 0 or less leaves the text up until the next call. One call name serves all kinds,
    // so only one hide can be pending per object.
    if (time > 0) CallLater(kBubbleCall, time, [this, type] { HideBubble(type); });
}

void HeadTextCtrl::HideBubble(FlagType type) {
    const engine::Ref<BubblePrefab> bubble = bubbleObjDic.Get(type);
    if (!bubble) return;
    bubble->Content("");
    bubble->Owner().SetActive(false);
}

void NumberLookAt::Describe(engine::Fields<NumberLookAt>& fields) {
    fields.Add("target", &NumberLookAt::target);
}

void NumberLookAt::OnUpdate() {
    // Takes over the rotation instead of aiming at the camera's position, so the object stays
    // parallel to the view wherever it stands.
    if (target) Owner().GetTransform().SetRotation(target->Owner().GetTransform().Rotation());
}
