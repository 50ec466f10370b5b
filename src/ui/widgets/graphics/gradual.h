#pragma once

#include <vector>

#include "engine/canvas/graphics/mesh_modifier.h"

/// Recolours each quad of the graphic with a gradient of two colours, in place of the vertex colours.
class Gradual : public engine::MeshModifier {
public:
    /// For quads that run top-left, top-right, bottom-right, bottom-left, as glyphs do: `Vertical` runs from top to
    /// bottom, `Horizontal` from bottom on the left to top on the right, and the banks along a diagonal.
    enum class GradientType { Horizontal, Vertical, LeftBank, RightBank };

    static void Describe(engine::Fields<Gradual>& fields);

    // Show at the graphic's next rebuild.
    engine::Color TopColor() const { return topColor; }
    void SetTopColor(engine::Color value) { topColor = value; }
    engine::Color BottomColor() const { return buttomColor; }
    void SetBottomColor(engine::Color value) { buttomColor = value; }

    /// The vertex takes the colour as it is; the graphic's own colour and alpha are lost.
    static void ChangeColor(std::vector<engine::UIVertex>& list, int index, engine::Color color);

    /// Reads the mesh as six vertices a quad; a trailing group of fewer keeps its colours, and so do all with a type
    /// that is none of the four.
    void ModifyMesh(engine::VertexHelper& mesh) override;

    GradientType type = GradientType::Vertical;

private:
    engine::Color topColor = engine::Color::white;
    engine::Color buttomColor{0.5f, 0.5f, 0.5f, 1};
    std::vector<engine::UIVertex> mVertexList;
};
