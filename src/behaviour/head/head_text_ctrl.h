#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/vector.h"
#include "foundation/containers/ordered_map.h"

namespace engine {
class Camera;
}
class BloodSliderPrefab;
class BubblePrefab;
class InteractiveObject;

/// The kinds of head widgets.
enum class FlagType { BloodSlider = 0, BlueSlider = 1, BloodBossSlider = 2, BlueBossSlider = 3, Bubble = 4 };

/// What floats above an actor's head: the HP and MP bars, their boss kinds and a speech bubble. At creation it builds a
/// billboard holder above the actor; each widget is cloned from its UI template into that holder on first use. The
/// damage numbers use the holder as their anchor.
class HeadTextCtrl : public engine::Behaviour {
public:
    /// The object's own InteractiveObject, else its parent's; cached.
    engine::Ref<InteractiveObject> InterActive();
    /// Built first when missing; none without an InteractiveObject.
    engine::Ref<engine::SceneObject> TextParent();
    void InitTextParent();
    /// The widget's place in the holder; zero for an unknown kind.
    static engine::Vector3 InitAchor(FlagType type);
    /// Clones the kind's template into the holder and files it.
    void InitHeadObj(FlagType type);
    /// The bars created afterwards, and the keys used afterwards, follow it.
    void SetObjIsBoss(bool isBoss);
    /// Rates of 0.003 or less show 0 and hide the bar.
    void SetBlood(float rate, bool isFreind);
    void SetBloodEnable(FlagType objType, bool isFreind);
    /// Rates of 0.003 or less show 0; the bar stays visible.
    void SetBlueBar(float rate);
    void SetBlueBarIcon(const std::string& assetBlundeName, const std::string& assetName);
    void HideBlood(bool ishide);
    /// Shows the text, hidden again after `time` seconds when that is above 0; an empty text hides the bubble. Each
    /// call cancels the hide that an earlier one left pending.
    void SetBubble(FlagType type, const std::string& text, float time);
    void SetFlagsActive(bool) {}

    /// The "HeadText" holder.
    engine::Ref<engine::SceneObject> textParent;
    engine::Ref<InteractiveObject> interActive;
    OrderedMap<FlagType, engine::Ref<BubblePrefab>> bubbleObjDic;
    OrderedMap<FlagType, engine::Ref<BloodSliderPrefab>> bloodSliderObjDic;
    bool isBoss = false;

private:
    void OnCreate() override;
    /// Clears and hides the bubble of that kind, when there is one.
    void HideBubble(FlagType type);
};

/// Gives its object the world rotation of a camera every frame; on templates.
class NumberLookAt : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NumberLookAt>& fields);

    engine::Ref<engine::Camera> target;

private:
    void OnUpdate() override;
};
