#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/canvas/graphics/image.h"
#include "engine/render/bitmap.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/test_content.h"
#include "ui/guide/guide_mask.h"
#include "ui/guide/tips_guide_mask.h"
#include "ui/i_button.h"

namespace test {

/// The shader "UI/GuideMask" as the content holds it: the image's colour, with the hole of "_MaskCull" left clear.
extern const char* const kGuideMaskShader;

/// An 800 x 600 screen: a white backdrop, the red button "Target" (200 x 100 about (400, 300)) and the green button
/// "Other" (100 x 60 about (100, 100)), and above them the tutorial mask and the tips mask of packed templates, whose
/// arrows, rings and mask colours are there to be seen. The rings are clear, so that the hole shows through them.
class GuideWorld {
public:
    static constexpr engine::Vector2 kTargetCentre{400, 300};
    static constexpr engine::Vector2 kOtherCentre{100, 100};

    GuideWorld();

    /// What the buttons and the masks' callbacks heard, in order.
    std::vector<std::string> heard;

    /// Steps a frame of this length and reads the screen.
    engine::Bitmap Frame(double seconds = 0.02) const;
    // Finger 0, a frame each of `seconds`.
    void Press(engine::Vector2 point, double seconds = 0.02) const;
    void MoveTo(engine::Vector2 point, double seconds = 0.02) const;
    void Release(engine::Vector2 point, double seconds = 0.02) const;
    void Tap(engine::Vector2 point, double seconds = 0.02) const;
    /// Presses, moves in steps of 10 pixels and releases.
    void Drag(engine::Vector2 from, engine::Vector2 to) const;

    std::unique_ptr<TestContent> content;
    std::unique_ptr<CanvasRig> rig;
    engine::Ref<engine::Package> shaders;
    engine::Ref<IButton> target;
    engine::Ref<IButton> other;
    engine::Ref<GuideMask> mask;
    engine::Ref<TipsGuideMask> tips;
};

}  // namespace test
