#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/graphics/vertex_helper.h"

namespace engine {

class Graphic;

/// Reworks the mesh of the graphic on its object after every rebuild, in component order.
class MeshModifier : public CanvasBehaviour {
public:
    /// Also called while the modifier is disabled; most begin by asking IsActive().
    virtual void ModifyMesh(VertexHelper& mesh) = 0;

    Ref<Graphic> GetGraphic() const;

protected:
    /// Has the graphic rebuilt, if there is one.
    void SetVerticesDirty() const;

    void OnEnable() override { SetVerticesDirty(); }
    void OnDisable() override { SetVerticesDirty(); }
    void OnDestroy() override { SetVerticesDirty(); }
};

}  // namespace engine
