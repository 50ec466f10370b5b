#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace engine {
class Material;
class Mesh;
class MeshRenderer;
class PictureFont;
}  // namespace engine

/// One floating damage text: a single mesh of glyph quads cut from a picture font's texture, with a two-colour
/// vertical gradient, that rises and scales along the damage manager's curves. The manager starts it with DoAnim and
/// advances it once a frame until it reports that it has finished; the same object then serves a later number.
class DamageMeshText : public engine::Behaviour {
public:
    enum class AlignType { Left, Center, Right };

    static void Describe(engine::Fields<DamageMeshText>& fields);

    const std::string& text() const { return m_Text; }
    /// Rebuilds the mesh when the text changes while shown.
    void text(const std::string& value);
    /// Does nothing unless the value changes; a hidden text has an empty mesh.
    void SetVisible(bool visible);
    bool Visible() const { return m_visible; }
    /// Starts a number at `localPos`, in the manager's space; the mesh is rebuilt even for the same text.
    void DoAnim(const std::string& txt, engine::Vector3 localPos, engine::Color topColor, engine::Color bottomColor,
                int fontSize);
    /// Advances the number; true once it has finished and is hidden. The manager calls it after the frame's updates,
    /// so it is not the engine's update hook.
    bool Advance();
    void UpdateMesh();

    engine::Ref<engine::PictureFont> m_Font;
    AlignType m_AlignType = AlignType::Center;
    std::string m_Text;
    /// Glyphs are scaled by this over the font's own size.
    int m_FontSize = 0;
    /// Goes on the glyphs' lower corners, and m_BottomColor on the upper ones: the colour sets rely on that.
    engine::Color m_TopColor{1, 0.92f, 0.016f, 1};
    engine::Color m_BottomColor{1, 0, 0, 1};
    engine::Ref<engine::MeshRenderer> meshRenderer;
    engine::Ref<engine::Mesh> mesh;
    bool m_visible = true;
    float m_startTime = 3.402823466e+38f;
    engine::Vector3 m_startPos;
    engine::Vector3 m_targetPos;
    /// Shared by every damage text, for the whole run.
    static inline engine::Ref<engine::Material> s_Mat;

private:
    void OnCreate() override;
    void OnDestroy() override;
};
