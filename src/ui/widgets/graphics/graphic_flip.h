#pragma once

#include "engine/canvas/graphics/mesh_modifier.h"

/// Flips the graphic's mesh about the middle of its rectangle. It works also while disabled, whenever the graphic
/// rebuilds.
class GraphicFlip : public engine::MeshModifier {
public:
    static void Describe(engine::Fields<GraphicFlip>& fields);

    // Take effect at the graphic's next rebuild.
    bool Horizontal() const { return m_Horizontal; }
    void SetHorizontal(bool value) { m_Horizontal = value; }
    bool Vertical() const { return m_Veritical; }
    void SetVertical(bool value) { m_Veritical = value; }

    void ModifyMesh(engine::VertexHelper& mesh) override;

private:
    bool m_Horizontal = false;
    bool m_Veritical = false;
};
