/*
 * Reflects the vertex positions in place about the rectangle's centre, on the axes that are
 * switched on.
 */
#include "ui/widgets/graphics/graphic_flip.h"

#include "engine/core/class_info.h"

MIREL_REGISTER(GraphicFlip);

void GraphicFlip::Describe(engine::Fields<GraphicFlip>& fields) {
    fields.Add("m_Horizontal", &GraphicFlip::m_Horizontal).Add("m_Veritical", &GraphicFlip::m_Veritical);
}

void GraphicFlip::ModifyMesh(engine::VertexHelper& mesh) {
    const engine::Vector2 center = Rectangle().LocalRect().Center();
    for (engine::UIVertex& vertex : mesh.Vertices()) {
        // With the centre at 10, an x of 4 becomes 16.
        if (m_Horizontal) vertex.position.x = 2 * center.x - vertex.position.x;
        if (m_Veritical) vertex.position.y = 2 * center.y - vertex.position.y;
    }
}
