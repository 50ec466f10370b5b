#pragma once

#include "engine/render/mesh.h"
#include "engine/render/renderer.h"

namespace engine {

class BoneTexture;

/// Draws a mesh that bones bend on the device. Without bones or weights it is drawn as a static mesh. With fewer bones
/// than its vertices use it draws nothing, and logs why. The vertices of a bone that is gone follow the renderer.
class SkinnedMeshRenderer final : public Renderer {
public:
    static void Describe(Fields<SkinnedMeshRenderer>& fields);

    const Ref<Mesh>& SharedMesh() const { return mesh; }
    /// Also forgets the local bounds that were set.
    void SetSharedMesh(Ref<Mesh> value);

    /// In the order of the mesh's bind poses.
    const std::vector<Ref<Transform>>& Bones() const { return bones; }
    void SetBones(std::vector<Ref<Transform>> value);

    /// The box that was set, or else the mesh's.
    Bounds LocalBounds() const;
    void SetLocalBounds(const Bounds& value) { localBounds = value; }
    /// Follows the bones, unless local bounds are set.
    Bounds WorldBounds() const override;

private:
    /// All that is worked out from the mesh and the bones, and kept while they stand still.
    struct Pose {
        /// 0 when it has to be built anew.
        std::uint32_t meshVersion = 0;
        bool faulty = false;
        /// For each bone up to the last one in use, and then for the renderer itself: the box round the vertices that
        /// it moves, its world version and its matrix.
        std::vector<std::optional<Bounds>> reach;
        std::vector<std::int64_t> versions;
        std::vector<Matrix4> matrices;
        Bounds bounds;
        bool uploaded = false;
    };

    Geometry GeometryFor(const Camera& camera) override;
    bool IsSkinned() const;
    void Bind() const;
    void UpdatePose() const;

    Ref<Mesh> mesh;
    std::vector<Ref<Transform>> bones;
    std::optional<Bounds> localBounds;
    mutable Pose pose;
    Ref<BoneTexture> boneTexture;
};

}  // namespace engine
