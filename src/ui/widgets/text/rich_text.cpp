/*
 * Converts a raw text with icon tags into a display string that holds a reserved quad per accepted
 * tag, and lays child images over those quads. GetOutputText fills iconTagList and LoadIcon pairs
 * record i with loader i; when the mesh is built, the record's vertex index tells where image i
 * goes. Records are rebuilt by each conversion, while loader slots are kept and reused until
 * OnDestroy. The two lists can therefore differ in length, and walks over both stop at the shorter
 * one.
 */
#include "ui/widgets/text/rich_text.h"

#include <algorithm>

#include "assets/ab_manager.h"
#include "assets/texture_loader.h"
#include "engine/canvas/graphics/image.h"
#include "engine/canvas/rect_transform.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"

using namespace TextMarkupHelper;

void RichText::Describe(engine::Fields<RichText>& fields) {
    fields.Base<LinkText>().Add("asyncLoadIcon", &RichText::asyncLoadIcon);
}

MIREL_REGISTER(RichText);

namespace {

const engine::Pattern& IconRegex() {
    // The first group is lazy and ends at the first " width=" that lets the rest match. Sizes such
    // as "32", "1.5" and ".5" match; "-3" and "5." do not, and such a tag stays as typed.
    static const engine::Pattern pattern(R"(<icon=(.+?) width=(\d*\.?\d+%?) height=(\d*\.?\d+%?)>)",
                                         engine::PatternMode::SingleLine);
    return pattern;
}

/// A path from a text must stay below "uires/".
bool IsSafeIconPath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    for (const char c : path) {
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    }
    // Compares whole segments, so "a/../b" is refused and "a..b" passes. A failed find is clamped
    // to the length, which makes the last segment count too and then ends the loop.
    for (std::size_t from = 0; from <= path.size();) {
        const std::size_t at = std::min(path.find('/', from), path.size());
        if (path.substr(from, at - from) == "..") return false;
        from = at + 1;
    }
    return true;
}

}  // namespace

void RichText::ReleaseRecords() {
    LinkText::ReleaseRecords();
    iconTagList.clear();
}

void RichText::ClearAllImage() {
    // Covers every slot, also those that the next text has no icon for. LoadIcon switches hits on
    // again for the slots it uses.
    for (const engine::Ref<TextureLoader>& loader : texloaderList) {
        if (!loader) continue;
        loader->Clear();
        // A slot without an icon must not swallow taps meant for what lies behind the text.
        if (auto image = loader->Owner().GetComponent<engine::Image>()) image->SetRaycastTarget(false);
    }
}

std::string RichText::GetOutputText(std::string_view rawInput) {
    // Records and images go before the test for empty input, so that an empty text leaves no old
    // icon on show.
    ReleaseRecords();
    ClearAllImage();
    if (rawInput.empty()) return {};
    const std::string input = Sanitize(rawInput);
    // Before the package manager is up, icon tags show as typed.
    std::vector<engine::BasicMatch<char>> icons;
    if (ABManager::Inited()) icons = IconRegex().FindAll(input);
    std::string out = ConvertLinksAndPictures(
        input, std::move(icons), [this](const engine::BasicMatch<char>& match, OutputBuilder& builder) {
            const std::string_view path = match.Text(1);
            const std::size_t bar = path.find('|');
            const std::string_view file = path.substr(0, bar);
            // Refusing before the record is added keeps iconTagList in step with the quads that
            // are really written.
            if (!IsSafeIconPath(file)) return false;
            IconTagData& icon = iconTagList.emplace_back();
            icon.resPath = "uires/" + std::string(file);
            // "shop/main|coin" gives the path "uires/shop/main" and the sprite "coin"; anything
            // after a second bar is dropped.
            if (bar != std::string_view::npos) {
                const std::string_view rest = path.substr(bar + 1);
                icon.texName = std::string(rest.substr(0, rest.find('|')));
            }
            float width = ParseNumber(match.Text(2)), height = ParseNumber(match.Text(3));
            ClampBox(width, height);
            // The generator makes four vertices per UTF-16 unit. An icon after "Hi " has three
            // units before it, so its quad starts at vertex 12. This must be read before the quad
            // is appended.
            icon.index = 4 * builder.units;
            icon.size = {width, height};
            std::string quad;
            AppendQuad(quad, width, height);
            builder.Append(quad);
            return true;
        });
    LoadIcon();
    return out;
}

