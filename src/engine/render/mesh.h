#pragma once

#include <memory>
#include <optional>

#include "engine/core/asset.h"
#include "engine/render/mesh_data.h"

namespace engine {

namespace gpu {
class Geometry;
}

/// Geometry that can be drawn, and stays readable.
class Mesh final : public Asset {
public:
    explicit Mesh(MeshData data = {});
    ~Mesh() override;

    const MeshData& Data() const { return data; }
    /// Marks the mesh as changed. Ask anew for each round of changes; do not keep the reference.
    MeshData& Edit();
    /// Differs from its last answer after each Edit; never 0.
    std::uint32_t Version() const { return version; }

    std::size_t VertexCount() const { return data.positions.size(); }
    std::size_t SubMeshCount() const { return data.subMeshes.size(); }

    /// Encloses the vertices.
    const Bounds& GetBounds() const;
    /// False for a mesh with a fault, which is logged once for each change.
    bool IsSound() const;

    /// Its up-to-date counterpart on the device; needs a GL context and a sound mesh.
    gpu::Geometry& OnDevice() const;

private:
    MeshData data;
    std::uint32_t version = 1;
    mutable std::optional<Bounds> bounds;
    mutable std::optional<bool> sound;
    mutable std::unique_ptr<gpu::Geometry> device;
    mutable std::uint32_t deviceVersion = 0;
};

}  // namespace engine
