/*
 * Turns chat markup into links and pictures in two passes. GetOutputText rewrites the tags of the
 * raw text and keeps a record for each link or emoji, with vertex indexes counted as four per unit
 * of output. OnPopulateMesh later uses the emoji records to point the placeholder quads at the
 * atlas, then lets ApplyHrefInfo work on the filled mesh. The records fit only the output they
 * were made with, so a conversion clears them first. Emoji names, sizes and atlas positions come
 * from one EmojiMgr that all these texts share.
 */
#include "ui/widgets/text/emoji_href_text.h"

#include <charconv>

#include "assets/ab_manager.h"
#include "engine/canvas/events/pointer_event.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/markup.h"
#include "engine/core/class_info.h"
#include "engine/core/log.h"

using namespace TextMarkupHelper;

void EmojiInfo::Describe(engine::Fields<EmojiInfo>& fields) {
    fields.Add("name", &EmojiInfo::name)
        .Add("uv_x", &EmojiInfo::uv_x)
        .Add("uv_y", &EmojiInfo::uv_y)
        .Add("uv_size", &EmojiInfo::uv_size);
}

void EmojiAsset::Describe(engine::Fields<EmojiAsset>& fields) {
    fields.Add("emojiSize", &EmojiAsset::emojiSize).Add("listEmojiInfo", &EmojiAsset::listEmojiInfo);
}

MIREL_REGISTER(EmojiAsset);

EmojiMgr& EmojiMgr::Instance() {
    static EmojiMgr* instance = nullptr;
    // A failed load is not tried again, because the instance exists by then. Until Load is given a
    // table, lookups find nothing and emoji tags stay in the text as typed.
    if (!instance) {
        // Stored first, so that a use from within the load finds it.
        instance = new EmojiMgr;
        instance->Init();
    }
    return *instance;
}

const EmojiInfo* EmojiMgr::GetEmoji(std::string_view name) const {
    // The transparent comparator looks the view up without building a string. Entries of a
    // std::map do not move and none is erased here, so the returned pointer stays valid.
    const auto found = emojis.find(name);
    return found == emojis.end() ? nullptr : &found->second;
}

void EmojiMgr::Load(const EmojiAsset& asset) {
    emojiSize = engine::Vector2{static_cast<float>(asset.emojiSize), static_cast<float>(asset.emojiSize)};
    // The entries are copied, so the asset may go once this returns. A second call adds new names
    // and replaces the default size, but leaves known names as they are.
    for (const EmojiInfo& info : asset.listEmojiInfo) emojis.try_emplace(info.name, info);
}

void EmojiMgr::Init() {
    engine::Ref<EmojiAsset> asset;
    if (ABManager::Inited()) {
        const std::shared_ptr<ABManager::ABInfo> info = ABManager::CheckABInfo(kPackage, false);
        if (info) {
            // The object is taken before its package is unloaded and the package record removed;
            // the local reference holds it until Load has copied the table.
            asset = info->GetResObject<EmojiAsset>("");
            info->Unload(false);
            ABManager::RemoveABInfo(info);
        }
    }
    if (!asset) {
        engine::Log::Error("未找到表情数据资源!!!!!!!!!!!!!!!!!!");
        return;
    }
    Load(*asset);
}

void EmojiHrefText::Describe(engine::Fields<EmojiHrefText>& fields) {
    fields.Base<LinkText>().Add("m_adjustEmojiSize", &EmojiHrefText::m_adjustEmojiSize);
}

MIREL_REGISTER(EmojiHrefText);

void EmojiHrefText::SetAdjustEmojiSize(bool value) {
    if (m_adjustEmojiSize == value) return;
    m_adjustEmojiSize = value;
    // Sizes are fixed during conversion and written into the quad markup, so a new setting takes
    // effect only through a new conversion.
    if (!_text.empty()) Reconvert();
}

void EmojiHrefText::ReleaseRecords() {
    LinkText::ReleaseRecords();
    m_emojiTags.clear();
}

