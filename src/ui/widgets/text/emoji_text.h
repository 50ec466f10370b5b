#pragma once

#include <map>
#include <optional>

#include "engine/core/asset.h"
#include "engine/core/behaviour.h"
#include "ui/widgets/text/link_text.h"

namespace engine {
class Image;
class Sprite;
class Texture;
}  // namespace engine

/// One picture of a sprite atlas; frame n of group T is named "T_n", from 1.
struct SpriteInfo {
    static void Describe(engine::Fields<SpriteInfo>& fields);

    std::string name;
    /// In pixels of the atlas, from its bottom-left corner.
    engine::Rect rect;
    /// Empty for a still emoji, else the animation group.
    std::string anim_tag;
};

/// An emoji atlas: the image and its entries; the first entry is also the fallback picture.
class SpriteAsset : public engine::Asset {
public:
    static void Describe(engine::Fields<SpriteAsset>& fields);

    engine::Ref<engine::Texture> texSource;
    std::vector<SpriteInfo> listSpriteInfo;
};

/// Owns the emoji atlas of the EmojiText components: which emoji and groups exist, and where each picture lies.
class EmojiManager : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EmojiManager>& fields);

    /// The manager that woke last; none without one.
    static engine::Ref<EmojiManager> Instance();

    const engine::Ref<SpriteAsset>& asset() const { return spriteAsset; }
    engine::Vector2 EmojiSize() const { return emojiSize; }
    float AnimInterval() const { return anim_interval; }
    engine::Vector2 AtlasSize() const { return atlasSize; }
    /// The first entry's; an empty rectangle for an empty atlas.
    engine::Rect defaultEmojiRect() const;

    const SpriteInfo* GetEmoji(std::string_view name) const;
    /// With `isAnim`, whether a group of that name exists.
    bool ExistEmoji(std::string_view name, bool isAnim) const;
    int GetAnimSpriteCount(std::string_view name) const;
    /// None for an unknown group.
    const std::vector<engine::Ref<engine::Sprite>>* GetAnimSprites(std::string_view name) const;

    /// Builds the tables from `spriteAsset`; the start does it too.
    void Rebuild();

    engine::Ref<SpriteAsset> spriteAsset;
    engine::Vector2 emojiSize{24, 24};
    float anim_interval = 0.1f;

private:
    void OnCreate() override;
    void OnStart() override { Rebuild(); }

    std::map<std::string, SpriteInfo, std::less<>> emojis;
    std::map<std::string, std::vector<engine::Ref<engine::Sprite>>, std::less<>> anim_sprites;
    engine::Vector2 atlasSize;
};

/// Draws the emoji of its EmojiText parent, from the manager's atlas, with a mesh that the text hands it.
class EmojiGraphic : public engine::Graphic {
public:
    engine::Ref<engine::Texture> MainTexture() const override;

protected:
    void UpdateGeometry() override {}
    void OnRectSizeChanged() override {}
};

/// Plays one animation group of the emoji atlas on the image of its object.
class EmojiAnimation : public engine::Behaviour {
public:
    static void Describe(engine::Fields<EmojiAnimation>& fields);

    void SetAnimName(std::string name);
    void UpdateEmoji();

    std::string anim_name;

private:
    void OnStart() override;
    void OnUpdate() override;

    engine::Ref<engine::Image> image;
    int index = 0;
    double lastUpdateTime = 0;
    std::vector<engine::Ref<engine::Sprite>> sprites;
    bool hasSprites = false;
};

/// A text with links "<a href=ARG>text</a>" and emoji "<emoji=name|width|height>" ("#name" for an animated one),
/// drawn from the emoji manager's atlas by a child graphic. Animated emoji step without a new text layout.
class EmojiText : public LinkText {
public:
    static void Describe(engine::Fields<EmojiText>& fields);

    struct EmojiTagData {
        int index = 0;
        std::string name;
        engine::Vector2 size;
        /// 0 for a still emoji, else the frame shown, from 1.
        int frame = 0;
    };
    struct EmojiData {
        std::array<engine::Vector3, 4> vertices;
        std::array<engine::Vector2, 4> uv;
    };

    /// Switches the emoji graphic too.
    void SetEnabled(bool value);

    const std::vector<EmojiTagData>& EmojiTags() const { return listEmojiTag; }
    const std::vector<EmojiData>& Emoji() const { return listEmoji; }
    const engine::Ref<EmojiGraphic>& GetEmojiGraphic() const { return emojiGraphic; }

    /// Advances the animated emoji by one frame and redraws only them.
    void UpdateEmojiTagList();

protected:
    std::string GetOutputText(std::string_view input) override;
    void ReleaseRecords() override;

    void OnStart() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    void OnLateUpdate() override;
    void CreateEmojiGraphic();
    void ApplyEmojiTag(std::span<const engine::UIVertex> verts);
    void DrawEmoji();

    std::vector<engine::UIVertex> vertsTemp;
    std::vector<EmojiData> listEmoji;
    std::vector<EmojiTagData> listEmojiTag;
    std::vector<int> listAnim;
    engine::Ref<EmojiGraphic> emojiGraphic;
    double lastRenderTime = 0;
};
