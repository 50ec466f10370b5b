#pragma once

#include <map>
#include <memory>

#include "engine/core/asset.h"
#include "ui/widgets/text/link_text.h"

/// One picture of the emoji atlas, in texture coordinates.
struct EmojiInfo {
    static void Describe(engine::Fields<EmojiInfo>& fields);

    std::string name;
    float uv_x = 0;
    float uv_y = 0;
    float uv_size = 0;
};

/// The emoji table of the chat texts.
class EmojiAsset : public engine::Asset {
public:
    static void Describe(engine::Fields<EmojiAsset>& fields);

    std::int32_t emojiSize = 0;
    std::vector<EmojiInfo> listEmojiInfo;
};

/// The emoji table, loaded from its package on first use and kept for the run.
class EmojiMgr {
public:
    static constexpr const char* kPackage = "uires/emoji/emoji_data.pakx";

    static EmojiMgr& Instance();

    engine::Vector2 EmojiSize() const { return emojiSize; }
    /// None for an unknown name.
    const EmojiInfo* GetEmoji(std::string_view name) const;
    bool ExistEmoji(std::string_view name) const { return GetEmoji(name) != nullptr; }

    /// Takes the table of an asset; of two entries with one name the first is kept.
    void Load(const EmojiAsset& asset);

private:
    void Init();

    engine::Vector2 emojiSize;
    std::map<std::string, EmojiInfo, std::less<>> emojis;
};

/// An emoji in the raw text of an EmojiHrefText.
struct EmojiTagData {
    /// The tag's first and last character in the raw text, in UTF-16 units.
    int startTextIndex = 0;
    int endTextIndex = 0;
    /// The placeholder's first vertex.
    int startIndex = 0;
    std::string name;
    engine::Vector2 size;
};

/// The chat text: tags "<t=TYPE key=value ...>" of type 1 (a link: argument, text, optional colour) and 2 (an emoji:
/// name with optional "|width|height", optional click argument) become links and pictures. The pictures are drawn
/// from the emoji atlas by the text's own material, which draws a vertex with u >= 1 from the atlas at (u - 1, v).
class EmojiHrefText : public LinkText {
public:
    static void Describe(engine::Fields<EmojiHrefText>& fields);

    bool AdjustEmojiSize() const { return m_adjustEmojiSize; }
    /// Converts the text again for a new value.
    void SetAdjustEmojiSize(bool value);

    const std::vector<EmojiTagData>& emojiTags() const { return m_emojiTags; }

    std::string ParseText(std::string_view inputText) { return GetOutputText(inputText); }
    /// A "key=value" parameter of a tag.
    static const engine::Pattern& ParamRegex();

    /// The whole rectangle takes hits.
    bool Raycast(engine::Vector2 screenPoint, const engine::Ref<engine::Camera>& camera) override;
    /// The primary button only.
    void OnPointerClick(engine::PointerEvent& event) override;

protected:
    std::string GetOutputText(std::string_view input) override;
    void ReleaseRecords() override;
    float UnderlineThickness() const override;

    void OnStart() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    std::vector<EmojiTagData> m_emojiTags;
    bool m_adjustEmojiSize = false;
};
