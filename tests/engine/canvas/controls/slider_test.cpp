/*
 * Checks how a slider turns presses and drags into a value, and how it places its fill and handle
 * for that value. The slider is 200 units wide from x = 100 and runs to 10, so 20 units make a
 * step of 1. Values set from code and by the pointer go through the same limits, and the listener
 * records the changes.
 */
#include "engine/canvas/controls/slider.h"

#include <gtest/gtest.h>

#include "engine/canvas/canvas_group.h"
#include "engine/canvas/graphics/image.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

class SliderTest : public testing::TestWithParam<test::CanvasRig::Hand> {
protected:
    SliderTest() {
        slider->Owner().AddComponent<Image>();
        // With no size of its own the fill is as wide as its anchors make it, while the handle
        // keeps 20 units around its anchor.
        fill->Rectangle().SetSizeDelta({});
        handle->Rectangle().SetSizeDelta({20, 0});
        for (const Ref<Image>& part : {fill, handle}) part->Rectangle().SetAnchoredPosition({});
        slider->SetFillRect(&fill->Rectangle());
        slider->SetHandleRect(&handle->Rectangle());
        slider->SetTargetGraphic(handle);
        slider->SetMaxValue(10);
        slider->onValueChanged.Add([this](float value) { reports.push_back(value); });
        test::Step();
    }

    test::CanvasRig rig{{800, 600}, GetParam()};
    Ref<Slider> slider = rig.Add<Slider>({100, 100, 200, 20});
    Ref<Image> fill = rig.Add<Image>({}, slider);
    Ref<Image> handle = rig.Add<Image>({}, slider);
    std::vector<float> reports;
};

INSTANTIATE_TEST_SUITE_P(, SliderTest, testing::Values(test::CanvasRig::Hand::Finger, test::CanvasRig::Hand::Mouse));

TEST_P(SliderTest, JumpsToAPressButLetsItsHandleBeGripped) {
    rig.Tap({150, 110});
    EXPECT_NEAR(slider->GetValue(), 2.5, 1e-3);
    EXPECT_NEAR(fill->Rectangle().Size().x, 50, 0.01);

    // The handle spans 140 to 160, so this press grips it 6 units right of its centre and changes
    // nothing. The grip is kept: at 160 the centre is 154, and 54 / 20 = 2.7.
    rig.Press({156, 110});
    EXPECT_EQ(reports.size(), 1u);
    EXPECT_EQ(handle->GetRenderer().Tint(), slider->GetTints().pressed);
    rig.MoveTo({160, 110});
    EXPECT_NEAR(slider->GetValue(), 2.7, 1e-3);
    rig.MoveTo({700, 400});
    rig.Release();
    EXPECT_EQ(slider->GetValue(), 10);
    EXPECT_NEAR(rig.CenterOf(*handle).x, 300, 0.01);

    slider->Owner().AddComponent<CanvasGroup>()->SetInteractable(false);
    rig.Tap({150, 110});
    EXPECT_EQ(slider->GetValue(), 10);
}

TEST_P(SliderTest, LimitsItsValueAndShowsItInEitherDirectionOrAsAFillAmount) {
    slider->SetWholeNumbers(true);
    // 2.9 rounds to the 3 already held and is not reported, 99 is cut to 10, and NaN falls back to
    // 0.
    for (const float value : {3.4f, 2.9f, 99.f, NAN, 4.f}) slider->SetValue(value);
    EXPECT_EQ(reports, (std::vector<float>{3, 10, 0, 4}));

    slider->SetDirection(Slider::Direction::RightToLeft);
    // At 4 of 10 the fill is 80 wide and now grows from the right, from 220 to 300.
    EXPECT_NEAR(rig.CenterOf(*fill).x, 260, 0.01);

    // A filled image shows the value by its fill amount, 7 / 10, instead of by its width.
    fill->SetType(Image::Type::Filled);
    slider->SetValue(7);
    EXPECT_FLOAT_EQ(fill->FillAmount(), 0.7f);
}

}  // namespace
}  // namespace engine
