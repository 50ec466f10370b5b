/*
 * Shows still and animated emoji in a text, drawn by a child graphic on top of it. EmojiManager
 * indexes the sprite asset by name and by animation group. EmojiText turns each known tag into an
 * empty quad during conversion, and OnPopulateMesh reads the places of those quads and draws the
 * pictures there with the atlas texture. OnLateUpdate advances animated tags and redraws only the
 * child, using the vertices kept from the last mesh. EmojiAnimation plays a group on an ordinary
 * Image, independent of any text.
 */
#include "ui/widgets/text/emoji_text.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

using namespace TextMarkupHelper;

namespace {

// Null until a manager is created, so users check it. A manager created later takes the place of
// the earlier one.
engine::Ref<EmojiManager>& CurrentManager() {
    static engine::Ref<EmojiManager> manager;
    return manager;
}

const engine::Pattern& EmojiRegex() {
    // Group 1 runs to the first closing bracket after at least one character:
    // "<emoji=#wave|32|24>" gives "#wave|32|24".
    static const engine::Pattern pattern(R"(<emoji=(.+?)>)", engine::PatternMode::SingleLine);
    return pattern;
}

}  // namespace

void SpriteInfo::Describe(engine::Fields<SpriteInfo>& fields) {
    fields.Add("name", &SpriteInfo::name).Add("rect", &SpriteInfo::rect).Add("anim_tag", &SpriteInfo::anim_tag);
}

void SpriteAsset::Describe(engine::Fields<SpriteAsset>& fields) {
    fields.Add("texSource", &SpriteAsset::texSource).Add("listSpriteInfo", &SpriteAsset::listSpriteInfo);
}

MIREL_REGISTER(SpriteAsset);

void EmojiManager::Describe(engine::Fields<EmojiManager>& fields) {
    fields.Add("spriteAsset", &EmojiManager::spriteAsset)
        .Add("emojiSize", &EmojiManager::emojiSize)
        .Add("anim_interval", &EmojiManager::anim_interval);
}

MIREL_REGISTER(EmojiManager);

engine::Ref<EmojiManager> EmojiManager::Instance() {
    return CurrentManager();
}

void EmojiManager::OnCreate() {
    CurrentManager() = this;
}

// Pointers from GetEmoji and GetAnimSprites end here, as both tables are cleared.
void EmojiManager::Rebuild() {
    emojis.clear();
    anim_sprites.clear();
    if (!spriteAsset) return;
    const engine::Ref<engine::Texture>& texture = spriteAsset->texSource;
    atlasSize = texture ? engine::Vector2{static_cast<float>(texture->Width()), static_cast<float>(texture->Height())}
                        : engine::Vector2{};
    for (const SpriteInfo& info : spriteAsset->listSpriteInfo) {
        // Of two entries with one name the first is kept.
        if (!emojis.try_emplace(info.name, info).second) continue;
        if (info.anim_tag.empty()) continue;
        // Frames keep the order of the asset's list. Without a texture an empty sprite is still
        // added, so the group's count stays right for EmojiText, which takes only the number of
        // frames from it.
        anim_sprites[info.anim_tag].push_back(
            texture ? engine::MakeAsset<engine::Sprite>(texture, info.rect, engine::Vector2{0.5f, 0.5f})
                    : engine::Ref<engine::Sprite>());
    }
}

engine::Rect EmojiManager::defaultEmojiRect() const {
    // The first listed sprite stands in for a frame that has no entry; without any sprite the
    // rectangle is empty.
    if (!spriteAsset || spriteAsset->listSpriteInfo.empty()) return {};
    return spriteAsset->listSpriteInfo.front().rect;
}

const SpriteInfo* EmojiManager::GetEmoji(std::string_view name) const {
    const auto found = emojis.find(name);
    return found == emojis.end() ? nullptr : &found->second;
}

bool EmojiManager::ExistEmoji(std::string_view name, bool isAnim) const {
    // An animation is known by its group tag, a still picture by its own name. A group "wave"
    // therefore need not have a sprite called "wave".
    return isAnim ? anim_sprites.contains(name) : emojis.contains(name);
}

int EmojiManager::GetAnimSpriteCount(std::string_view name) const {
    const auto* list = GetAnimSprites(name);
    return list ? static_cast<int>(list->size()) : 0;
}