const engine::Pattern& EmojiHrefText::ParamRegex() {
    // Group 1 is the key, group 2 the value. GetOutputText reads values by position and ignores
    // the keys, so the order of the parameters matters. A value ends at white space but may
    // contain further equals signs: "a=b=c" gives "b=c".
    static const engine::Pattern pattern(R"((\w+)=([^\s]+))", engine::PatternMode::SingleLine);
    return pattern;
}

float EmojiHrefText::UnderlineThickness() const {
    // One tenth of the font size, capped from size 40 on: size 24 gives 2.4, size 60 gives 4.
    return std::min(0.1f * static_cast<float>(FontSize()), 4.f);
}

namespace {

const engine::Pattern& TagRegex() {
    // Group 1 is the type, group 2 everything up to the first closing bracket, so no parameter can
    // contain that character.
    static const engine::Pattern pattern(R"(<t=(\d+)([^>]*)>)", engine::PatternMode::SingleLine);
    return pattern;
}

/// Any type that does not parse as a 32-bit number is one without a meaning.
int ParseType(std::string_view text) {
    int value = 0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fit and use up the whole text: "2" gives 2, while "99999999999" overflows
    // and gives -1, a type that GetOutputText drops.
    return error == std::errc() && stop == text.data() + text.size() ? value : -1;
}

// Returns at least one part, even for an empty text, so callers may read parts[0] unchecked.
// "smile|32|24" gives three parts; "smile|" gives "smile" and an empty one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) return parts;
        from = at + 1;
    }
}

}  // namespace

// Also reached through ParseText, which therefore replaces the records of the shown text too. A
// tag with too few parameters or an unknown emoji name is copied out unchanged and gets no record.
std::string EmojiHrefText::GetOutputText(std::string_view rawInput) {
    ReleaseRecords();
    if (rawInput.empty()) return {};
    const std::string input = Sanitize(rawInput);

    std::string out;
    out.reserve(std::max<std::size_t>(128, input.size()));
    int outUnits = 0;
    std::size_t cursor = 0;
    int cursorUnits = 0;
    // All output goes through here, which keeps outUnits in step with out. Text added in another
    // way would shift the vertex indexes of every later record.
    const auto append = [&](std::string_view piece) {
        out += piece;
        outUnits += Units(piece);
    };

    for (const engine::BasicMatch<char>& match : TagRegex().FindAll(input)) {
        const std::string_view before = std::string_view(input).substr(cursor, match.Start() - cursor);
        append(before);
        const int tagStartUnits = cursorUnits + Units(before);
        const std::string_view tag = match.Text();
        const int tagUnits = Units(tag);
        cursor = match.End();
        // The cursor moves past the tag before the tag is handled, so each branch only decides
        // what to put in its place, and appending nothing removes it.
        cursorUnits = tagStartUnits + tagUnits;

        const int type = ParseType(match.Text(1));
        const std::vector<engine::BasicMatch<char>> params = ParamRegex().FindAll(match.Text(2));
        const auto param = [&](std::size_t i) { return params[i].Text(2); };

        if (type == 2) {
            if (params.empty()) {
                append(tag);
                continue;
            }
            const std::vector<std::string_view> parts = Split(param(0), '|');
            const std::string_view name = parts[0];
            EmojiMgr& manager = EmojiMgr::Instance();
            if (!manager.ExistEmoji(name)) {
                append(tag);
                continue;
            }
            engine::Vector2 size = manager.EmojiSize();
            if (parts.size() >= 3) {
                // Three parts set width and height, two parts a square: "smile|32|24" is 32 by 24,
                // "smile|32" is 32 by 32. A bare name keeps the table's default size.
                size = {ParseNumber(parts[1]), ParseNumber(parts[2])};
            } else if (parts.size() == 2) {
                size.x = size.y = ParseNumber(parts[1]);
            }
            ClampBox(size.x, size.y);
            if (m_adjustEmojiSize) {
                const float limit = 0.9f * Rectangle().LocalRect().height - 1;
                if (size.y > limit) {
                    // The width is scaled before the height is overwritten, as it needs the old
                    // ratio. With a rectangle 40 high the limit is 35, so 70 by 50 becomes 49 by
                    // 35. The floor of 1 covers rectangles so low that the limit drops below it.
                    const float height = std::max(limit, 1.f);
                    size.x = size.x / size.y * height;
                    size.y = height;
                    ClampBox(size.x, size.y);
                }
            }
            EmojiTagData& data = m_emojiTags.emplace_back();
            data.name = std::string(name);
            // Must be read before the quad is appended. With two units already in the output the
            // picture owns vertices 8 to 11.
            data.startIndex = 4 * outUnits;
            data.size = size;
            data.startTextIndex = tagStartUnits;
            // Inclusive, counted in the sanitized input: after "Hi", the 13 units of "<t=2
            // a=smile>" run from 2 to 14. EmojiInputField::Backspace uses this range to delete a
            // whole tag.
            data.endTextIndex = tagStartUnits + tagUnits - 1;
            std::string quad;
            AppendQuad(quad, size.x, size.y);
            append(quad);
            if (params.size() >= 2) {
                HrefInfo& href = hrefInfos.emplace_back();
                href.startIndex = data.startIndex;
                href.endIndex = data.startIndex + 3;
                href.args = std::string(param(1));
                // A clickable picture gets a link over its four vertices, with a clear colour so
                // that no underline shows.
                href.underlineColor = engine::Color::clear;
            }
        } else if (type == 1) {
            if (params.size() < 2) {
                append(tag);
                continue;
            }
            HrefInfo& href = hrefInfos.emplace_back();
            // The range includes the colour markup, since its units count in the output as well. A
            // plain "abc" after two units covers vertices 8 to 19.
            href.startIndex = 4 * outUnits;
            href.args = std::string(param(0));
            const std::optional<engine::Color> colour =
                params.size() >= 3 ? engine::ParseHtmlColor(param(2)) : std::nullopt;
            if (colour) {
                href.underlineColor = *colour;
                append("<color=");
                append(param(2));
                append(">");
                append(param(1));
                append("</color>");
            } else {
                href.underlineColor = GetColor();
                append(param(1));
            }
            href.endIndex = 4 * outUnits - 1;
        }
        // Any other type is dropped.
    }
    append(std::string_view(input).substr(cursor));
    return out;
}

