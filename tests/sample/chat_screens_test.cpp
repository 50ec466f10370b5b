// The sample's chat and effects screens in the running client: typing with emoji, sending to the stand-in server,
// its answer in the chat table, a tap on a link, and every graphic effect as a frame shows it.

#include <gmock/gmock.h>

#include <set>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/device/input.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/sprite.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "game_server.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "support/app/sample_client.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/table_view.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"
#include "ui/widgets/text/emoji_text.h"
#include "ui/widgets/text/rich_text.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;

/// The screen rectangle that a UI object covers.
engine::Rect ScreenBox(const SceneObject& object) {
    Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
    for (const engine::Vector3& corner : engine::RectTransform::Of(object)->WorldCorners()) {
        const Vector2 at = UIManager::uiCamera->WorldToScreenPoint(corner).XY();
        min = {std::min(min.x, at.x), std::min(min.y, at.y)};
        max = {std::max(max.x, at.x), std::max(max.y, at.y)};
    }
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

/// How many pixels of `box` are within `tolerance` of `colour` in each channel.
int CountIn(const engine::Bitmap& frame, const engine::Rect& box, Color32 colour, int tolerance = 12) {
    int count = 0;
    for (int x = std::max(0, static_cast<int>(box.x)); x < std::min(frame.Width(), static_cast<int>(box.XMax())); ++x) {
        for (int y = std::max(0, static_cast<int>(box.y)); y < std::min(frame.Height(), static_cast<int>(box.YMax()));
             ++y) {
            const Color32 pixel = frame.At(x, y);
            if (std::abs(pixel.r - colour.r) <= tolerance && std::abs(pixel.g - colour.g) <= tolerance &&
                std::abs(pixel.b - colour.b) <= tolerance) {
                ++count;
            }
        }
    }
    return count;
}

/// The client on the sample's content against the stand-in server, at the login screen.
class ChatScreens : public test::SampleClientTest {
protected:
    ChatScreens() : SampleClientTest("1280x720", true) {}

    /// Signs in through the login panel and waits in the city.
    void EnterCity() {
        Tap(*SceneObject::Find("LoginPanel/Card/EnterButton"));
        ASSERT_TRUE(StepUntil(
            [] {
                const Ref<GameCenter>& root = GameCenter::instance;
                return root && root->stateMachine && !root->stateMachine->CurrentStates().empty() &&
                       root->stateMachine->CurrentStates().front()->name == "runCity";
            },
            3000));
        Step(30);
    }

    void Tap(const SceneObject& object) { TapAt(ScreenBox(object).Center()); }

    /// The screen point of a point in a component's own space.
    static Vector2 ScreenOf(const engine::Component& component, Vector2 local) {
        return UIManager::uiCamera->WorldToScreenPoint(component.GetTransform().TransformPoint({local.x, local.y, 0}))
            .XY();
    }
};

constexpr Color32 kEmojiGold{0xf4, 0xc5, 0x42, 0xff};

TEST_F(ChatScreens, ALineTypedWithEmojiGoesToTheServerAndComesBackIntoTheTable) {
    EnterCity();
    Open("Chat.Open");
    Ref<EmojiInputField> input;
    ASSERT_TRUE(StepUntil([&] { return bool(input = Find<EmojiInputField>("ChatPanel/Card/Input")); }, 300));
    const Ref<TableView> lines = Find<TableView>("ChatPanel/Card/Lines");
    const Ref<EmojiHrefText> label = Find<EmojiHrefText>("ChatPanel/Card/Input/Mask/Label");
    Step(5);
    ASSERT_EQ(lines->CellsCount(), 1) << "the welcome line";

    // Typed keys, then the emoji button, then a pasted link: the field shows the emoji as a picture.
    Tap(input->Owner());
    ASSERT_TRUE(input->isFocused());
    engine::Input::InjectText("hi ");
    Step(2);
    Tap(*SceneObject::Find("ChatPanel/Card/Smile"));
    Tap(input->Owner());
    engine::Clipboard::SetText(" <t=1 a=item_9 b=Shield c=#7fd6dc>");
    engine::Input::InjectKey(engine::Key::V, true, {.control = true});
    engine::Input::InjectKey(engine::Key::V, false, {.control = true});
    Step(2);
    const std::string said = "hi <t=2 n=smile> <t=1 a=item_9 b=Shield c=#7fd6dc>";
    EXPECT_EQ(input->text(), said);
    EXPECT_EQ(label->DisplayText(), "hi <quad size=24/> <color=#7fd6dc>Shield</color>");
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_chat_typing");
    EXPECT_GT(CountIn(engine::Drawing::ReadScreen(), ScreenBox(input->Owner()), kEmojiGold), 100)
        << "the field draws the emoji from the atlas";

    Tap(*SceneObject::Find("ChatPanel/Card/Send"));
    EXPECT_EQ(input->text(), "") << "a sent line leaves the field";
    ASSERT_TRUE(StepUntil([&] { return lines->CellsCount() == 2; }, 300)) << "the server's answer";
    std::vector<pt_req_chat_d209> requests;
    for (const sample::Received& received : server->Log()) {
        if (received.id != 0xd209) continue;
        requests.emplace_back().fromBinary(received.payload);
    }
    ASSERT_EQ(requests.size(), 1u) << "one request, however many taps ended the edit";
    EXPECT_EQ(requests[0].content, said);
    EXPECT_EQ(requests[0].channel, 1u);

    Step(3);
    const auto answer = lines->GetCellAtIndex(1);
    ASSERT_TRUE(answer && answer->node);
    const Ref<EmojiHrefText> shown = answer->node->GetComponentInChildren<EmojiHrefText>();
    EXPECT_EQ(shown->GetText(), "<color=#f08a5d>Mirel</color>: " + said);
    EXPECT_EQ(shown->emojiTags().size(), 1u);
    ASSERT_EQ(shown->HrefInfos().size(), 1u);
    const engine::Bitmap frame = engine::Drawing::ReadScreen();
    test::SavePicture(frame, "sample_chat_answer");
    EXPECT_GT(CountIn(frame, ScreenBox(*answer->node), kEmojiGold), 100) << "the answer draws its emoji";
    EXPECT_GT(CountIn(frame, ScreenBox(*answer->node), {0x7f, 0xd6, 0xdc, 0xff}, 20), 40)
        << "and its link in the link's colour";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(ChatScreens, ATapOnALinkOrALinkedEmojiCallsTheScriptsWithItsArgumentAndATapBesideItDoesNot) {
    Open("Chat.Open");
    Ref<TableView> lines;
    ASSERT_TRUE(StepUntil([&] { return bool(lines = Find<TableView>("ChatPanel/Card/Lines")); }, 300));
    Step(5);
    const Ref<engine::Text> status = Find<engine::Text>("ChatPanel/Card/Status");
    const auto welcome = lines->GetCellAtIndex(0);
    ASSERT_TRUE(welcome && welcome->node);
    const Ref<EmojiHrefText> text = welcome->node->GetComponentInChildren<EmojiHrefText>();
    ASSERT_EQ(text->HrefInfos().size(), 2u) << "the sword and the gem";
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_chat_welcome");

    // The title's emoji steps through its three frames, and the mascot blinks with the same atlas.
    const Ref<EmojiText> title = Find<EmojiText>("ChatPanel/Card/Title");
    const Ref<SceneObject> mascot = SceneObject::Find("ChatPanel/Card/Mascot");
    ASSERT_TRUE(title && mascot);
    ASSERT_EQ(title->EmojiTags().size(), 2u);
    std::set<int> frames;
    std::set<std::uint64_t> sprites;
    for (int frame = 0; frame < 20; ++frame) {
        frames.insert(title->EmojiTags()[0].frame);
        sprites.insert(static_cast<std::uint64_t>(mascot->GetComponent<engine::Image>()->GetSprite().Id()));
        client->RunFrame();
    }
    EXPECT_EQ(frames, (std::set<int>{1, 2, 3}));
    EXPECT_GE(sprites.size(), 2u);
    EXPECT_FALSE(sprites.contains(0)) << "never without a picture";

    // Beside the links: the line's first letters.
    const engine::Rect first = text->HrefInfos()[0].boxes.at(0);
    TapAt(ScreenOf(*text, {text->Rectangle().LocalRect().x + 4, first.Center().y}));
    EXPECT_EQ(status->GetText(), "");

    const struct {
        std::size_t link;
        std::string argument;
    } cases[] = {{0, "item_7"}, {1, "gem_shop"}};
    for (const auto& [link, argument] : cases) {
        const engine::Rect box = text->HrefInfos()[link].boxes.at(0);
        TapAt(ScreenOf(*text, box.Center()));
        EXPECT_EQ(status->GetText(), "链接 Link: " + argument);
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

/// What one part of the effects screen shows in a frame.
class Region {
public:
    Region(const engine::Bitmap& frame, const std::string& path)
        : frame(frame), box(ScreenBox(*SceneObject::Find("EffectsPanel/Card/" + path))) {}

    /// Pixels near `colour`; with `part`, only those of that part of the box, in fractions of it.
    int Count(Color32 colour, int tolerance = 12, engine::Rect part = {0, 0, 1, 1}) const {
        return CountIn(frame, Part(part), colour, tolerance);
    }
    /// Pixels whose channels differ by at most 6 and that are not dark: grey.
    int Greys() const {
        int count = 0;
        ForEach([&](Color32 p) { count += std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) <= 6 && p.r > 90; });
        return count;
    }
    /// The height of the rows that hold a pixel near `colour`.
    int Rows(Color32 colour) const {
        int low = 1 << 20, high = -1;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.YMax()); ++y) {
            if (CountIn(frame, {box.x, static_cast<float>(y), box.width, 1}, colour, 40) == 0) continue;
            low = std::min(low, y);
            high = std::max(high, y);
        }
        return high < 0 ? 0 : high - low + 1;
    }
    Color32 At(Vector2 fraction) const {
        return frame.At(static_cast<int>(box.x + fraction.x * box.width),
                        static_cast<int>(box.y + fraction.y * box.height));
    }
    std::vector<Color32> Pixels() const {
        std::vector<Color32> pixels;
        ForEach([&](Color32 p) { pixels.push_back(p); });
        return pixels;
    }

    const engine::Bitmap& frame;
    const engine::Rect box;

private:
    engine::Rect Part(engine::Rect part) const {
        return {box.x + part.x * box.width, box.y + part.y * box.height, part.width * box.width,
                part.height * box.height};
    }
    void ForEach(const std::function<void(Color32)>& visit) const {
        for (int x = static_cast<int>(box.x) + 1; x < static_cast<int>(box.XMax()) - 1; ++x) {
            for (int y = static_cast<int>(box.y) + 1; y < static_cast<int>(box.YMax()) - 1; ++y) visit(frame.At(x, y));
        }
    }
};

constexpr Color32 kEmber{0xf0, 0x8a, 0x5d, 0xff};
constexpr Color32 kCrystal{0x7f, 0xd6, 0xdc, 0xff};
constexpr Color32 kCream{0xfd, 0xf6, 0xe3, 0xff};
constexpr Color32 kNavy{0x2e, 0x3a, 0x59, 0xff};
constexpr Color32 kTile{0x3f, 0x4d, 0x73, 0xff};
constexpr Color32 kBlack{0, 0, 0, 0xff};

TEST_F(ChatScreens, EachGraphicEffectShowsInTheFrame) {
    Open("Effects.Open");
    ASSERT_TRUE(StepUntil([] { return bool(SceneObject::Find("EffectsPanel/Card/Rich/Coin")); }, 300));
    Step(25);
    const engine::Bitmap early = engine::Drawing::ReadScreen();
    const engine::Rect left{0, 0, 0.5f, 1}, right{0.5f, 0, 0.5f, 1};
    {
        const Region wipe(early, "Wipe/Holder");
        EXPECT_GT(wipe.Count(kEmber, 12, left), 0) << "the wipe has begun on the left";
        EXPECT_EQ(wipe.Count(kEmber, 12, right), 0) << "and not reached the right";
    }
    const std::vector<Color32> tilesBefore = Region(early, "Tiled/Picture").Pixels();
    const int typedBefore = Region(early, "Typewriter/Story").Count(kCream, 60);
    Step(150);
    const std::vector<Color32> framesBefore = Region(engine::Drawing::ReadScreen(), "Frames/Picture").Pixels();
    // A frame of the blink later.
    Step(13);
    const engine::Bitmap frame = engine::Drawing::ReadScreen();
    test::SavePicture(frame, "sample_effects");

    // The image effect: the grey one has no colour left, the light one is lifted toward white.
    EXPECT_GT(Region(frame, "Switch/Plain").Count(kCrystal), 1000);
    EXPECT_EQ(Region(frame, "Switch/Gray").Count(kCrystal, 20), 0);
    EXPECT_GT(Region(frame, "Switch/Gray").Greys(), 2000);
    EXPECT_EQ(Region(frame, "Switch/Light").Count(kCrystal), 0);
    EXPECT_GT(Region(frame, "Switch/Light").Count({0xa9, 0xe2, 0xe7, 0xff}), 1000);
    // The locked button is grey, with its label.
    const Region locked(frame, "Switch/Locked");
    EXPECT_EQ(locked.Count(kEmber, 20) + locked.Count(kCrystal, 20), 0);
    EXPECT_GT(locked.Greys(), 1500);

    // The mirror makes a whole rosette of a quarter: ember in each quarter, and its middle where the seams meet.
    const Region mirror(frame, "Mirror/Picture");
    for (const engine::Rect quarter : {engine::Rect{0, 0, 0.5f, 0.5f}, engine::Rect{0.5f, 0, 0.5f, 0.5f},
                                       engine::Rect{0, 0.5f, 0.5f, 0.5f}, engine::Rect{0.5f, 0.5f, 0.5f, 0.5f}}) {
        EXPECT_GT(mirror.Count(kEmber, 12, quarter), 300) << quarter.x << " " << quarter.y;
    }
    EXPECT_THAT(mirror.At({0.5f, 0.5f}), test::IsColor(engine::ToColor(kEmber), 12));

    // The flip turns the arrow round: its head is where the plain one has its tail.
    const Region plain(frame, "Flip/Plain"), flipped(frame, "Flip/Flipped");
    for (const auto& [arrow, head, tail] : {std::tuple(&plain, 0.6f, 0.4f), std::tuple(&flipped, 0.4f, 0.6f)}) {
        EXPECT_THAT(arrow->At({head, 0.75f}), test::IsColor(engine::ToColor(kEmber), 12));
        EXPECT_THAT(arrow->At({tail, 0.75f}), test::IsColor(engine::ToColor(kCrystal), 12));
    }

    // The polygon image is round: its corners show the tile behind it.
    const Region round(frame, "Polygon/Picture");
    for (const Vector2 corner :
         {Vector2{0.03f, 0.03f}, Vector2{0.97f, 0.03f}, Vector2{0.03f, 0.97f}, Vector2{0.97f, 0.97f}}) {
        EXPECT_THAT(round.At(corner), test::IsColor(engine::ToColor(kTile), 4));
    }
    EXPECT_GT(round.Count(kCream) + round.Count(kNavy), 5000);

    // The tiled image repeats its 16 pixels, both greens, and moves.
    const Region tiled(frame, "Tiled/Picture");
    EXPECT_GT(tiled.Count({0x8f, 0xbf, 0x6a, 0xff}, 3), 8000);
    EXPECT_GT(tiled.Count({0xb5, 0xcf, 0x7f, 0xff}, 3), 8000);
    EXPECT_NE(tiled.Pixels(), tilesBefore);

    // The blur leaves few pixels of the stripes' own colours.
    const Region sharp(frame, "Blur/Plain"), blurred(frame, "Blur/Blurred");
    EXPECT_GT(sharp.Count(kCream, 8) + sharp.Count(kNavy, 8), 8000);
    EXPECT_LT(blurred.Count(kCream, 8) + blurred.Count(kNavy, 8), 1000);

    // The wipe has reached its end.
    EXPECT_GT(Region(frame, "Wipe/Holder").Count(kEmber, 12, right), 5000);

    // The gradual runs from ember at the top to crystal at the bottom.
    const Region gradual(frame, "Gradual/Picture");
    EXPECT_THAT(gradual.At({0.5f, 0.93f}), test::IsColor(engine::ToColor(kEmber), 24));
    EXPECT_THAT(gradual.At({0.5f, 0.07f}), test::IsColor(engine::ToColor(kCrystal), 24));

    // The drawer's zigzag in its three colours, which the scripts set.
    const Region lines(frame, "Drawer/Lines");
    for (const Color32 colour : {kEmber, kCrystal, kCream}) EXPECT_GT(lines.Count(colour, 20), 150);

    // The frame animation has moved on, and the typewriter has told its story.
    EXPECT_NE(Region(frame, "Frames/Picture").Pixels(), framesBefore);
    EXPECT_GT(Region(frame, "Typewriter/Story").Count(kCream, 60), typedBefore + 100);
    EXPECT_EQ(Find<engine::Text>("EffectsPanel/Card/Status")->GetText(), "讲完了 · The story is told.");

    // The circle text bends its letters well beyond a line's height; the spaced one runs wider than its letters.
    const Region circle(frame, "Circle");
    EXPECT_GT(circle.Rows(kCream), 60);
    const Ref<engine::Text> spaced = Find<engine::Text>("EffectsPanel/Card/Space/Text");
    int leftmost = 1 << 20, rightmost = -1;
    const Region space(frame, "Space/Text");
    for (int x = static_cast<int>(space.box.x); x < static_cast<int>(space.box.XMax()); ++x) {
        if (CountIn(frame, {static_cast<float>(x), space.box.y, 1, space.box.height}, kCream, 40) == 0) continue;
        leftmost = std::min(leftmost, x);
        rightmost = std::max(rightmost, x);
    }
    EXPECT_GT(rightmost - leftmost, spaced->PreferredWidth() + 40);

    // The outline rings the cream letters in ember.
    const Region outline(frame, "Outline/Text");
    EXPECT_GT(outline.Count(kEmber, 30), 500);
    EXPECT_GT(outline.Count(kCream, 30), 300);

    // The material tags: a black shadow, an ember outline and underline, a gradient from gold to crystal.
    const Region tags(frame, "Tags/Text");
    EXPECT_GT(tags.Count(kBlack, 30), 100);
    EXPECT_GT(tags.Count(kEmber, 30), 150);
    EXPECT_GT(tags.Count({0xf4, 0xc5, 0x42, 0xff}, 40) + tags.Count(kCrystal, 40), 30);

    // The rich text draws its coin on the box it keeps for it, and a tap on its link reaches the scripts.
    const Ref<RichText> rich = Find<RichText>("EffectsPanel/Card/Rich/Coin");
    EXPECT_GT(Region(frame, "Rich/Coin").Count(kEmojiGold, 12, left), 800);
    ASSERT_EQ(rich->HrefInfos().size(), 1u);
    TapAt(ScreenOf(*rich, rich->HrefInfos()[0].boxes.at(0).Center()));
    EXPECT_EQ(Find<engine::Text>("EffectsPanel/Card/Status")->GetText(), "链接 Link: coin_shop");
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

}  // namespace