const std::vector<engine::Ref<engine::Sprite>>* EmojiManager::GetAnimSprites(std::string_view name) const {
    const auto found = anim_sprites.find(name);
    // A group is created together with its first sprite, so a list that is found is never empty.
    return found == anim_sprites.end() ? nullptr : &found->second;
}

engine::Ref<engine::Texture> EmojiGraphic::MainTexture() const {
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    // The texture must be the one whose size gave AtlasSize, since EmojiText scales its
    // coordinates by that size. White keeps the graphic drawable without an asset.
    if (manager && manager->asset() && manager->asset()->texSource) return manager->asset()->texSource;
    return engine::Texture::White();
}

MIREL_REGISTER(EmojiGraphic);

void EmojiAnimation::Describe(engine::Fields<EmojiAnimation>& fields) {
    fields.Add("anim_name", &EmojiAnimation::anim_name);
}

MIREL_REGISTER(EmojiAnimation);

void EmojiAnimation::OnStart() {
    image = Owner().GetComponent<engine::Image>();
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    if (!manager) return;
    const auto* list = manager ? manager->GetAnimSprites(anim_name) : nullptr;
    hasSprites = list != nullptr;
    // A copy, so the animation keeps its frames when the manager rebuilds its tables.
    sprites = list ? *list : std::vector<engine::Ref<engine::Sprite>>();
    UpdateEmoji();
}

void EmojiAnimation::OnUpdate() {
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    if (!manager) return;
    const double now = engine::Time::Real();
    // Moves one frame per elapsed interval and restarts the wait from now, so a long pause does
    // not make it skip ahead.
    if (now - lastUpdateTime < manager->AnimInterval()) return;
    UpdateEmoji();
    lastUpdateTime = now;
}

// Shows the current frame and then moves the index on. Three sprites run 0, 1, 2, 1, 2. With no
// frames the image is emptied and the index stays.
void EmojiAnimation::UpdateEmoji() {
    if (!image) return;
    if (!hasSprites || sprites.empty()) {
        image->SetSprite({});
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(sprites.size()) - 1);
    image->SetSprite(sprites[static_cast<std::size_t>(index)]);
    // The first frame shows only on the first pass; a group of one stays on it.
    if (++index >= static_cast<int>(sprites.size())) index = sprites.size() > 1 ? 1 : 0;
}

// Without a manager only the name is stored. Before OnStart the image is still unset, so
// UpdateEmoji returns early and the index stays at 0 for the first frame.
void EmojiAnimation::SetAnimName(std::string name) {
    if (name == anim_name) return;
    anim_name = std::move(name);
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    if (!manager) return;
    const auto* list = manager ? manager->GetAnimSprites(anim_name) : nullptr;
    hasSprites = list != nullptr;
    sprites = list ? *list : std::vector<engine::Ref<engine::Sprite>>();
    index = 0;
    UpdateEmoji();
}

void EmojiText::Describe(engine::Fields<EmojiText>& fields) {
    fields.Base<LinkText>();
}

MIREL_REGISTER(EmojiText);

void EmojiText::ReleaseRecords() {
    LinkText::ReleaseRecords();
    // listAnim holds positions in listEmojiTag, so the two must be cleared together.
    listEmoji.clear();
    listEmojiTag.clear();
    listAnim.clear();
    // What is drawn follows at the next rebuild; an emptied text has none.
    if (emojiGraphic) emojiGraphic->GetRenderer().Clear();
}

void EmojiText::SetEnabled(bool value) {
    LinkText::SetEnabled(value);
    // The pictures belong to a separate object and would stay visible if only the text were
    // disabled.
    if (emojiGraphic) emojiGraphic->SetEnabled(value);
}

void EmojiText::OnStart() {
    SetRaycastTarget(true);
    StartConversion();
}

// Made once, at the first text that contains an emoji tag, and reused from then on.
void EmojiText::CreateEmojiGraphic() {
    if (emojiGraphic) return;
    const engine::Ref<engine::SceneObject> child = engine::SceneObject::Create("EmojiGraphic");
    emojiGraphic = child->AddComponent<EmojiGraphic>();
    child->GetTransform().SetParent(&Owner().GetTransform(), engine::Keep::Local);
    child->GetTransform().SetLocalScale({1, 1, 1});
    child->GetTransform().SetLocalRotation({});
    // The child lies over the text and must not take the hits meant for its links.
    emojiGraphic->SetRaycastTarget(false);
    engine::RectTransform& rect = emojiGraphic->Rectangle();
    // Stretched over the parent with no offsets and the same pivot, the child shares the text's
    // local coordinates, so vertex positions can be used in it unchanged.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({}, {});
    rect.SetPivot(Rectangle().Pivot());
    rect.SetAnchoredPosition({});
}

