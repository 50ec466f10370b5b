/*
 * Renders rich text with an inline icon and a link on top of a clickable graphic, then checks how
 * the tags are parsed, which pixels are drawn and where taps go. The fixture serves the icon from
 * test content and makes the text a child of the button. Link arguments go into the fixture's list
 * while the button counts its own clicks, so a tap can be traced to its receiver.
 */
#include <gtest/gtest.h>

#include "assets/ab_manager.h"
#include "assets/i_resource.h"
#include "assets/texture_loader.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/graphics/image.h"
#include "engine/device/application.h"
#include "engine/render/bitmap.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "support/engine/test_font.h"
#include "ui/widgets/text/rich_text.h"

namespace {

using namespace engine;

class Button : public Graphic, public PointerClickHandler {
public:
    void OnPointerClick(PointerEvent&) override { ++clicks; }
    int clicks = 0;
};

// The image is solid red, so counting red pixels measures the drawn icon.
test::TestContent::Sources Icons() {
    return {{"packages/uires/icons.pakx/coin.png", Bitmap(8, 8, {255, 0, 0, 255}).EncodePng()},
            {"packages/uires/icons.pakx/coin.png.json", R"({"sprite": true})"}};
}

class RichTextIconTest : public testing::Test {
protected:
    RichTextIconTest() {
        Application::SetDataFolder(content.DataFolder());
        IResourceManager::Init();
        ABManager::Initialize();
        test::OpenScreen(600, 200);
        button->SetColor(Color::black);
        text->SetFont(test::MakeFont());
        text->SetFontSize(24);
        text->SetAlignment(Alignment::MiddleLeft);
        text->onHrefClick = [this](const std::string& args) { clicks.push_back(args); };
    }

    // Goes from the text's local space through world space to screen pixels, where rig.Tap takes
    // its point.
    Vector2 ScreenOf(Vector2 local) const {
        return rig.camera->WorldToScreenPoint(text->GetTransform().TransformPoint({local.x, local.y, 0})).XY();
    }

    // Members are built in this order, before the constructor body runs: the text needs the button
    // as its parent, and both need the rig.
    test::TestContent content{Icons()};
    test::CanvasRig rig{{600, 200}};
    Ref<Button> button = rig.Add<Button>({20, 50, 560, 100});
    Ref<RichText> text = rig.Add<RichText>({0, 0, 560, 100}, button);
    std::vector<std::string> clicks;
};

TEST_F(RichTextIconTest, AnIconSitsOnItsBoxAndTapsBesideTheLinkReachTheButton) {
    text->SetText("abc<a href=x>link</a>d<icon=icons.pakx width=64 height=32>");
    test::Step();
    // The quad's size is the icon's height, 32, and its width is a ratio to that: 64 / 32 = 2.
    EXPECT_EQ(text->DisplayText(), "abclinkd<quad size=32 width=2/>");
    ASSERT_EQ(text->IconTags().size(), 1u);
    EXPECT_EQ(text->IconTags()[0].resPath, "uires/icons.pakx");
    const Bitmap frame = test::DrawFrame("rich_text_icon");
    EXPECT_NEAR(test::CountPixels(frame, Color::red), 64 * 32, 64 * 4) << "the icon fills its reserved box";

    const Rect link = text->HrefInfos().at(0).boxes.at(0);
    rig.Tap(ScreenOf(link.Min() + Vector2{link.width / 2, link.height / 2}));
    // 25 units left of the link the tap misses its box, so the button behind the text gets it.
    rig.Tap(ScreenOf({link.x - 25, link.y + link.height / 2}));
    EXPECT_EQ(clicks, std::vector<std::string>{"x"});
    EXPECT_EQ(button->clicks, 1);

    // Read while the icon is still there, because the next text clears it and the later tap must
    // land where it was.
    const Vector2 iconPlace = rig.camera->WorldToScreenPoint(text->TextureLoaders()[0]->GetTransform().Position()).XY();
    text->SetText("plain");
    test::Step();
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::red), 0);
    rig.Tap(iconPlace);
    EXPECT_EQ(button->clicks, 2) << "a cleared icon takes no taps";

    text->SetText("<icon=icons.pakx|coin|spare width=9 height=9>");
    ASSERT_EQ(text->IconTags().size(), 1u);
    EXPECT_EQ(text->IconTags()[0].resPath, "uires/icons.pakx");
    EXPECT_EQ(text->IconTags()[0].texName, "coin") << "the second part of the path, not all behind the first bar";

    text->SetEnabled(false);
    EXPECT_FALSE(text->TextureLoaders()[0]->Owner().ActiveSelf());
}

TEST_F(RichTextIconTest, AnIconPathThatLeavesItsFolderStaysAsTyped) {
    // A path that climbs out through "..", a backslash or a control character leaves the whole tag
    // as ordinary text, with no icon entry.
    for (const std::string path : {"../../x", "a/../../x", "a\\b", "a\tb"}) {
        const std::string tag = "<icon=" + path + " width=9 height=9>";
        text->SetText(tag);
        EXPECT_EQ(text->DisplayText(), tag);
        EXPECT_TRUE(text->IconTags().empty());
    }
}

}  // namespace
