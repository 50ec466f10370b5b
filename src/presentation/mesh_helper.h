#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"

/// A skinned mesh with its materials in sub-mesh order and its bones in bind-pose order. The mesh is the caller's.
struct SkinnedMeshInfo {
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Ref<engine::Material>> materials;
    std::vector<engine::Ref<engine::Transform>> bones;
};

/// A static mesh with its sub-mesh materials. The mesh is the caller's.
struct MeshInfo {
    engine::Ref<engine::Mesh> mesh;
    std::vector<engine::Ref<engine::Material>> materials;
};

/// The renderers that use one material, while the combiner groups them.
struct SkinnedMeshCombineInfo {
    engine::Ref<engine::Material> material;
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> smrList;
};

struct MeshCombineInfo {
    engine::Ref<engine::Material> material;
    std::vector<engine::Ref<engine::MeshFilter>> meshFilterList;
};

/// Meshes and bone hierarchies: the combiner that turns an actor's body and armour into one skinned mesh bound to the
/// actor's own bones by name, the bone table of a model, and the bone search.
namespace MeshHelper {

using BoneTable = std::unordered_map<std::string, engine::Ref<engine::Transform>>;

/// Every active transform on and below `root` by name; of two with one name, the later in depth-first order.
BoneTable CacheBones(const engine::Ref<engine::Transform>& root);
/// Depth first, inactive ones included; none for the empty name.
engine::Ref<engine::Transform> GetBone(const engine::Ref<engine::Transform>& obj, const std::string& boneName);

/// One sub-mesh per distinct material, each taking sub-mesh 0 of its pieces, and the bones of `refBones` that the
/// pieces name. The shared materials are renamed after their renderers' objects. None when a bone is missing, which is
/// logged.
std::optional<SkinnedMeshInfo> CombineSkinnedMeshRenderer(
    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& smrList, const BoneTable& refBones);
/// One sub-mesh of the renderers' shared meshes, in their own spaces.
engine::Ref<engine::Mesh> CombineSkinnedMeshWithSameMaterial(
    const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& smrList);

/// One sub-mesh per material of the filters' renderers, relative to `root` when it is given.
MeshInfo CombineMeshFilters(const std::vector<engine::Ref<engine::MeshFilter>>& meshFilterList);
MeshInfo CombineMeshFilters(const engine::Ref<engine::Transform>& root,
                            const std::vector<engine::Ref<engine::MeshFilter>>& meshFilterList);
/// The filters' meshes placed in the world, or relative to `root`, as one sub-mesh. The root is back where it was.
engine::Ref<engine::Mesh> CombineMeshWithSameMaterial(
    const std::vector<engine::Ref<engine::MeshFilter>>& meshFilterList);
engine::Ref<engine::Mesh> CombineMeshWithSameMaterial(
    const engine::Ref<engine::Transform>& root, const std::vector<engine::Ref<engine::MeshFilter>>& meshFilterList);

}  // namespace MeshHelper
