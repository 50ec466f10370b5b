/*
 * Controls the look of a model's main skinned renderer and can replace its mesh with a combined
 * one. OnCreate records the starting mesh, materials and layer; tints and shader swaps then work
 * on material copies, and the reset methods restore from the records. Combining takes two steps:
 * CombineSkinnedMesh builds the mesh and raises a flag, and HandOff installs it in a late update.
 * The shared state to watch is `originalMaterials`, which SetCustumColor, UnloadUnusedMaterials
 * and HandOff all rewrite.
 */
#include "presentation/render/actor_renderer_ctrl.h"

#include <algorithm>

#include "behaviour/query/game_stage_utility.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "presentation/render/renderer_materials.h"

namespace {

// The id is built on the first call and reused by every later one.
const engine::ShaderId& OverlayColor() {
    static const engine::ShaderId id("_OverlayColor");
    return id;
}

engine::Ref<engine::Shader> CustumColorShader() {
    return RendererMaterials::FindOnce(GameStageUtility::custumColorShader, "Unlit/Transparent Cutout Monster");
}

engine::Ref<engine::Shader> FossilShader() {
    return RendererMaterials::FindOnce(GameStageUtility::fossilShader, "Unlit/Transparent Cutout GrayDetail");
}

}  // namespace

void ActorRendererCtrl::Describe(engine::Fields<ActorRendererCtrl>& fields) {
    fields.Add("ignoreCombine", &ActorRendererCtrl::ignoreCombine);
}

void ActorRendererCtrl::OnCreate() {
    for (const auto& renderer : GetComponentsInChildren<engine::SkinnedMeshRenderer>()) {
        RendererMaterials::RefreshFirstShader(*renderer);
    }
    // Inactive children count here, unlike in the renderer loops around it. If none is found and
    // the object has no mesh renderer of its own, an empty skinned renderer is added, which gives
    // a later combine something to fill.
    skinnedMeshRenderer = GetComponentInChildren<engine::SkinnedMeshRenderer>(engine::Inactive::Include);
    if (!skinnedMeshRenderer && !GetComponent<engine::MeshRenderer>()) {
        skinnedMeshRenderer = Owner().AddComponent<engine::SkinnedMeshRenderer>();
    }
    if (skinnedMeshRenderer) {
        rawMeshInfo = {skinnedMeshRenderer->SharedMesh(), skinnedMeshRenderer->SharedMaterials(),
                       skinnedMeshRenderer->Bones()};
        // Starting with the raw mesh in both records means there is nothing combined yet:
        // CombineSkinnedMesh and DropCombinedMesh compare the two meshes before they destroy
        // anything.
        combinedMeshInfo = rawMeshInfo;
        originalMaterials = skinnedMeshRenderer->SharedMaterials();
        originalLayer = skinnedMeshRenderer->Owner().Layer();
    }
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>()) {
        if (renderer.As<engine::ParticleRenderer>()) continue;
        rendererList.push_back(renderer);
    }
    for (const auto& renderer : rendererList) {
        if (originalLayer >= 0) renderer->Owner().SetLayer(originalLayer);
        // Entry i of this list belongs to entry i of `rendererList`; MobRendererCtrl restores
        // materials by that index.
        originalMaterialsList.push_back(renderer->SharedMaterials());
    }
}

void ActorRendererCtrl::OnDestroy() {
    // Has to come before the reset, which would only forget the combined mesh without destroying
    // it.
    DropCombinedMesh();
    combinedMeshInfo.reset();
}

void ActorRendererCtrl::SetLayer(int layer) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->Owner().SetLayer(layer);
}

void ActorRendererCtrl::ResetLayer() {
    if (skinnedMeshRenderer && originalLayer >= 0) skinnedMeshRenderer->Owner().SetLayer(originalLayer);
}

void ActorRendererCtrl::ResetOriginalLayer(int layer) {
    originalLayer = layer;
}

void ActorRendererCtrl::SetSkinnedMeshShader(const engine::Ref<engine::Shader>& shader) {
    if (skinnedMeshRenderer) RendererMaterials::SetShader(*skinnedMeshRenderer, shader, true);
}

