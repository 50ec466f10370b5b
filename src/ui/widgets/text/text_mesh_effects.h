#pragma once

#include <vector>

#include "engine/canvas/graphics/mesh_modifier.h"

namespace engine {
class Text;
}

/// Bends the text of its object along a circle about the text's origin; the middle character stands at the top.
class CircleText : public engine::MeshModifier {
public:
    static void Describe(engine::Fields<CircleText>& fields);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    const engine::Ref<engine::Text>& text();

    int radius = 50;
    /// Arc length of a character, in font sizes.
    float spaceCoff = 1;

private:
    std::vector<engine::UIVertex> verts;
    engine::Ref<engine::Text> m_text;
};

/// Grows every glyph quad by a tenth on each side, texture mapping included, and hands the shader the glyph's own
/// rectangle of the font texture in the second and third texture coordinates, for an outline material.
class TextOutline : public engine::MeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override;
};

/// Adds letter spacing about each line's left end, middle or right end, after the text's alignment.
class TextSpace : public engine::MeshModifier {
public:
    enum class HorizontalAligmentType { Left = 0, Center = 1, Right = 2 };

    static void Describe(engine::Fields<TextSpace>& fields);

    void ModifyMesh(engine::VertexHelper& mesh) override;
    const engine::Ref<engine::Text>& text();

    float space = 1;

private:
    engine::Ref<engine::Text> m_text;
};
