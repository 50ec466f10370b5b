#pragma once

#include <string>

#include "engine/core/behaviour.h"

namespace engine {
class Image;
class Slider;
class Text;
}  // namespace engine

/// A head bar, on the bar templates: a main slider that jumps to each new rate and a second one behind it that
/// catches up, plus the fill image whose sprite tells friend from foe.
class BloodSliderPrefab : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BloodSliderPrefab>& fields);

    /// 1 shows the friend sprite, anything else the foe's; loads only on a change.
    void SetRelationType(int isFreind);
    /// Clamps to 0..1. The second slider takes the first rate of a sequence at once and lags behind the later ones.
    void Slider(float rate);
    /// Shows a resource icon of "uires/atlas/" + `bundle` in white; the second slider then follows at once.
    void SetBlueBarIcon(const std::string& bundle, const std::string& name);

    /// -1 until a relation is chosen.
    int isFreind = -1;
    engine::Ref<engine::Slider> mainSlider;
    engine::Ref<engine::Slider> virtualSlider;
    engine::Ref<engine::Image> process;
    float curRate = 1;
    /// How long the second slider takes to catch up, in seconds.
    float diffTime = 0.5f;
    float lastRateTime = 0;
    /// The second slider is moving toward `curRate`.
    bool start = false;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;
    void ShowSprite(const std::string& bundle, const std::string& name);
};

/// The speech bubble, on the bubble template.
class BubblePrefab : public engine::Behaviour {
public:
    static void Describe(engine::Fields<BubblePrefab>& fields);

    /// A bubble without a label ignores its text.
    void Content(const std::string& str);

    engine::Ref<engine::Text> label;
    engine::Ref<engine::Image> oneLine;
};
