/*
 * Turns the frame's graphics, in the order in which they are added, into batches with one mesh
 * each. Begin comes first, then Add for each graphic, then End, which closes the last run.
 * Neighbours with an equal look gather in a run; closing it takes the next batch slot and builds
 * its mesh only if the members differ from those the slot held before. Slots and meshes are kept
 * between frames for this comparison.
 */
#include "engine/canvas/drawing/canvas_batcher.h"

#include "engine/canvas/graphics/graphic.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

/// Only a material of the game's reads the further texture coordinates, so only that is sent them.
void Append(MeshData& mesh, const VertexHelper& geometry, const Matrix4& placement, Color tint, bool allUvs) {
    // Indices count from the graphic's own first vertex. After one with 4 vertices, the next one's
    // 0, 1, 2 become 4, 5, 6.
    const auto first = static_cast<std::uint32_t>(mesh.positions.size());
    const bool tinted = tint != Color::white;
    for (const UIVertex& vertex : geometry.Vertices()) {
        mesh.positions.push_back(placement.MultiplyPoint(vertex.position));
        mesh.colors.push_back(tinted ? ToColor32(ToColor(vertex.color) * tint) : vertex.color);
        mesh.uvs[0].push_back(vertex.uv0);
        if (!allUvs) continue;
        mesh.uvs[1].push_back(vertex.uv1);
        mesh.uvs[2].push_back(vertex.uv2);
        mesh.uvs[3].push_back(vertex.uv3);
    }
    for (const std::uint32_t index : geometry.Indices()) mesh.subMeshes.front().push_back(first + index);
}

}  // namespace

void CanvasBatcher::Begin(const RootSpace& rootSpace) {
    // Snapped places depend on the pixel grid, which members do not record. Emptying the lists
    // makes the comparison in CloseRun fail, so the meshes are built again.
    if (!Identical(rootSpace.pixelGrid, space.pixelGrid)) {
        for (Batch& batch : batches) batch.members.clear();
    }
    space = rootSpace;
    used = 0;
}

void CanvasBatcher::Add(const Graphic& graphic, const Inherited& inherited, StencilUse stencil) {
    if (!Shows(graphic, inherited, stencil)) return;

    const CanvasRenderer& renderer = graphic.GetRenderer();
    Look look{renderer.GetMaterial(), renderer.GetTexture(), inherited.clip, stencil};
    // Only neighbours join, which keeps the drawing order: looks A, B, A make three batches.
    if (look != runLook) {
        CloseRun();
        runLook = std::move(look);
    }
    // The versions reveal changes of renderer and transform without comparing vertices; the id
    // tells a new graphic from an old one at the same address.
    run.push_back(
        {&graphic, graphic.InstanceId(), renderer.Version(), graphic.GetTransform().WorldVersion(), inherited.alpha});
}

void CanvasBatcher::End() {
    CloseRun();
    // What is not drawn must not keep its assets alive.
    runLook = {};
    for (Batch& spare : std::span(batches).subspan(used)) spare.look = {};
}

bool CanvasBatcher::Shows(const Graphic& graphic, const Inherited& inherited, StencilUse stencil) const {
    const CanvasRenderer& renderer = graphic.GetRenderer();
    // A mask clips whatever its own tint is.
    const float ownAlpha = stencil.step == StencilUse::Step::Test ? renderer.Tint().a : 1;
    if (inherited.alpha * ownAlpha <= 0 || renderer.Geometry().Indices().empty()) return false;
    if (IsLost(renderer.GetMaterial()) || IsLost(renderer.GetTexture()) || graphic.HasLostContent()) {
        return false;
    }
    // The graphic's box is brought into the root canvas's space, where the clip is. One that is
    // partly inside stays.
    return !inherited.clip || inherited.clip->Overlaps(space.Enclose(graphic.GetTransform(), renderer.LocalBounds()));
}

void CanvasBatcher::CloseRun() {
    if (run.empty()) return;
    if (used == batches.size()) batches.emplace_back();
    Batch& batch = batches[used++];

    batch.look = runLook;
    // The slot's old members may point to graphics that are gone, so they are compared but not
    // followed. A new run in front shifts later runs to other slots, whose meshes are then built
    // again.
    if (!batch.mesh || batch.members != run) {
        batch.members = run;
        Build(batch);
    }
    run.clear();
}

void CanvasBatcher::Build(Batch& batch) const {
    if (!batch.mesh) batch.mesh = MakeAsset<Mesh>();
    MeshData& mesh = batch.mesh->Edit();
    mesh.Clear();

    const bool ownMaterial = batch.look.material != nullptr;
    const bool keepLocal = ownMaterial && batch.members.size() == 1;
    // For a lone graphic with its own material the placement goes into the batch's matrix instead
    // of the vertices. Otherwise each vertex is placed in the root canvas's space, as the members
    // share one matrix.
    batch.toWorld = keepLocal ? space.toWorld * PlacementOf(*batch.members.front().graphic) : space.toWorld;
    for (const Member& member : batch.members) {
        const CanvasRenderer& renderer = member.graphic->GetRenderer();
        // A tint alpha of 0.5 under groups that add up to 0.5 gives 0.25.
        const Color tint = renderer.Tint().WithAlpha(renderer.Tint().a * member.alpha);
        Append(mesh, renderer.Geometry(), keepLocal ? Matrix4{} : PlacementOf(*member.graphic), tint, ownMaterial);
    }
}

Matrix4 CanvasBatcher::PlacementOf(const Graphic& graphic) const {
    Matrix4 placement = space.From(graphic.GetTransform());
    if (const std::optional<Vector2>& anchor = graphic.GetRenderer().PixelAnchor()) {
        // The snap is worked out for the anchor alone and added to the translation, so the whole
        // graphic shifts without changing shape.
        const Vector2 snap = space.PixelSnap(placement.MultiplyPoint(ToVector3(*anchor)).XY());
        placement.columns[3] += Vector4{snap.x, snap.y};
    }
    return placement;
}

}  // namespace engine
