#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

/// Holds the static mesh of an object.
class MeshFilter final : public Component {
public:
    static void Describe(Fields<MeshFilter>& fields);

    const Ref<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(Ref<Mesh> value) { mesh = std::move(value); }

private:
    Ref<Mesh> mesh;
};

/// Draws the mesh of the filter on its object.
class MeshRenderer final : public Renderer {
public:
    Bounds WorldBounds() const override;

private:
    Geometry GeometryFor(const Camera& camera) override;
    const Mesh* FindMesh() const;

    /// What the kept bounds were worked out from.
    struct BoundsInputs {
        int meshId = 0;
        std::uint32_t meshVersion = 0;
        std::uint32_t worldVersion = 0;

        bool operator==(const BoundsInputs&) const = default;
    };

    mutable Ref<MeshFilter> filter;
    mutable BoundsInputs boundsInputs;
    mutable Bounds bounds;
};

}  // namespace engine