void ActorRendererCtrl::SetSkinMeshShaderOrDouble(const engine::Ref<engine::Shader>& shader, bool doublechange) {
    if (!skinnedMeshRenderer) return;
    const bool legacyCutout = shader && shader->Name() == "Legacy Shaders/Transparent/Cutout/Diffuse";
    engine::Ref<engine::Shader> additive;
    RendererMaterials::ForEachCopy(
        *skinnedMeshRenderer,
        [&](engine::Material& copy) {
            // Comes first, so a spared copy keeps its shader even when its name contains "double".
            if (RendererMaterials::IsSpared(copy)) return;
            if (doublechange && RendererMaterials::NameHas(copy, "double")) {
                // Looked up only when the first such copy turns up, then reused for the rest.
                if (!additive) additive = engine::Shader::Find("Mobile/Particles/Additive_ColorDouble");
                copy.SetShader(additive);
                return;
            }
            copy.SetShader(shader);
            // Only this one shader resets the main colour to white; copies that took the additive
            // shader have already returned and keep theirs.
            if (legacyCutout) copy.SetMainColor(engine::Color::white);
        },
        RendererMaterials::EmptySlot::Stop);
}

// Fills as many slots as the renderer has now. `originalMaterials` is left alone, which lets
// ResetMaterials undo the change.
void ActorRendererCtrl::SetMaterial(const engine::Ref<engine::Material>& material) {
    if (!skinnedMeshRenderer) return;
    skinnedMeshRenderer->SetSharedMaterials(
        std::vector<engine::Ref<engine::Material>>(skinnedMeshRenderer->SharedMaterials().size(), material));
}

void ActorRendererCtrl::ResetMaterials() {
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetSharedMaterials(originalMaterials);
    // Must follow the restore, because the tint goes onto whatever materials the renderer carries
    // at that moment.
    SetCustumColor(custumColor);
}

void ActorRendererCtrl::SetCustumColor(engine::Color color) {
    // Stored even without a main renderer.
    custumColor = color;
    if (!skinnedMeshRenderer) return;
    const engine::Ref<engine::Shader> shader = CustumColorShader();
    SetSkinnedMeshShader(shader);
    RendererMaterials::SetColor(*skinnedMeshRenderer, OverlayColor(), color);
    // The first original stands for the whole list. On a first call it usually has another shader,
    // so the tinted copies are recorded; on the next call it already has this one and the list
    // stays. A null shader never counts as recorded.
    const bool recorded = !originalMaterials.empty() && originalMaterials.front() &&
                          originalMaterials.front()->GetShader() == shader && shader;
    if (!recorded) originalMaterials = skinnedMeshRenderer->MaterialCopies();
}

void ActorRendererCtrl::Fossil(engine::Color color) {
    const engine::Ref<engine::Shader> shader = FossilShader();
    SetSkinnedMeshShader(shader);
    if (skinnedMeshRenderer) RendererMaterials::SetColor(*skinnedMeshRenderer, OverlayColor(), color, true);
    // Runs without a main renderer too, so hung-on items still change.
    SetWeaponShader(shader, color, "_OverlayColor");
}

void ActorRendererCtrl::SetBlinkColor(float rate) {
    if (skinnedMeshRenderer) RendererMaterials::SetFloat(*skinnedMeshRenderer, "_Blink", rate);
}

void ActorRendererCtrl::CastShadow(bool cast) {
    if (skinnedMeshRenderer) skinnedMeshRenderer->SetCastsShadows(cast);
}

void ActorRendererCtrl::ResetShaders() {
    for (const auto& renderer : GetComponentsInChildren<engine::Renderer>()) {
        RendererMaterials::RefreshShader(renderer->MaterialCopy());
    }
}

bool ActorRendererCtrl::GetBounds(engine::Bounds& bounds) const {
    if (!skinnedMeshRenderer) {
        bounds = {};
        return false;
    }
    bounds = skinnedMeshRenderer->WorldBounds();
    return true;
}

