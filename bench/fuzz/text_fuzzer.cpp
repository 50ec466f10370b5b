// Gives arbitrary text to each text widget, in a roomy rectangle and in one that cuts it off, and lays it out.

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/canvas/canvas.h"
#include "engine/canvas/canvas_update.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/font.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/io/files.h"
#include "ui/widgets/text/emoji_href_text.h"
#include "ui/widgets/text/emoji_text.h"
#include "ui/widgets/text/i_rich_text.h"
#include "ui/widgets/text/rich_text.h"

namespace {

// Read from disk when the widgets are built, so the machine that runs this needs the font.
constexpr const char* kFontFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Four text classes in two sizes make eight widgets, which share one canvas, one font and the same
// emoji.
struct Widgets {
    std::vector<engine::Ref<engine::Text>> texts;

    Widgets() {
        const engine::Ref<engine::Canvas> canvas =
            engine::SceneObject::Create("Canvas")->AddComponent<engine::Canvas>();
        const engine::Ref<engine::Font> font = engine::MakeAsset<engine::Font>(engine::Files::Read(kFontFile));
        EmojiAsset table;
        table.emojiSize = 24;
        // The name "smile" is in this table and in the atlas below, so an input can name an emoji
        // that exists in both.
        table.listEmojiInfo = {{"smile", 0, 0, 0.5f}};
        EmojiMgr::Instance().Load(table);
        const engine::Ref<SpriteAsset> atlas = engine::MakeAsset<SpriteAsset>();
        atlas->listSpriteInfo = {
            {"smile", {0, 0, 8, 8}, ""}, {"run_1", {8, 0, 8, 8}, "run"}, {"run_2", {0, 0, 8, 8}, "run"}};
        const engine::Ref<EmojiManager> manager = engine::SceneObject::Create("Emoji")->AddComponent<EmojiManager>();
        manager->spriteAsset = atlas;
        manager->Rebuild();
        for (const engine::Vector2 size : {engine::Vector2{600, 400}, engine::Vector2{60, 20}}) {
            Add<EmojiHrefText>(canvas, font, size);
            Add<RichText>(canvas, font, size)->hrefUnderLine = true;
            Add<EmojiText>(canvas, font, size)->hrefUnderLine = true;
            Add<IRichText>(canvas, font, size);
        }
    }

    // Returns the widget in its own type, so that the caller can set what only that class has, and
    // keeps it in the list as a plain Text.
    template <class T>
    engine::Ref<T> Add(const engine::Ref<engine::Canvas>& canvas, const engine::Ref<engine::Font>& font,
                       engine::Vector2 size) {
        const engine::Ref<T> text = engine::SceneObject::Create("Text")->AddComponent<T>();
        text->GetTransform().SetParent(&canvas->GetTransform(), engine::Keep::Local);
        text->Rectangle().SetSizeDelta(size);
        text->SetFont(font);
        text->SetFontSize(20);
        texts.push_back(text);
        return text;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetEnabled(false);
    // Built at the first input and kept for all later ones, as loading the font each time would
    // slow the run. The widgets therefore go from the last input's text straight to the next.
    static Widgets widgets;
    // The explicit size keeps zero bytes inside the text instead of ending it at the first one.
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const engine::Ref<engine::Text>& text : widgets.texts) text->SetText(input);
    // One update lays out all eight widgets, so every text is set before it.
    engine::Canvases::ForceUpdate();
    for (const engine::Ref<engine::Text>& text : widgets.texts) {
        for (const engine::UIVertex& vertex : text->GetRenderer().Geometry().Vertices()) {
            // An infinite or NaN position would not crash by itself; abort turns it into a failure
            // that the fuzzer records.
            if (!std::isfinite(vertex.position.x) || !std::isfinite(vertex.position.y)) std::abort();
        }
        // The cast gives null for a widget that is not a LinkText, and its boxes are skipped.
        if (const auto* links = dynamic_cast<const LinkText*>(&*text)) {
            for (const HrefInfo& href : links->HrefInfos()) {
                for (const engine::Rect& box : href.boxes) {
                    if (!std::isfinite(box.width) || !std::isfinite(box.height)) std::abort();
                }
            }
        }
    }
    // Runs a frame with the new text in place, so that the widgets' per-frame work meets it too.
    engine::Frame::Step(0.02);
    return 0;
}
