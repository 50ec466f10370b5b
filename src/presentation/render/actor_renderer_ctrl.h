#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "presentation/mesh_helper.h"
#include "presentation/render/renderer_ctrl.h"

/// The renderer controller of an actor model drawn by one main skinned mesh renderer. It swaps shaders on that
/// renderer (sparing glow parts), tints it, turns it to stone, blinks it, and hands a freshly combined mesh over to it
/// after all per-frame updates. Every operation on the main renderer does nothing without one.
class ActorRendererCtrl : public RendererCtrl {
public:
    static void Describe(engine::Fields<ActorRendererCtrl>& fields);

    /// The main renderer's object alone.
    void SetLayer(int layer) override;
    void ResetLayer() override;
    /// Makes `layer` the one that ResetLayer restores, without moving anything.
    virtual void ResetOriginalLayer(int layer);

    /// Every copy that is not spared; empty slots are skipped.
    void SetSkinnedMeshShader(const engine::Ref<engine::Shader>& shader) override;
    /// Stops at the first empty slot. With `doublechange` a copy named with "double" gets the additive double shader.
    void SetSkinMeshShaderOrDouble(const engine::Ref<engine::Shader>& shader, bool doublechange);
    /// Every slot of the main renderer.
    void SetMaterial(const engine::Ref<engine::Material>& material) override;
    /// Gives back the original materials, then applies the custom colour, white when none was ever set.
    void ResetMaterials() override;
    /// Puts on the custom-colour shader with this "_OverlayColor", and records the tinted copies as the originals
    /// unless those already use that shader.
    void SetCustumColor(engine::Color color);
    /// The grey stone look, on hung-on items too.
    void Fossil(engine::Color color);
    /// "_Blink" of every copy.
    void SetBlinkColor(float rate) override;
    virtual void CastShadow(bool cast);
    /// Binds the first material of every active renderer of the model to the shader package.
    virtual void ResetShaders();
    /// A zero box and false without a main renderer.
    bool GetBounds(engine::Bounds& bounds) const;

    /// Goes back to the raw mesh first, destroying an earlier combined one, and shows the new one at the hand-off.
    void CombineSkinnedMesh(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& smrList,
                            const MeshHelper::BoneTable& refBones);
    /// Clears the main texture of each copy and destroys the copies; the shared materials are drawn again.
    void UnloadUnusedMaterials();
    /// Called at the end of every hand-off.
    virtual void CombineSuceess() {}

    const engine::Ref<engine::SkinnedMeshRenderer>& SkinnedMeshRenderer() const { return skinnedMeshRenderer; }
    const SkinnedMeshInfo& RawMeshInfo() const { return rawMeshInfo; }
    /// None after a failed combine and after destruction.
    const std::optional<SkinnedMeshInfo>& CombinedMeshInfo() const { return combinedMeshInfo; }
    bool CombinedMeshDirty() const { return combinedMeshDirty; }

    /// Raised by the hand-off, before CombineSuceess.
    engine::Event<> OnCombineSuceess;

    /// Set on the template; the hand-off never runs while it is on.
    bool ignoreCombine = false;
    engine::Color custumColor = engine::Color::white;

protected:
    void OnCreate() override;
    void OnDestroy() override;
    /// Puts a combined mesh that waits on the main renderer; subclasses call it from their own late update.
    void HandOff();

    engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    bool combinedMeshDirty = false;
    SkinnedMeshInfo rawMeshInfo;
    std::optional<SkinnedMeshInfo> combinedMeshInfo;
    /// Every renderer of the model at creation but particle renderers, with its shared materials then.
    std::vector<engine::Ref<engine::Renderer>> rendererList;
    std::vector<std::vector<engine::Ref<engine::Material>>> originalMaterialsList;

private:
    void OnLateUpdate() override;
    /// Destroys a combined mesh that is not the raw one and forgets it.
    void DropCombinedMesh();
};