std::string EmojiText::GetOutputText(std::string_view rawInput) {
    ReleaseRecords();
    if (rawInput.empty()) return {};
    const std::string input = Sanitize(rawInput);
    std::vector<engine::BasicMatch<char>> emoji = EmojiRegex().FindAll(input);
    // Tested here because the matches are moved into the conversion below.
    if (!emoji.empty()) CreateEmojiGraphic();
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    std::string out = ConvertLinksAndPictures(input, std::move(emoji),
                                              [&](const engine::BasicMatch<char>& match, OutputBuilder& builder) {
                                                  std::vector<std::string_view> parts;
                                                  // Splits at each bar: "smile|32|24" gives three
                                                  // parts, a plain "smile" one, so parts[0] exists in
                                                  // either case.
                                                  for (std::string_view rest = match.Text(1);;) {
                                                      const std::size_t bar = rest.find('|');
                                                      parts.push_back(rest.substr(0, bar));
                                                      if (bar == std::string_view::npos) break;
                                                      rest.remove_prefix(bar + 1);
                                                  }
                                                  std::string_view name = parts[0];
                                                  // A leading '#' asks for an animation and is not
                                                  // part of the stored name: "#wave" is looked up as
                                                  // the group "wave".
                                                  const bool animated = !name.empty() && name.front() == '#';
                                                  if (animated) name.remove_prefix(1);
                                                  // Returns false before any record or output is
                                                  // added, so a refused tag leaves nothing behind.
                                                  if (!manager || !manager->ExistEmoji(name, animated)) return false;
                                                  engine::Vector2 size = manager->EmojiSize();
                                                  // Both numbers are needed; a tag with only one keeps
                                                  // the default size, unlike in EmojiHrefText, where
                                                  // one number gives a square.
                                                  if (parts.size() >= 3)
                                                      size = {ParseNumber(parts[1]), ParseNumber(parts[2])};
                                                  ClampBox(size.x, size.y);
                                                  EmojiTagData& tag = listEmojiTag.emplace_back();
                                                  tag.name = std::string(name);
                                                  // Read before the quad is appended, because Append
                                                  // moves builder.units on. With 3 units in the output
                                                  // the picture starts at vertex 12.
                                                  tag.index = 4 * builder.units;
                                                  tag.size = size;
                                                  // Frames count from 1; 0 marks a still picture,
                                                  // which is looked up by its bare name.
                                                  tag.frame = animated ? 1 : 0;
                                                  if (animated)
                                                      listAnim.push_back(static_cast<int>(listEmojiTag.size()) - 1);
                                                  std::string quad;
                                                  AppendQuad(quad, size.x, size.y);
                                                  builder.Append(quad);
                                                  return true;
                                              });
    // A new text shows its first frames for a whole interval.
    if (!listAnim.empty()) lastRenderTime = engine::Time::Real();
    return out;
}

void EmojiText::OnPopulateMesh(engine::VertexHelper& mesh) {
    if (!GetFont()) return;
    std::vector<engine::UIVertex>& generated = GenerateDisplayText();
    if (generated.empty()) return mesh.Clear();
    for (const EmojiTagData& tag : listEmojiTag) {
        for (int v = tag.index; v < tag.index + 4 && v < static_cast<int>(generated.size()); ++v) {
            // All four corners get one texture coordinate, so the placeholder shows no part of the
            // font texture's glyphs across its area; the child draws the picture.
            generated[static_cast<std::size_t>(v)].uv0 = {};
        }
    }
    FillMesh(mesh, std::span<const engine::UIVertex>(generated).first(
                       4 * static_cast<std::size_t>(Generator().VisibleCharacterCount())));
    // Kept as a member because animation steps redraw from it without laying out the text again.
    // ApplyEmojiTag must fill listEmoji before DrawEmoji sends it to the child.
    vertsTemp.assign(mesh.Vertices().begin(), mesh.Vertices().end());
    ApplyEmojiTag(vertsTemp);
    DrawEmoji();
    ApplyHrefInfo(mesh, vertsTemp, 0);
}