void RichText::LoadIcon() {
    // A load that finishes at once runs the loader's callback, which may set another text: that replaces the records
    // and may add slots, so this walk holds copies and stops once it has been replaced.
    const unsigned conversion = conversions;
    const std::vector<IconTagData> icons = iconTagList;
    for (std::size_t i = 0; i < icons.size() && !Replaced(conversion); ++i) {
        // Slots are made only when a text has more icons than any slot so far can serve.
        if (i >= texloaderList.size()) {
            const engine::Ref<engine::SceneObject> child = engine::SceneObject::Create("Image");
            const engine::Ref<engine::Image> image = child->AddComponent<engine::Image>();
            child->GetTransform().SetParent(&Owner().GetTransform(), engine::Keep::Local);
            child->GetTransform().SetLocalScale({1, 1, 1});
            child->GetTransform().SetLocalPosition({});
            child->GetTransform().SetLocalRotation({});
            // SetEnabled reaches only slots that exist at the time, so a new one takes over the
            // current state here.
            child->SetActive(Enabled());
            texloaderList.push_back(TextureLoader::Get(child));
        }
        // Holds its own reference, because a callback may grow texloaderList and move its
        // elements.
        const engine::Ref<TextureLoader> loader = texloaderList[i];
        if (!loader) continue;
        if (auto image = loader->Owner().GetComponent<engine::Image>()) image->SetRaycastTarget(RaycastTarget());
        loader->SetTexturePath(icons[i].resPath, icons[i].texName, asyncLoadIcon);
        // Tested again right after the load: a nested conversion has already sized this slot for
        // its own icon, and the old size must not overwrite that.
        if (Replaced(conversion) || !loader) return;
        if (auto rect = loader->Owner().GetComponent<engine::RectTransform>()) rect->SetSizeDelta(icons[i].size);
    }
}

void RichText::SetIconPosition(std::span<const engine::UIVertex> verts) {
    for (std::size_t i = 0; i < iconTagList.size() && i < texloaderList.size(); ++i) {
        if (!texloaderList[i]) continue;
        engine::Transform& transform = texloaderList[i]->Owner().GetTransform();
        const IconTagData& icon = iconTagList[i];
        // The fourth vertex is the lower left corner of the box, so adding half the size gives the
        // centre. A corner at (10, -20) with a 32 by 32 icon puts the image at (26, -4).
        const std::size_t corner = static_cast<std::size_t>(icon.index) + 3;
        if (corner < verts.size()) {
            const engine::Vector3 v = verts[corner].position;
            transform.SetLocalPosition({v.x + icon.size.x / 2, v.y + icon.size.y / 2, v.z});
        } else {
            // The mesh has no quad for this icon, so its image is moved four screen sizes away
            // instead of being deactivated.
            transform.SetLocalPosition({4.f * static_cast<float>(engine::Screen::Width()),
                                        4.f * static_cast<float>(engine::Screen::Height()), 0});
        }
    }
}

void RichText::SetEnabled(bool value) {
    if (value == Enabled()) return;
    for (const engine::Ref<TextureLoader>& loader : texloaderList) {
        if (loader) loader->Owner().SetActive(value);
    }
    LinkText::SetEnabled(value);
}

void RichText::OnStart() {
    StartConversion();
}

void RichText::OnDestroy() {
    LinkText::OnDestroy();
    // The icon objects are destroyed along with the loader references, since this class created
    // them.
    for (const engine::Ref<TextureLoader>& loader : texloaderList) {
        if (loader) engine::Destroy(&loader->Owner());
    }
    texloaderList.clear();
}

void RichText::OnPopulateMesh(engine::VertexHelper& mesh) {
    if (!GetFont()) return;
    std::vector<engine::UIVertex>& generated = GenerateDisplayText();
    if (generated.empty()) return mesh.Clear();
    for (const IconTagData& icon : iconTagList) {
        // Gives all four corners of a placeholder the same texture point, so it shows no stretch
        // of the font texture. It has to precede FillMesh, which passes these vertices on.
        for (int v = icon.index; v < icon.index + 4 && v < static_cast<int>(generated.size()); ++v) {
            generated[static_cast<std::size_t>(v)].uv0 = {};
        }
    }
    FillMesh(mesh, std::span<const engine::UIVertex>(generated).first(
                       4 * static_cast<std::size_t>(Generator().VisibleCharacterCount())));
    // ApplyHrefInfo adds underlines to the mesh while it measures, so both steps read a copy of
    // the vertices as they were before.
    const std::vector<engine::UIVertex> vertsTemp(mesh.Vertices().begin(), mesh.Vertices().end());
    SetIconPosition(vertsTemp);
    ApplyHrefInfo(mesh, vertsTemp, 0);
}
