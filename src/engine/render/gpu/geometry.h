#pragma once

#include "engine/render/mesh_data.h"

namespace engine::gpu {

/// The vertex and index buffers of a mesh.
class Geometry {
public:
    Geometry();
    ~Geometry();
    Geometry(const Geometry&) = delete;

    /// How many draw calls the run has made.
    static std::uint64_t DrawCalls();
    /// A new context has no vertex array bound.
    static void ForgetBinding();

    /// The data must have no fault.
    void Store(const MeshData& data);
    void Draw(std::size_t subMesh) const;

private:
    void Bind() const;
    void StoreVertices(const MeshData& data, unsigned usage);
    void StoreIndices(const MeshData& data, unsigned usage);

    unsigned vertexArray = 0;
    unsigned vertices = 0;
    unsigned indices = 0;
    Topology topology = Topology::Triangles;
    bool hasColors = false;
    /// Where each sub-mesh starts among the indices, and where the last one ends.
    std::vector<std::size_t> starts;
};

}  // namespace engine::gpu