void EmojiText::ApplyEmojiTag(std::span<const engine::UIVertex> verts) {
    listEmoji.clear();
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    if (verts.empty() || !manager) return;
    const engine::Vector2 atlas = manager->AtlasSize();
    // A manager without a texture has an atlas of size 0, and the coordinate then becomes 0
    // instead of a division by zero. Otherwise 64 in an atlas of 512 gives 0.125.
    const auto scale = [](float value, float size) { return size > 0 ? value / size : 0; };
    for (const EmojiTagData& tag : listEmojiTag) {
        // Tags are in ascending order, so the first one past the visible vertices ends the loop;
        // pictures in text that was cut off are not drawn.
        if (static_cast<std::size_t>(tag.index) + 3 >= verts.size()) break;
        const engine::Vector3 p = verts[static_cast<std::size_t>(tag.index) + 3].position;
        const float w = tag.size.x, h = tag.size.y;
        EmojiData& data = listEmoji.emplace_back();
        // The fourth vertex of a quad is its lower left corner. At (10, 5) with size 32 by 24 the
        // corners are (10, 5), (42, 29), (42, 5) and (10, 29). The coordinates in data.uv and the
        // triangles in DrawEmoji rely on this order.
        data.vertices = {p, p + engine::Vector3{w, h, 0}, p + engine::Vector3{w, 0, 0}, p + engine::Vector3{0, h, 0}};
        const SpriteInfo* info =
            manager->GetEmoji(tag.frame > 0 ? fmt::format("{}_{}", tag.name, tag.frame) : tag.name);
        const engine::Rect r = info ? info->rect : manager->defaultEmojiRect();
        const float x0 = scale(r.x, atlas.x), x1 = scale(r.XMax(), atlas.x);
        const float y0 = scale(r.y, atlas.y), y1 = scale(r.YMax(), atlas.y);
        data.uv = {engine::Vector2{x0, y0}, {x1, y1}, {x1, y0}, {x0, y1}};
    }
}

void EmojiText::DrawEmoji() {
    if (!emojiGraphic) return;
    engine::VertexHelper mesh;
    for (std::size_t k = 0; k < listEmoji.size(); ++k) {
        for (int i = 0; i < 4; ++i) {
            mesh.AddVertex(listEmoji[k].vertices[static_cast<std::size_t>(i)], engine::Color32{255, 255, 255, 255},
                           listEmoji[k].uv[static_cast<std::size_t>(i)]);
        }
        const int b = static_cast<int>(4 * k);
        // The corners 0 and 1 are the shared diagonal, so the two triangles cover the rectangle.
        // The third picture starts at 8 and uses 8, 9, 10 and 9, 8, 11.
        mesh.AddTriangle(b, b + 1, b + 2);
        mesh.AddTriangle(b + 1, b, b + 3);
    }
    // Sent even when listEmoji is empty, which removes pictures drawn earlier. The time is noted
    // as well, so a rebuild of the text gives the current frames a full interval.
    emojiGraphic->GetRenderer().SetGeometry(mesh);
    lastRenderTime = engine::Time::Real();
}

void EmojiText::UpdateEmojiTagList() {
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    if (!manager) return;
    for (const int position : listAnim) {
        EmojiTagData& tag = listEmojiTag[static_cast<std::size_t>(position)];
        if (tag.frame <= 0) continue;
        // Counts from 1 to the size of the group and back to 1: three frames run 1, 2, 3, 1. If
        // the group has vanished its count is 0 and the frame stays at 1.
        tag.frame = tag.frame < manager->GetAnimSpriteCount(tag.name) ? tag.frame + 1 : 1;
    }
    ApplyEmojiTag(vertsTemp);
    DrawEmoji();
}

void EmojiText::OnLateUpdate() {
    const engine::Ref<EmojiManager> manager = EmojiManager::Instance();
    // Texts with only still pictures stop here and do no work per frame.
    if (listAnim.empty() || !manager) return;
    const double now = engine::Time::Real();
    // However late the call, each tag moves one frame, so all animations of a text advance
    // together.
    if (now - lastRenderTime < manager->AnimInterval()) return;
    UpdateEmojiTagList();
    lastRenderTime = now;
}
