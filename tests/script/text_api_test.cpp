#include <gtest/gtest.h>

#include "assets/ab_manager.h"
#include "assets/i_resource.h"
#include "assets/texture_loader.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/render/bitmap.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "support/engine/test_font.h"
#include "support/script/bound_state.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_input_field.h"
#include "ui/widgets/text/rich_text.h"
#include "ui/widgets/text/typewriter_effect.h"

namespace {

using namespace engine;

class TextScripts : public testing::Test {
protected:
    TextScripts() {
        Application::SetDataFolder(content.DataFolder());
        IResourceManager::Init();
        ABManager::Initialize();
        test::OpenScreen(600, 200);
        rich->SetFont(test::MakeFont());
        rich->SetFontSize(24);
        chat->SetFont(test::MakeFont());
        lua.Set("rich", rich);
        lua.Set("chat", chat);
        lua.Set("field", field);
        lua.Set("writer", writer);
    }

    test::TestContent content{{{"packages/uires/icons.pakx/coin.png", Bitmap(8, 8, {255, 0, 0, 255}).EncodePng()},
                               {"packages/uires/icons.pakx/coin.png.json", R"({"sprite": true})"}}};
    test::CanvasRig rig{{600, 200}};
    Ref<RichText> rich = rig.Add<RichText>({0, 0, 560, 100});
    Ref<EmojiHrefText> chat = rig.Add<EmojiHrefText>({0, 100, 560, 100});
    Ref<EmojiInputField> field = rig.Add<Graphic>({0, 0, 100, 50})->Owner().AddComponent<EmojiInputField>();
    Ref<TypewriterEffect> writer = [this] {
        SceneObject& owner = rig.Add<Text>({0, 0, 100, 50})->Owner();
        return owner.AddComponent<TypewriterEffect>();
    }();
    test::BoundState lua;
};

TEST_F(TextScripts, EveryRegisteredNameIsReachable) {
    lua.Run(R"(
        for _, name in ipairs({"Raycast"}) do assert(type(RichText[name]) == "function", name) end
        assert(type(TypewriterEffect.Play) == "function")
        assert(tostring(rich) ~= nil and rich == rich and chat ~= rich)

        chat.adjustEmojiSize = true
        same(chat.adjustEmojiSize, true)
        chat.text = "hi<t=3 x=y>"
        same(chat.text, "hi<t=3 x=y>")
        same(#chat.emojiTags, 0)
        local got
        chat.onHrefClick = function(args) got = args end
        rich.onHrefClick = function(args) got = args end

        field.characterLimit = 10
        same(field.characterLimit, 10)
        field.text = "abc"
        same(field.text, "abc")
        field.onValueChanged = function(text) end
        field.onEndEdit = function(text) got = text end
        field.onEndEdit = nil

        local done = 0
        writer:Play("", function() done = done + 1 end)
        same(done, 1)
        same(rich:Raycast(Vector2.New(-1000, -1000), nil), false)
    )");
    EXPECT_TRUE(chat->onHrefClick);
    EXPECT_TRUE(rich->onHrefClick);
    EXPECT_TRUE(field->onValueChanged);
    EXPECT_FALSE(field->onEndEdit);
}

TEST_F(TextScripts, EmojiTagsArriveAsAReadOnlyListOfHandles) {
    EmojiAsset asset;
    asset.emojiSize = 24;
    asset.listEmojiInfo.push_back({.name = "smile", .uv_x = 0, .uv_y = 0, .uv_size = 0.5f});
    EmojiMgr::Instance().Load(asset);
    lua.Run(R"(chat.text = "a<t=2 n=smile>b<t=2 n=smile>")");
    ASSERT_EQ(chat->emojiTags().size(), 2u);
    lua.Run(R"(
        same(#chat.emojiTags, 2)
        for _, tag in ipairs(chat.emojiTags) do assert(type(tag) == "userdata") end
        assert(not pcall(function() chat.emojiTags = {} end))
    )");
}

TEST_F(TextScripts, RichTextReadsBackWithItsTagsAndHidesItsIconsWhenDisabled) {
    lua.Run(R"(rich.text = "abc<a href=x>link</a>d<icon=icons.pakx width=64 height=32>")");
    test::Step();
    EXPECT_EQ(rich->DisplayText(), "abclinkd<quad size=32 width=2/>");
    ASSERT_EQ(rich->TextureLoaders().size(), 1u);
    EXPECT_TRUE(rich->TextureLoaders()[0]->Owner().ActiveSelf());
    lua.Run(R"(
        same(rich.text, "abc<a href=x>link</a>d<icon=icons.pakx width=64 height=32>")
        same(rich.enabled, true)
        rich.enabled = false
        same(rich.enabled, false)
    )");
    EXPECT_FALSE(rich->TextureLoaders()[0]->Owner().ActiveSelf());
    lua.Run("rich.enabled = true");
    EXPECT_TRUE(rich->TextureLoaders()[0]->Owner().ActiveSelf());
}

TEST_F(TextScripts, ChatByteSizeMeasuresEmojiTagsByTheirName) {
    lua.Run(R"(
        same(UtilsExport.GetChatStringByteSize("a<t=2 n=xy>b"), 4)
        same(UtilsExport.GetChatStringByteSize("中<t=2 n=xy|24|24>"), 4)
        same(UtilsExport.GetChatStringByteSize("<t=2 x>"), 7)
        same(UtilsExport.GetChatStringByteSize("a<t=2 n=xy>\255"), 5)  -- a byte of no character counts 2
        same(UtilsExport.GetChatStringByteSize("\228\184<t=2 n=\255>"), 6)
    )");
}

}  // namespace
