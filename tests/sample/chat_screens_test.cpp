// The sample's chat and effects screens in the running client: typing with emoji, sending to the stand-in server,
// its answer in the chat table, a tap on a link, and every graphic effect as a frame shows it.

#include <gmock/gmock.h>

#include "app/client.h"
#include "app/client_options.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/core/scenes.h"
#include "engine/device/input.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "game/game_center.h"
#include "game/scripting/lua_engine.h"
#include "game_server.h"
#include "protocol/messages/pt_req_chat_d209.h"
#include "sample_world.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "ui/ui_manager.h"
#include "ui/widgets/lists/table_view.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"
#include "ui/widgets/text/emoji_text.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
namespace fs = std::filesystem;

const fs::path kSample = MIREL_SAMPLE_FOLDER;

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
class ChatScreens : public testing::Test {
protected:
    ChatScreens() {
        const fs::path platformFolder = dir.Path() / "data/assetbundles_android";
        fs::create_directories(platformFolder);
        fs::copy(kSample / "content", platformFolder, fs::copy_options::recursive);
        sample::AddSampleGame(server);
        engine::Files::Write(platformFolder / "Lua/Login/Server.lua",
                             fmt::format("return {{host = \"127.0.0.1\", port = {}}}\n", server.Port()));
        client.emplace(
            *ClientOptions::Parse({"--headless", "--size", "1280x720", "--fixed-step", "0.02", "--app", kSample / "app",
                                   "--data", dir.Path() / "data", "--set", "isPlatform=true"}));
        EXPECT_TRUE(
            StepUntil([] { return LuaEngine::Instance() && engine::Scenes::ActiveName() == "LoginStage"; }, 600));
        EXPECT_TRUE(StepUntil([] { return bool(SceneObject::Find("LoginPanel/Card/EnterButton")); }, 300));
    }

    static std::uint32_t FrameCode() {
        const engine::Value settings = engine::Json::Parse(engine::Files::Read(kSample / "app/settings.json"));
        return static_cast<std::uint32_t>(settings["pswCode"].AsInteger());
    }

    bool StepUntil(const std::function<bool()>& done, int frames) {
        for (int frame = 0; frame < frames && !done(); ++frame) client->RunFrame();
        return done();
    }

    void Steps(int frames) {
        for (int frame = 0; frame < frames; ++frame) client->RunFrame();
    }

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
        Steps(30);
    }

    void Open(const std::string& function) {
        const engine::LuaFunctionRef open = LuaEngine::Instance()->GetLuaFunction(function);
        ASSERT_TRUE(open) << function;
        open.Call();
    }

    template <class T>
    static Ref<T> Find(const std::string& path) {
        const Ref<SceneObject> object = SceneObject::Find(path);
        return object ? Ref<T>(object->GetComponent<T>()) : Ref<T>();
    }

    void TapAt(Vector2 at) {
        engine::Input::InjectTouch(0, engine::TouchPhase::Began, at);
        client->RunFrame();
        engine::Input::InjectTouch(0, engine::TouchPhase::Ended, at);
        client->RunFrame();
    }

    void Tap(const SceneObject& object) { TapAt(ScreenBox(object).Center()); }

    /// The screen point of a point in a component's own space.
    static Vector2 ScreenOf(const engine::Component& component, Vector2 local) {
        return UIManager::uiCamera->WorldToScreenPoint(component.GetTransform().TransformPoint({local.x, local.y, 0}))
            .XY();
    }

    const test::TempDir dir;
    const test::LogCapture log;
    sample::GameServer server{0, FrameCode()};
    std::optional<Client> client;
};

constexpr Color32 kEmojiGold{0xf4, 0xc5, 0x42, 0xff};

TEST_F(ChatScreens, ALineTypedWithEmojiGoesToTheServerAndComesBackIntoTheTable) {
    EnterCity();
    Open("Chat.Open");
    Ref<EmojiInputField> input;
    ASSERT_TRUE(StepUntil([&] { return bool(input = Find<EmojiInputField>("ChatPanel/Card/Input")); }, 300));
    const Ref<TableView> lines = Find<TableView>("ChatPanel/Card/Lines");
    const Ref<EmojiHrefText> label = Find<EmojiHrefText>("ChatPanel/Card/Input/Mask/Label");
    Steps(5);
    ASSERT_EQ(lines->CellsCount(), 1) << "the welcome line";

    // Typed keys, then the emoji button, then a pasted link: the field shows the emoji as a picture.
    Tap(input->Owner());
    ASSERT_TRUE(input->isFocused());
    engine::Input::InjectText("hi ");
    Steps(2);
    Tap(*SceneObject::Find("ChatPanel/Card/Smile"));
    Tap(input->Owner());
    engine::Clipboard::SetText(" <t=1 a=item_9 b=Shield c=#7fd6dc>");
    engine::Input::InjectKey(engine::Key::V, true, {.control = true});
    engine::Input::InjectKey(engine::Key::V, false, {.control = true});
    Steps(2);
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
    for (const sample::Received& received : server.Log()) {
        if (received.id != 0xd209) continue;
        requests.emplace_back().fromBinary(received.payload);
    }
    ASSERT_EQ(requests.size(), 1u) << "one request, however many taps ended the edit";
    EXPECT_EQ(requests[0].content, said);
    EXPECT_EQ(requests[0].channel, 1u);

    Steps(3);
    const auto answer = lines->GetCellAtIndex(1);
    ASSERT_TRUE(answer && answer->node);
    const Ref<EmojiHrefText> shown = answer->node->GetComponentInChildren<EmojiHrefText>();
    EXPECT_EQ(shown->GetText(), "<color=#f08a5d>Mirel</color>: " + said);
    EXPECT_EQ(shown->emojiTags().size(), 1u);
    ASSERT_EQ(shown->HrefInfos().size(), 1u);
    const engine::Bitmap frame = engine::Drawing::ReadScreen();
    test::SavePicture(frame, "sample_chat_answer");
    EXPECT_GT(CountIn(frame, ScreenBox(*answer->node), kEmojiGold), 100)
        << "the answer draws its emoji";
    EXPECT_GT(CountIn(frame, ScreenBox(*answer->node), {0x7f, 0xd6, 0xdc, 0xff}, 20), 40)
        << "and its link in the link's colour";
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(ChatScreens, ATapOnALinkOrALinkedEmojiCallsTheScriptsWithItsArgumentAndATapBesideItDoesNot) {
    Open("Chat.Open");
    Ref<TableView> lines;
    ASSERT_TRUE(StepUntil([&] { return bool(lines = Find<TableView>("ChatPanel/Card/Lines")); }, 300));
    Steps(5);
    const Ref<engine::Text> status = Find<engine::Text>("ChatPanel/Card/Status");
    const auto welcome = lines->GetCellAtIndex(0);
    ASSERT_TRUE(welcome && welcome->node);
    const Ref<EmojiHrefText> text = welcome->node->GetComponentInChildren<EmojiHrefText>();
    ASSERT_EQ(text->HrefInfos().size(), 2u) << "the sword and the gem";
    test::SavePicture(engine::Drawing::ReadScreen(), "sample_chat_welcome");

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

}  // namespace
