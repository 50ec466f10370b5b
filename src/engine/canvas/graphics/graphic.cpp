/*
 * Gathers changes to a graphic and carries them out in one rebuild. Setters and events from the
 * rectangle or canvas set dirty marks and request the rebuild; Rebuild then clears the marks and
 * lets UpdateGeometry and UpdateMaterial fill the renderer. Layout takes its own path through
 * Layout::MarkForRebuild and has no mark here.
 */
#include "engine/canvas/graphics/graphic.h"

#include "engine/canvas/canvas.h"
#include "engine/canvas/drawing/default_materials.h"
#include "engine/canvas/graphics/mesh_modifier.h"
#include "engine/canvas/layout/layout.h"
#include "engine/core/class_info.h"
#include "engine/render/material.h"

namespace engine {
namespace {

// Rises by one for each Rebuild that finds a mark, even if it updates both geometry and material.
std::int64_t totalRebuilds = 0;

}  // namespace

MIREL_REGISTER(Graphic);

void Graphic::Describe(Fields<Graphic>& fields) {
    fields.Add("color", &Graphic::color)
        .Add("material", &Graphic::material)
        .Add("raycastTarget", &Graphic::raycastTarget);
}

const Ref<Material>& Graphic::DefaultMaterial() {
    return DefaultMaterials::Graphic();
}

std::int64_t Graphic::TotalRebuilds() {
    return totalRebuilds;
}

void Graphic::SetColor(Color value) {
    if (std::exchange(color, value) != value) SetVerticesDirty();
}

void Graphic::SetMaterial(const Ref<Material>& value) {
    // Compared first: the value may be this very field, which an exchange would empty.
    if (value == material) return;
    material = value;
    SetMaterialDirty();
}

Ref<Texture> Graphic::MainTexture() const {
    const Ref<Texture> texture = material ? material->MainTexture() : nullptr;
    // Tests the id, not the reference: a destroyed texture keeps its id and is returned as lost,
    // so that nothing is drawn instead of a white shape.
    return texture.Id() != 0 ? texture : Texture::White();
}

void Graphic::SetVerticesDirty() {
    if (!IsActiveAndEnabled()) return;
    verticesDirty = true;
    RequestGraphicRebuild();
}

void Graphic::SetMaterialDirty() {
    if (!IsActiveAndEnabled()) return;
    materialDirty = true;
    RequestGraphicRebuild();
}

void Graphic::SetLayoutDirty() {
    if (IsActiveAndEnabled()) Layout::MarkForRebuild(Rectangle());
}

void Graphic::SetAllDirty() {
    SetLayoutDirty();
    SetVerticesDirty();
    SetMaterialDirty();
}

bool Graphic::Raycast(Vector2, const Ref<Camera>&) {
    return true;
}

float Graphic::CanvasScaleFactor() const {
    return CanvasDensity().x;
}

float Graphic::ReferencePixelsPerUnit() const {
    return CanvasDensity().y;
}

void Graphic::Rebuild(RebuildPhase phase) {
    if (phase != RebuildPhase::PreRender || !(verticesDirty || materialDirty)) return;
    ++totalRebuilds;
    // The marks are cleared first, so that one set during the rebuild counts.
    if (std::exchange(verticesDirty, false)) UpdateGeometry();
    // Runs second, so a material mark set while the geometry was updated is still served in this
    // call.
    if (std::exchange(materialDirty, false)) UpdateMaterial();
}

void Graphic::OnPopulateMesh(VertexHelper& mesh) {
    mesh.AddQuad(Rectangle().LocalRect(), ToColor32(color), {0, 0, 1, 1});
}

void Graphic::UpdateGeometry() {
    // Rebuilds never nest, so one buffer serves all.
    static VertexHelper mesh;
    mesh.Clear();
    const Vector2 size = Rectangle().Size();
    // A negative side leaves the mesh empty. The modifiers still run, and the result still
    // replaces the old geometry.
    if (size.x >= 0 && size.y >= 0) OnPopulateMesh(mesh);
    for (const Ref<MeshModifier>& modifier : GetComponents<MeshModifier>()) {
        if (modifier) modifier->ModifyMesh(mesh);
    }
    renderer.SetGeometry(mesh);
}

void Graphic::UpdateMaterial() {
    // The default material is passed on as none, so graphics that name it and graphics without a
    // material look the same to the renderer.
    renderer.SetMaterial(material == DefaultMaterial() ? nullptr : material, MainTexture());
}

void Graphic::ApplyNativeSize(Vector2 size) {
    RectTransform& rectangle = Rectangle();
    // The anchors must coincide first; only then is the size delta the whole size.
    rectangle.SetAnchorMax(rectangle.AnchorMin());
    rectangle.SetSizeDelta(size);
}

void Graphic::OnEnable() {
    // Noted before everything is marked, so a later OnCanvasChanged with the same density causes
    // no second rebuild.
    knownDensity = CanvasDensity();
    Canvas::MarkStructureChanged(GetTransform());
    SetAllDirty();
}

void Graphic::OnDisable() {
    Canvas::MarkStructureChanged(GetTransform());
    // Calls Layout directly, because SetLayoutDirty ignores a graphic that is no longer active and
    // enabled.
    Layout::MarkForRebuild(Rectangle());
}

void Graphic::OnRectSizeChanged() {
    SetVerticesDirty();
}

void Graphic::OnParentChanged() {
    OnCanvasChanged();
}

void Graphic::OnCanvasChanged() {
    if (!IsActiveAndEnabled()) return;
    const Vector2 density = CanvasDensity();
    // Moving to a canvas with the same scale factor and reference pixels keeps the present
    // geometry.
    if (!Identical(std::exchange(knownDensity, density), density)) SetAllDirty();
}

Vector2 Graphic::CanvasDensity() const {
    const Ref<Canvas> canvas = GetCanvas();
    return canvas ? Vector2{canvas->ScaleFactor(), canvas->ReferencePixelsPerUnit()} : Vector2{1, 100};
}

}  // namespace engine
