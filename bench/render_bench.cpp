/*
 * Times the merging of an actor's skinned pieces into one mesh, together with the frame that
 * follows. Each piece is a flat grid bound to a single bone, so the argument sets the vertex count
 * and nothing else. The first merge happens before the loop, which leaves only repeated merges in
 * the figure.
 */
#include "allocations.h"
#include "engine/core/frame.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "presentation/render/actor_renderer_ctrl.h"

namespace {

using namespace engine;

/// A skinned grid of `side` by `side` squares that follows one bone.
Ref<SkinnedMeshRenderer> Piece(const std::string& name, const Ref<Transform>& bone, int side) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    MeshData data;
    // Runs to side inclusive, since a row of side squares has side + 1 corners.
    for (int y = 0; y <= side; ++y) {
        for (int x = 0; x <= side; ++x) {
            data.positions.push_back({static_cast<float>(x) / side, static_cast<float>(y) / side, 0});
            data.normals.push_back(Vector3::back);
        }
    }
    data.subMeshes.resize(1);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // A row holds side + 1 vertices. With a side of 8 the square at x 2, y 1 has corner 11
            // and above 20, and its triangles are 11, 20, 21 and 21, 12, 11.
            const auto corner = static_cast<std::uint32_t>(y * (side + 1) + x);
            const auto above = corner + static_cast<std::uint32_t>(side + 1);
            for (const std::uint32_t index : {corner, above, above + 1, above + 1, corner + 1, corner}) {
                data.subMeshes[0].push_back(index);
            }
        }
    }
    BoneWeight weight;
    // The full weight sits in the first slot, so each vertex follows one bone. The mesh needs one
    // bind pose to match the single entry in SetBones.
    weight.weights[0] = 1;
    data.boneWeights.assign(data.positions.size(), weight);
    data.bindPoses.emplace_back();
    const Ref<SkinnedMeshRenderer> renderer = object->AddComponent<SkinnedMeshRenderer>();
    renderer->SetSharedMesh(MakeAsset<Mesh>(std::move(data)));
    renderer->SetBones({bone});
    renderer->SetSharedMaterial(MakeAsset<Material>(Shader::Find("Engine/Unlit")));
    return renderer;
}

/// One re-equip of an actor with a body and three armour pieces: the combine and the next frame's hand-off.
void Recombine(benchmark::State& state) {
    const int side = static_cast<int>(state.range(0));
    const Ref<SceneObject> model = SceneObject::Create("Model");
    const Ref<SceneObject> hips = SceneObject::Create("Hips");
    hips->GetTransform().SetParent(&model->GetTransform());
    const Ref<SkinnedMeshRenderer> body = Piece("Body", &hips->GetTransform(), side);
    body->GetTransform().SetParent(&model->GetTransform());
    const Ref<ActorRendererCtrl> ctrl = model->AddComponent<ActorRendererCtrl>();
    std::vector<Ref<SkinnedMeshRenderer>> pieces{body};
    for (const char* name : {"Helm", "Mail", "Boots"}) {
        const Ref<SkinnedMeshRenderer> piece = Piece(name, &hips->GetTransform(), side);
        // The armour pieces are inactive sources for the merge and have no parent, so destroying
        // the model does not take them along.
        piece->Owner().SetActive(false);
        pieces.push_back(piece);
    }
    // The hips must already be under the model, as the table is made from the model's transform.
    const MeshHelper::BoneTable bones = MeshHelper::CacheBones(&model->GetTransform());
    ctrl->CombineSkinnedMesh(pieces, bones);
    Frame::Step(Time::kFixedDelta);
    {
        const bench::AllocationCounter counter(state);
        for (auto _ : state) {
            ctrl->CombineSkinnedMesh(pieces, bones);
            Frame::Step(Time::kFixedDelta);
        }
    }
    // Four pieces of (side + 1) squared vertices: 324 for a side of 8 and 4356 for 32.
    state.counters["vertices"] = static_cast<double>(4 * (side + 1) * (side + 1));
    Destroy(model);
    for (const auto& piece : pieces) Destroy(&piece->Owner());
    Frame::Step(Time::kFixedDelta);
}

BENCHMARK(Recombine)->Name("Render/Recombine")->Arg(8)->Arg(32)->Unit(benchmark::kMicrosecond);

}  // namespace