void ActorRendererCtrl::CombineSkinnedMesh(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& smrList,
                                           const MeshHelper::BoneTable& refBones) {
    // Skipped while the record is the raw mesh or is empty after a failed combine. Otherwise the
    // order matters: the renderer goes back to the raw mesh before DropCombinedMesh destroys the
    // one it was drawing.
    if (combinedMeshInfo && combinedMeshInfo->mesh != rawMeshInfo.mesh) {
        UnloadUnusedMaterials();
        if (skinnedMeshRenderer) {
            skinnedMeshRenderer->SetSharedMesh(rawMeshInfo.mesh);
            skinnedMeshRenderer->SetSharedMaterials(rawMeshInfo.materials);
            skinnedMeshRenderer->SetBones(rawMeshInfo.bones);
        }
        DropCombinedMesh();
    }
    combinedMeshInfo = MeshHelper::CombineSkinnedMeshRenderer(smrList, refBones);
    // Raised even when the combine failed. HandOff then lowers it, drops the material copies and
    // stops, which leaves the raw mesh in place.
    combinedMeshDirty = true;
}

void ActorRendererCtrl::UnloadUnusedMaterials() {
    if (!skinnedMeshRenderer) return;
    const std::vector<engine::Ref<engine::Material>> copies = skinnedMeshRenderer->MaterialCopies();
    // A custom colour records the copies as the originals; once they are gone, a restore would leave the model
    // without materials, so the shared ones, which the renderer draws again, become the originals.
    const bool recorded = std::any_of(originalMaterials.begin(), originalMaterials.end(), [&](const auto& material) {
        return material && std::find(copies.begin(), copies.end(), material) != copies.end();
    });
    for (const engine::Ref<engine::Material>& copy : copies) {
        if (!copy) continue;
        // Only unhooks the texture from the copy; the texture itself is not destroyed here.
        copy->SetMainTexture(nullptr);
        engine::DestroyNow(copy);
    }
    skinnedMeshRenderer->ReleaseMaterialCopies();
    if (recorded) originalMaterials = skinnedMeshRenderer->SharedMaterials();
}

void ActorRendererCtrl::OnLateUpdate() {
    HandOff();
}

void ActorRendererCtrl::HandOff() {
    // With `ignoreCombine` on, the flag stays raised, so the mesh is handed over in the first late
    // update after it is turned off.
    if (!combinedMeshDirty || ignoreCombine) return;
    combinedMeshDirty = false;
    UnloadUnusedMaterials();
    if (!skinnedMeshRenderer || !combinedMeshInfo) return;
    skinnedMeshRenderer->SetSharedMesh(combinedMeshInfo->mesh);
    skinnedMeshRenderer->SetBones(combinedMeshInfo->bones);
    skinnedMeshRenderer->SetSharedMaterials(combinedMeshInfo->materials);
    // Without this, ResetMaterials would put the materials of the previous mesh on the combined
    // one.
    originalMaterials = skinnedMeshRenderer->SharedMaterials();
    // The layer the renderer has at this moment becomes the one ResetLayer restores.
    originalLayer = skinnedMeshRenderer->Owner().Layer();
    if (OnCombineSuceess) {
        OnCombineSuceess();
        // The renderer is tested again because a handler may have removed it. The fixed bounds are
        // set only when there is a handler, and after it ran, so they replace any bounds it set.
        if (skinnedMeshRenderer) skinnedMeshRenderer->SetLocalBounds({{0, 0.5f, 0}, {1, 1, 1}});
    }
    CombineSuceess();
}

void ActorRendererCtrl::DropCombinedMesh() {
    if (!combinedMeshInfo) return;
    if (combinedMeshInfo->mesh && combinedMeshInfo->mesh != rawMeshInfo.mesh) {
        engine::DestroyNow(combinedMeshInfo->mesh);
    }
    // The record stays present but empty, so a second call finds no mesh to destroy. Callers reset
    // or replace it right afterwards.
    combinedMeshInfo->mesh = nullptr;
    combinedMeshInfo->materials.clear();
    combinedMeshInfo->bones.clear();
}

MIREL_REGISTER(ActorRendererCtrl);
