/*
 * Computes a world matrix for each bone of a mesh and passes them to the vertex shader as a
 * texture. Bind measures the mesh when it or the bones have been replaced; UpdatePose then
 * recomputes just the matrices whose transforms moved. WorldBounds and GeometryFor both call
 * UpdatePose, so whichever runs first does the work, and `uploaded` tells GeometryFor whether the
 * texture is behind.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/class_info.h"
#include "engine/core/log.h"
#include "engine/render/gpu/texture.h"

namespace engine {

/// Carries the matrices of one pose to the vertex shader; merged meshes have more bones than uniforms could hold.
class BoneTexture final : public Texture {
public:
    BoneTexture() : Texture(4, 0, {}) {}

    void SetMatrices(const std::vector<Matrix4>& value) {
        matrices = value;
        SetSize(4, static_cast<int>(matrices.size()));
        MarkChanged();
    }

private:
    void Upload(gpu::Texture& target) const override { target.StoreMatrices(matrices); }

    std::vector<Matrix4> matrices;
};

namespace {

/// Weights that fall short of 1 by less than this are only rounded.
constexpr float kWeightTolerance = 0.01f;

// An empty box stays distinct from a box at the origin, which would otherwise stretch the result
// towards it.
template <class Part>
void Include(std::optional<Bounds>& box, const Part& part) {
    if (box) {
        box->Encapsulate(part);
    } else {
        box = Bounds{part};
    }
}

/// For each bone up to the last one in use, and then for no bone: the box round the vertices that follow it.
std::vector<std::optional<Bounds>> MeasureReach(const MeshData& mesh) {
    std::vector<std::optional<Bounds>> reach;
    std::optional<Bounds> unbound;
    for (std::size_t vertex = 0; vertex < mesh.positions.size(); ++vertex) {
        const BoneWeight& skin = mesh.boneWeights[vertex];
        float total = 0;
        for (std::size_t i = 0; i < skin.bones.size(); ++i) {
            // A slot without weight must not count, or its leftover index could raise the number
            // of bones the mesh needs.
            if (skin.weights[i] == 0) continue;
            total += skin.weights[i];
            if (skin.bones[i] >= reach.size()) reach.resize(skin.bones[i] + 1);
            Include(reach[skin.bones[i]], mesh.positions[vertex]);
        }
        // Weights of 0.5 and 0.3 add up to 0.8, so the renderer moves this vertex by the other
        // 0.2, as the vertex shader does.
        if (total < 1 - kWeightTolerance) Include(unbound, mesh.positions[vertex]);
    }
    // This last entry is added even when empty, so size() - 1 is the number of bones and cannot
    // wrap round.
    reach.push_back(unbound);
    return reach;
}

}  // namespace

MIREL_REGISTER(SkinnedMeshRenderer);

void SkinnedMeshRenderer::Describe(Fields<SkinnedMeshRenderer>& fields) {
    fields.Base<Renderer>()
        .Add("mesh", &SkinnedMeshRenderer::mesh)
        .Add("bones", &SkinnedMeshRenderer::bones)
        .Add("localBounds", &SkinnedMeshRenderer::localBounds);
}

void SkinnedMeshRenderer::SetSharedMesh(Ref<Mesh> value) {
    mesh = std::move(value);
    localBounds.reset();
    pose.meshVersion = 0;
}

void SkinnedMeshRenderer::SetBones(std::vector<Ref<Transform>> value) {
    bones = std::move(value);
    // Bind has to run again, since it compares the number of bones with what the mesh needs.
    pose.meshVersion = 0;
}

Bounds SkinnedMeshRenderer::LocalBounds() const {
    if (localBounds) return *localBounds;
    return mesh ? mesh->GetBounds() : Bounds{};
}

Bounds SkinnedMeshRenderer::WorldBounds() const {
    if (!localBounds && IsSkinned()) {
        UpdatePose();
        if (!pose.faulty) return pose.bounds;
    }
    return LocalBounds().Transformed(GetTransform().LocalToWorld());
}

bool SkinnedMeshRenderer::IsSkinned() const {
    // UpdatePose and Bind use `mesh` without a null test, so callers must ask this first.
    return mesh && !bones.empty() && !mesh->Data().boneWeights.empty() && mesh->IsSound();
}

void SkinnedMeshRenderer::Bind() const {
    pose.meshVersion = mesh->Version();
    pose.reach = MeasureReach(mesh->Data());
    pose.versions.assign(pose.reach.size(), 0);
    pose.matrices.resize(pose.reach.size());

    const std::size_t needed = pose.reach.size() - 1;
    // The highest bone in use decides: if that is bone 2, three are needed. Spare bones do no
    // harm.
    pose.faulty = needed > bones.size();
    if (pose.faulty) Log::Error("'{}' cannot be drawn: it has {} of its mesh's {} bones", Name(), bones.size(), needed);
}

void SkinnedMeshRenderer::UpdatePose() const {
    if (pose.meshVersion != mesh->Version()) Bind();
    if (pose.faulty) return;

    const Transform& own = GetTransform();
    const std::size_t boneCount = pose.reach.size() - 1;
    bool moved = false;
    for (std::size_t i = 0; i <= boneCount; ++i) {
        const Transform* bone = i < boneCount ? bones[i].Get() : nullptr;
        // The sign tells a bone's version from that of the renderer, which takes over when the bone goes.
        const std::int64_t version = bone ? std::int64_t{bone->WorldVersion()} : -std::int64_t{own.WorldVersion()};
        // Stores the new version while comparing the old one, so a bone at rest costs no matrix
        // product.
        if (std::exchange(pose.versions[i], version) == version) continue;
        // The right factor applies first: the bind pose takes a vertex from the mesh's space to
        // the bone's, and the bone's matrix takes it to the world.
        pose.matrices[i] = bone ? bone->LocalToWorld() * mesh->Data().bindPoses[i] : own.LocalToWorld();
        moved = true;
    }
    if (!moved) return;

    std::optional<Bounds> bounds;
    for (std::size_t i = 0; i <= boneCount; ++i) {
        // A skinned vertex is a weighted mean of the places its bones would put it, so, rounding
        // aside, a box round all those places holds it.
        if (pose.reach[i]) Include(bounds, pose.reach[i]->Transformed(pose.matrices[i]));
    }
    // A mesh without vertices gets a box at the renderer's position.
    pose.bounds = bounds.value_or(Bounds{own.Position()});
    pose.uploaded = false;
}

Renderer::Geometry SkinnedMeshRenderer::GeometryFor(const Camera&) {
    if (!IsSkinned()) return {mesh.Get(), GetTransform().LocalToWorld()};
    UpdatePose();
    if (pose.faulty) return {};

    if (!boneTexture) {
        boneTexture = MakeAsset<BoneTexture>();
        pose.uploaded = false;
    }
    // The matrices are copied once per change. The flag is needed because an earlier WorldBounds
    // may already have updated the pose.
    if (!std::exchange(pose.uploaded, true)) boneTexture->SetMatrices(pose.matrices);
    return {mesh.Get(), GetTransform().LocalToWorld(), boneTexture.Get()};
}

}  // namespace engine
