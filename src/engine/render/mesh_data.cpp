/*
 * Checks mesh data for faults and merges several meshes into one. MergeMeshes lets a part's
 * geometry through only after FindFault has passed its mesh, since AppendGeometry indexes the
 * lists without checks. The part's bind poses must be appended after its geometry, because the
 * bone indices are shifted by the number of poses merged so far.
 */
#include "engine/render/mesh_data.h"

#include <fmt/core.h>

#include <algorithm>

namespace engine {
namespace {

std::string FindSkinFault(const MeshData& mesh) {
    if (mesh.bindPoses.size() > MeshData::kMaxBones) return fmt::format("{} bones are too many", mesh.bindPoses.size());
    for (const BoneWeight& vertex : mesh.boneWeights) {
        for (std::size_t i = 0; i < vertex.bones.size(); ++i) {
            // A slot with no weight may hold any index: with 3 bind poses, bone 3 is a fault at
            // weight 0.5 but not at 0.
            if (vertex.weights[i] != 0 && vertex.bones[i] >= mesh.bindPoses.size()) {
                return fmt::format("bone {} is out of range", vertex.bones[i]);
            }
        }
    }
    return {};
}

/// Appends one part's list of vertex values. Once any part has the list, those without it are filled in.
template <class T>
void AppendValues(std::vector<T>& to, const std::vector<T>& from, std::size_t before, std::size_t after,
                  T filler = {}) {
    // A list that nobody has stays empty, which means absent. Otherwise 4 vertices without colours
    // followed by 3 with them give `before` 4 and `after` 7: four fillers, then three colours. The
    // last resize pads a part that lacks the list.
    if (to.empty() && from.empty()) return;
    to.resize(before, filler);
    to.insert(to.end(), from.begin(), from.end());
    to.resize(after, filler);
}

/// Turns the vertices from `first` on by a placement.
void Place(MeshData& mesh, std::size_t first, const Matrix4& placement) {
    for (std::size_t i = first; i < mesh.positions.size(); ++i) {
        mesh.positions[i] = placement.MultiplyPoint(mesh.positions[i]);
    }
    // The transposed inverse keeps normals upright on their surface under uneven scale: doubling x
    // turns the direction (1, 1, 0) into (0.5, 1, 0).
    const Matrix4 forNormals = Transposed(Inverse(placement));
    for (std::size_t i = first; i < mesh.normals.size(); ++i) {
        const Vector3 normal = forNormals.MultiplyVector(mesh.normals[i]);
        const float length = Length(normal);
        // Filled-in normals are zero and stay so, as dividing by their length would give NaN.
        mesh.normals[i] = length > 0 ? normal / length : normal;
    }
}

void AppendGeometry(MeshData& merged, const MergePart& part) {
    const MeshData& mesh = *part.mesh;
    const std::size_t before = merged.positions.size();
    const std::size_t after = before + mesh.positions.size();
    AppendValues(merged.positions, mesh.positions, before, after);
    AppendValues(merged.normals, mesh.normals, before, after);
    AppendValues(merged.colors, mesh.colors, before, after, ToColor32(Color::white));
    for (std::size_t set = 0; set < mesh.uvs.size(); ++set) AppendValues(merged.uvs[set], mesh.uvs[set], before, after);
    AppendValues(merged.boneWeights, mesh.boneWeights, before, after);
    Place(merged, before, part.placement);

    for (std::size_t i = before; i < merged.boneWeights.size(); ++i) {
        // With 5 poses merged already, the part's bone 2 becomes bone 7.
        for (std::uint16_t& bone : merged.boneWeights[i].bones) bone += merged.bindPoses.size();
    }

    std::vector<std::uint32_t>& indices = merged.subMeshes.back();
    // Marks where this part begins, so that a reversal leaves earlier parts alone. Reversing 0 1 2
    // 3 4 5 to 5 4 3 2 1 0 swaps the order of the triangles too, but turns each one round.
    const std::size_t firstIndex = indices.size();
    for (const std::uint32_t index : mesh.subMeshes[part.subMesh]) indices.push_back(index + before);
    // A mirrored part would otherwise show its inside.
    if (part.placement.Determinant() < 0) std::reverse(indices.begin() + firstIndex, indices.end());
}

}  // namespace

void MeshData::Clear(std::size_t subMeshCount) {
    positions.clear();
    normals.clear();
    colors.clear();
    for (auto& set : uvs) set.clear();
    boneWeights.clear();
    bindPoses.clear();
    // Index lists that remain keep their memory, while surplus ones are destroyed. The topology is
    // not reset.
    subMeshes.resize(subMeshCount);
    for (auto& indices : subMeshes) indices.clear();
}

std::string MeshData::FindFault() const {
    for (const std::size_t count : {normals.size(), colors.size(), uvs[0].size(), uvs[1].size(), uvs[2].size(),
                                    uvs[3].size(), boneWeights.size()}) {
        if (count != 0 && count != positions.size()) {
            return fmt::format("a list has {} values for {} vertices", count, positions.size());
        }
    }
    const std::size_t corners = topology == Topology::Lines ? 2 : 3;
    for (const auto& indices : subMeshes) {
        // An empty sub-mesh passes; for triangles 6 indices pass and 7 do not.
        if (indices.size() % corners != 0) return "a sub-mesh ends in the middle of a shape";
        for (const std::uint32_t index : indices) {
            if (index >= positions.size()) return fmt::format("index {} is out of range", index);
        }
    }
    return FindSkinFault(*this);
}

MeshData MergeMeshes(std::span<const MergePart> parts, MergeInto into) {
    MeshData merged;
    if (into == MergeInto::OneSubMesh) merged.subMeshes.emplace_back();
    for (const MergePart& part : parts) {
        // Added even for a part without a mesh, so that sub-mesh and part numbers stay equal.
        if (into == MergeInto::SubMeshPerPart) merged.subMeshes.emplace_back();
        if (!part.mesh) continue;
        const MeshData& mesh = *part.mesh;
        if (part.subMesh < mesh.subMeshes.size() && mesh.topology == Topology::Triangles && mesh.FindFault().empty()) {
            AppendGeometry(merged, part);
        }
        // The bones still expect the vertices where they were.
        const Matrix4 undoPlacement = Inverse(part.placement);
        // A vertex moved from x = 1 to x = 11 is first taken back to 1, then into the bone's
        // space. The poses are added even where the geometry was left out, so later bones keep
        // their expected offsets.
        for (const Matrix4& pose : mesh.bindPoses) merged.bindPoses.push_back(pose * undoPlacement);
    }
    return merged;
}

}  // namespace engine
