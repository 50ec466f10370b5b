#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/shapes.h"

namespace engine {

/// The bones that move one vertex, as indices of bind poses. What the weights leave of 1 follows the renderer itself.
struct BoneWeight {
    std::array<std::uint16_t, 4> bones{};
    std::array<float, 4> weights{};
};

enum class Topology { Triangles, Lines };

/// Geometry as plain data, which any thread may build. Each list of vertex values is either empty or as long as
/// `positions`. The front of a triangle is the side from which its corners run clockwise.
struct MeshData {
    /// Bones travel as the rows of a texture, and every device allows this many with one to spare.
    static constexpr std::size_t kMaxBones = 2047;

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    /// White when absent.
    std::vector<Color32> colors;
    std::array<std::vector<Vector2>, 4> uvs;
    std::vector<BoneWeight> boneWeights;
    /// From the mesh's space into each bone's.
    std::vector<Matrix4> bindPoses;
    /// One list of indices for each material.
    std::vector<std::vector<std::uint32_t>> subMeshes;
    Topology topology = Topology::Triangles;

    /// Empties every list but keeps its memory, and leaves this many empty sub-meshes.
    void Clear(std::size_t subMeshCount = 1);
    /// Why it cannot be drawn; empty when it can.
    std::string FindFault() const;
};

struct MergePart {
    const MeshData* mesh = nullptr;
    std::size_t subMesh = 0;
    Matrix4 placement;
};

enum class MergeInto { OneSubMesh, SubMeshPerPart };

/// Joins triangle meshes. Each part's bind poses follow those of the parts before it, and its bone indices are offset
/// to match. A part without that sub-mesh, or with a fault, adds its bind poses and no geometry.
MeshData MergeMeshes(std::span<const MergePart> parts, MergeInto into);

}  // namespace engine
