/*
 * Shows a rate on two stacked sliders and sets the sprite of their fill image. Slider() stores the
 * rate and its time and moves the main slider at once; OnUpdate then draws the second one after it
 * for as long as `start` is set. BubblePrefab only passes a text on to its label.
 */
#include "behaviour/head/blood_slider_prefab.h"

#include "assets/texture_loader.h"
#include "engine/canvas/controls/slider.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"

MIREL_REGISTER(BloodSliderPrefab);
MIREL_REGISTER(BubblePrefab);

namespace {

constexpr const char* kAtlasFolder = "uires/atlas/";
constexpr const char* kRelationAtlas = "uires/atlas/pic.pakx";
constexpr const char* kFriendSprite = "pic_0039";
constexpr const char* kFoeSprite = "pic_0037";

/// Clamps to 0..1; NaN counts as 0.
float ClampRate(float rate) {
    return rate > 0 ? (rate < 1 ? rate : 1) : 0;
}

void SetUp(const engine::Ref<engine::Slider>& slider) {
    if (!slider) return;
    slider->SetMinValue(0);
    slider->SetMaxValue(1);
    slider->SetValue(1);
}

}  // namespace

void BloodSliderPrefab::Describe(engine::Fields<BloodSliderPrefab>& fields) {
    fields.Add("mainSlider", &BloodSliderPrefab::mainSlider)
        .Add("virtualSlider", &BloodSliderPrefab::virtualSlider)
        .Add("process", &BloodSliderPrefab::process);
}

void BloodSliderPrefab::OnCreate() {
    curRate = 1;
    SetUp(mainSlider);
    SetUp(virtualSlider);
}

void BloodSliderPrefab::OnEnable() {
    // With `start` cleared, the next rate goes to both sliders at once, so a bar switched on again
    // does not trail from an old value.
    start = false;
}

void BloodSliderPrefab::SetRelationType(int relation) {
    // The initial -1 equals neither 0 nor 1, so the first choice always gets through to the
    // sprite.
    if (relation == isFreind) return;
    isFreind = relation;
    ShowSprite(kRelationAtlas, relation == 1 ? kFriendSprite : kFoeSprite);
}

void BloodSliderPrefab::Slider(float rate) {
    lastRateTime = engine::Time::Now();
    const float r = ClampRate(rate);
    if (!start) {
        start = true;
        if (virtualSlider) virtualSlider->SetValue(r);
    }
    curRate = r;
    if (mainSlider) mainSlider->SetValue(r);
}

void BloodSliderPrefab::SetBlueBarIcon(const std::string& bundle, const std::string& name) {
    if (process) process->SetColor(engine::Color::white);
    ShowSprite(kAtlasFolder + bundle, name);
    // A lag of 0 makes OnUpdate take t = 1, which also keeps it from dividing by zero.
    diffTime = 0;
}

void BloodSliderPrefab::OnUpdate() {
    if (!start) return;
    if (!virtualSlider) {
        start = false;
        return;
    }
    const float t = diffTime > 0 ? ClampRate((engine::Time::Now() - lastRateTime) / diffTime) : 1;
    // Starts from the value now shown, not from the one at the time of the hit, so the steps build
    // on each other: from 1 toward 0.5, t = 0.2 gives 0.9, and t = 0.4 then gives 0.74.
    const float from = virtualSlider->GetValue();
    // At the end of the lag the value is exact, so that the bar comes to rest.
    virtualSlider->SetValue(t >= 1 ? curRate : from + (curRate - from) * t);
    if (virtualSlider->GetValue() == curRate) start = false;
}

void BloodSliderPrefab::ShowSprite(const std::string& bundle, const std::string& name) {
    if (!process) return;
    if (const engine::Ref<TextureLoader> loader = TextureLoader::Get(process))
        loader->SetTexturePath(bundle, name, true);
}

void BubblePrefab::Describe(engine::Fields<BubblePrefab>& fields) {
    fields.Add("label", &BubblePrefab::label).Add("oneLine", &BubblePrefab::oneLine);
}

void BubblePrefab::Content(const std::string& str) {
    if (label) label->SetText(str);
}
