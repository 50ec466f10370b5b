/*
 * Merges many meshes into one in two passes. Pieces are first grouped by material, in the order
 * the materials are first met, and each group is flattened into a temporary mesh with one
 * sub-mesh. MergeAndDestroy then joins those temporaries, one sub-mesh for each, so entry i of the
 * returned materials belongs to sub-mesh i. The skinned path also builds a bone list that has to
 * follow the same piece order, while the static path places its pieces by their world matrices.
 */
#include "presentation/mesh_helper.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"

using engine::Ref;

namespace MeshHelper {
namespace {

/// Merges the parts, without moving them, and destroys them at once.
Ref<engine::Mesh> MergeAndDestroy(const std::vector<Ref<engine::Mesh>>& parts) {
    std::vector<engine::MergePart> merge;
    merge.reserve(parts.size());
    // The merge list holds pointers into the parts' data, so the parts have to stay alive until
    // MergeMeshes has returned. A null part is not allowed here.
    for (const auto& part : parts) merge.push_back({&part->Data(), 0, {}});
    const Ref<engine::Mesh> mesh =
        engine::MakeAsset<engine::Mesh>(engine::MergeMeshes(merge, engine::MergeInto::SubMeshPerPart));
    for (const auto& part : parts) engine::DestroyNow(part);
    return mesh;
}

// Finds the group by a linear search and appends a new one when there is none, which keeps the
// groups in order of first use. The reference is good only until the next call, since appending
// can move the vector's elements.
template <class Group>
Group& GroupOf(std::vector<Group>& groups, const Ref<engine::Material>& material) {
    const auto found = std::ranges::find_if(groups, [&](const Group& group) { return group.material == material; });
    if (found != groups.end()) return *found;
    return groups.emplace_back(Group{material, {}});
}

}  // namespace

// A null root gives an empty table, with which CombineSkinnedMeshRenderer fails at the first bone
// it looks up.
BoneTable CacheBones(const Ref<engine::Transform>& root) {
    BoneTable bones;
    if (!root) return bones;
    for (const Ref<engine::Transform>& bone : root->Owner().GetComponentsInChildren<engine::Transform>()) {
        bones[bone->Owner().Name()] = bone;
    }
    return bones;
}

// Tests the object before its children and stops at the first match. Where two bones share a name
// this returns the first one, while CacheBones keeps the last.
Ref<engine::Transform> GetBone(const Ref<engine::Transform>& obj, const std::string& boneName) {
    if (!obj || boneName.empty()) return nullptr;
    if (obj->Owner().Name() == boneName) return obj;
    for (engine::Transform* child : obj->Children()) {
        if (const Ref<engine::Transform> found = GetBone(child, boneName)) return found;
    }
    return nullptr;
}

// Bones are listed group by group, not in the order of `smrList`. With A and C on material m1 and
// B on m2, given as A, B, C, the order is A, C, B. If they have 20, 30 and 10 bones, C's start at
// 20 and B's at 50, which fits the merged mesh as long as each piece has as many bones as bind
// poses.
std::optional<SkinnedMeshInfo> CombineSkinnedMeshRenderer(const std::vector<Ref<engine::SkinnedMeshRenderer>>& smrList,
                                                          const BoneTable& refBones) {
    std::vector<SkinnedMeshCombineInfo> groups;
    for (const auto& renderer : smrList) {
        if (!renderer) continue;
        for (const Ref<engine::Material>& material : renderer->SharedMaterials()) {
            if (!material || material->Name() == "Default-Material (Instance)") continue;
            material->SetName(renderer->Owner().Name() + " material " + std::to_string(material->InstanceId()));
            // A renderer with two materials joins two groups, so its bones are listed twice, once
            // for each merged copy.
            GroupOf<SkinnedMeshCombineInfo>(groups, material).smrList.push_back(renderer);
        }
    }

    SkinnedMeshInfo result;
    std::vector<Ref<engine::Mesh>> parts;
    for (const SkinnedMeshCombineInfo& group : groups) {
        parts.push_back(CombineSkinnedMeshWithSameMaterial(group.smrList));
        for (const auto& renderer : group.smrList) {
            // Bone indices are offset by bind poses, so a piece without a mesh brings no bones either.
            if (!renderer->SharedMesh()) continue;
            for (const Ref<engine::Transform>& bone : renderer->Bones()) {
                // A null bone is looked up as well instead of being skipped, because leaving it
                // out would shift the index of every bone after it.
                const std::string name = bone ? bone->Owner().Name() : std::string();
                const auto found = refBones.find(name);
                if (found == refBones.end() || !found->second) {
                    engine::Log::Error("Failed to combine skinned mesh renderer, can't find the bone " + name);
                    return std::nullopt;
                }
                result.bones.push_back(found->second);
            }
        }
        result.materials.push_back(group.material);
    }
    result.mesh = MergeAndDestroy(parts);
    return result;
}

// Passes no matrix, so the vertices stay in their own spaces. The pieces left out here must be the
// same ones that the bone loop of CombineSkinnedMeshRenderer leaves out, or the bone indices no
// longer fit.
Ref<engine::Mesh> CombineSkinnedMeshWithSameMaterial(const std::vector<Ref<engine::SkinnedMeshRenderer>>& smrList) {
    std::vector<engine::MergePart> parts;
    for (const auto& renderer : smrList) {
        if (renderer && renderer->SharedMesh()) parts.push_back({&renderer->SharedMesh()->Data(), 0, {}});
    }
    return engine::MakeAsset<engine::Mesh>(engine::MergeMeshes(parts, engine::MergeInto::OneSubMesh));
}

MeshInfo CombineMeshFilters(const std::vector<Ref<engine::MeshFilter>>& meshFilterList) {
    return CombineMeshFilters(nullptr, meshFilterList);
}

MeshInfo CombineMeshFilters(const Ref<engine::Transform>& root,
                            const std::vector<Ref<engine::MeshFilter>>& meshFilterList) {
    std::vector<MeshCombineInfo> groups;
    for (const auto& filter : meshFilterList) {
        const Ref<engine::Renderer> renderer = filter ? filter->GetComponent<engine::Renderer>() : nullptr;
        if (!renderer) continue;
        // Unlike the skinned path, a renderer without a material is kept: it gets a group under
        // null, and the materials list then holds a null entry.
        GroupOf<MeshCombineInfo>(groups, renderer->SharedMaterial()).meshFilterList.push_back(filter);
    }
    MeshInfo result;
    std::vector<Ref<engine::Mesh>> parts;
    for (const MeshCombineInfo& group : groups) {
        parts.push_back(CombineMeshWithSameMaterial(root, group.meshFilterList));
        result.materials.push_back(group.material);
    }
    result.mesh = MergeAndDestroy(parts);
    return result;
}

Ref<engine::Mesh> CombineMeshWithSameMaterial(const std::vector<Ref<engine::MeshFilter>>& meshFilterList) {
    return CombineMeshWithSameMaterial(nullptr, meshFilterList);
}

Ref<engine::Mesh> CombineMeshWithSameMaterial(const Ref<engine::Transform>& root,
                                              const std::vector<Ref<engine::MeshFilter>>& meshFilterList) {
    engine::Vector3 position, scale;
    engine::Quaternion rotation;
    if (root) {
        // The local values are saved because they can be put back unchanged, whatever parent the
        // root has.
        position = root->LocalPosition();
        rotation = root->LocalRotation();
        scale = root->LocalScale();
        // Moving the root takes its children along, so the matrices read below no longer contain
        // its position and rotation. With all scales one and no rotation, a root at (10, 0, 0) and
        // a child at world (12, 0, 0) give a piece at (2, 0, 0).
        root->SetPosition(engine::Vector3::zero);
        root->SetRotation(engine::Quaternion::identity);
        const engine::Vector3 world = root->LossyScale();
        root->SetLocalScale({1 / world.x, 1 / world.y, 1 / world.z});
    }
    std::vector<engine::MergePart> parts;
    for (const auto& filter : meshFilterList) {
        if (filter && filter->SharedMesh()) {
            // The matrix is read here, so the root has to be moved before this loop and put back
            // after it.
            parts.push_back({&filter->SharedMesh()->Data(), 0, filter->GetTransform().LocalToWorld()});
        }
    }
    const Ref<engine::Mesh> mesh =
        engine::MakeAsset<engine::Mesh>(engine::MergeMeshes(parts, engine::MergeInto::OneSubMesh));
    if (root) {
        root->SetLocalPosition(position);
        root->SetLocalScale(scale);
        root->SetLocalRotation(rotation);
    }
    return mesh;
}

}  // namespace MeshHelper
