#pragma once

#include "ui/widgets/text/link_text.h"

class TextureLoader;

/// An icon of a RichText: a picture of a texture package under "uires/", on a box that the text reserves.
struct IconTagData {
    /// The placeholder's first vertex.
    int index = 0;
    std::string resPath;
    /// Empty for the package's first sprite.
    std::string texName;
    engine::Vector2 size;
};

/// A text with links "<a href=ARG>text</a>" and icons "<icon=path[|sprite] width=W height=H>". Each icon is a child
/// image over its reserved box; only the links take taps, the rest goes to what lies behind.
class RichText : public LinkText {
public:
    static void Describe(engine::Fields<RichText>& fields);

    /// Shows or hides the icons with the text.
    void SetEnabled(bool value);

    const std::vector<IconTagData>& IconTags() const { return iconTagList; }
    const std::vector<engine::Ref<TextureLoader>>& TextureLoaders() const { return texloaderList; }

    bool asyncLoadIcon = false;

protected:
    std::string GetOutputText(std::string_view input) override;
    void ReleaseRecords() override;

    void OnStart() override;
    void OnDestroy() override;
    void OnPopulateMesh(engine::VertexHelper& mesh) override;

private:
    void LoadIcon();
    void SetIconPosition(std::span<const engine::UIVertex> verts);
    void ClearAllImage();

    std::vector<IconTagData> iconTagList;
    std::vector<engine::Ref<TextureLoader>> texloaderList;
};
