#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// The base of renderers whose flat geometry turns towards each camera, and so is built anew for each.
class FacingRenderer : public Renderer {
protected:
    /// How a camera stands in the world.
    struct View {
        /// From a point back along the camera's line of sight through it; of any length.
        Vector3 TowardsCamera(Vector3 point) const { return orthographic ? back : position - point; }

        Vector3 position;
        Vector3 right;
        Vector3 up;
        Vector3 back;
        bool orthographic = false;
    };

    /// Adds triangles in world space to the one sub-mesh of an empty mesh.
    virtual void Build(const View& view, MeshData& data) = 0;

    /// Adds a vertex on either side of `middle`, with this u and a v of 0 and 1. With `joined`, a quad leads to them
    /// from the pair before; it faces the side from which `across` points up and u grows to the right.
    static void AddPair(MeshData& data, Vector3 middle, Vector3 across, float u, Color color, bool joined);

private:
    Geometry GeometryFor(const Camera& camera) final;

    Ref<Mesh> mesh;
};

}  // namespace engine
