/*
 * Checks two components that advance with the frame clock, one revealing text and one stepping
 * through sprites. Each test attaches the component to a canvas graphic, advances frames of a
 * chosen length with test::Step and compares what the graphic then shows.
 */
#include <gtest/gtest.h>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/text/text.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/test_font.h"
#include "ui/widgets/text/sprite_frame_anim.h"
#include "ui/widgets/text/typewriter_effect.h"

namespace {

using namespace engine;

TEST(TypewriterEffectTest, RevealsOneCharacterAFrameAtMostAndCallsBackOnTheLast) {
    test::CanvasRig rig;
    const Ref<Text> text = rig.Add<Text>({0, 0, 10, 30});
    text->SetFont(test::MakeFont());
    const Ref<TypewriterEffect> effect = text->Owner().AddComponent<TypewriterEffect>();
    int done = 0;
    effect->Play("a😀c", [&] { ++done; });
    // The rectangle starts 10 wide, so Play has already widened it before the first character
    // shows.
    EXPECT_GT(text->Rectangle().LocalRect().width, 10);
    std::vector<std::string> shown;
    // Even 0.35 s reveals just one character, and the four-byte emoji counts as one; the fourth
    // step shows that the callback is not repeated.
    for (const double step : {0.35, 0.01, 0.01, 0.05}) {
        test::Step(1, step);
        shown.push_back(text->GetText());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "a😀", "a😀c", "a😀c"}));
    EXPECT_EQ(done, 1);

    effect->Play("", [&] { ++done; });
    EXPECT_EQ(done, 2);
}

TEST(SpriteFrameAnimTest, StepsOnceAnIntervalAndStopsPastTheEndWithoutLooping) {
    test::CanvasRig rig;
    const Ref<Image> image = rig.Add<Image>({0, 0, 10, 10});
    std::vector<Ref<Sprite>> sprites;
    for (int i = 0; i < 3; ++i)
        sprites.push_back(MakeAsset<Sprite>(MakeAsset<Texture2D>(Bitmap(4, 4)), Rect{0, 0, 4, 4}));
    const Ref<SpriteFrameAnim> anim = image->Owner().AddComponent<SpriteFrameAnim>();
    anim->Init(sprites, true, true, false, 0.1f);
    std::vector<int> frames;
    for (int i = 0; i < 4; ++i) {
        // Just over the 0.1 s interval, so each step moves one frame: 1, 2, 3. Frame 3 is one past
        // the last index, while the image keeps sprites[2].
        test::Step(1, 0.11);
        frames.push_back(anim->Frame());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 3, 3}));
    EXPECT_EQ(image->GetSprite(), sprites[2]);
    EXPECT_FALSE(anim->IsPlaying());
    anim->PlayReverse();
    test::Step(1, 0.11);
    EXPECT_EQ(anim->Frame(), 2);

    // An empty list leaves the image's sprite as it was.
    anim->Init({}, false, false, true, 0.5f);
    EXPECT_EQ(image->GetSprite(), sprites[2]);
}

}  // namespace