void EmojiHrefText::OnStart() {
    StartConversion();
}

void EmojiHrefText::OnPopulateMesh(engine::VertexHelper& mesh) {
    if (!GetFont()) return;
    std::vector<engine::UIVertex>& generated = GenerateDisplayText();
    if (generated.empty()) return mesh.Clear();
    const int count = static_cast<int>(generated.size());
    const EmojiMgr& manager = EmojiMgr::Instance();
    for (const EmojiTagData& tag : m_emojiTags) {
        // Records are in ascending order, so once one lies past the generated vertices, as in a
        // shortened text, the later ones do too.
        if (tag.startIndex + 3 >= count) break;
        const EmojiInfo* info = manager.GetEmoji(tag.name);
        if (!info) continue;
        const float u = info->uv_x, v = info->uv_y, s = info->uv_size;
        // The added 1 marks the vertex for the atlas: a u of 0.25 with size 0.125 is written as
        // 1.25 to 1.375. The corners follow the order of the generated quad, its last vertex
        // taking the low u and v.
        const std::array<engine::Vector2, 4> uvs{
            engine::Vector2{u + 1, v + s}, {u + s + 1, v + s}, {u + s + 1, v}, {u + 1, v}};
        for (int i = 0; i < 4; ++i) generated[static_cast<std::size_t>(tag.startIndex + i)].uv0 = uvs[i];
    }
    FillMesh(mesh, std::span<const engine::UIVertex>(generated).first(
                       4 * static_cast<std::size_t>(Generator().VisibleCharacterCount())));
    // A separate copy, so the vertices that ApplyHrefInfo reads stay as filled while it changes
    // the mesh.
    const std::vector<engine::UIVertex> verts(mesh.Vertices().begin(), mesh.Vertices().end());
    ApplyHrefInfo(mesh, verts, 0);
}

bool EmojiHrefText::Raycast(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) {
    // Names Graphic directly, which passes over any narrower hit test in LinkText.
    return Graphic::Raycast(screenPoint, camera);
}

void EmojiHrefText::OnPointerClick(engine::PointerEvent& event) {
    if (event.button == engine::PointerButton::Primary) ClickAt(event);
}
