/*
 * Finds the graphic on a modifier's object and passes on requests to rebuild its vertices.
 */
#include "engine/canvas/graphics/mesh_modifier.h"

#include "engine/canvas/graphics/graphic.h"

namespace engine {

Ref<Graphic> MeshModifier::GetGraphic() const {
    return GetComponent<Graphic>();
}

void MeshModifier::SetVerticesDirty() const {
    if (const Ref<Graphic> graphic = GetGraphic()) graphic->SetVerticesDirty();
}

}  // namespace engine
