#pragma once

#include "engine/canvas/graphics/mesh_modifier.h"
#include "engine/core/behaviour.h"

/// Gives the graphics of an object and of its children a display effect: grey, as for a disabled button, or light.
/// The effect works on vertex colours, so it shows fully on flat colours and tints textured ones.
class ImageEffect : public engine::Behaviour {
public:
    enum class EffectType { NoEffect, Gray, Light };

    static void Describe(engine::Fields<ImageEffect>& fields);
    static engine::Ref<ImageEffect> Get(const engine::Ref<engine::SceneObject>& object);

    EffectType Effect() const { return effect; }
    /// Redraws only when the effect changes.
    void SetEffect(EffectType type);
    void SetEffect(int type) { SetEffect(static_cast<EffectType>(type)); }
    void ResetEffect() { SetEffect(EffectType::NoEffect); }
    /// The scripts' write access.
    void SetEnumEffectType(EffectType type) { SetEffect(type); }

private:
    void OnCreate() override;
    void OnDestroy() override;
    void Apply();

    EffectType effect = EffectType::NoEffect;
};

/// Recolours one graphic's vertices by the nearest ImageEffect above it; ImageEffect adds it where it is needed.
class ImageEffectMesh : public engine::MeshModifier {
public:
    void ModifyMesh(engine::VertexHelper& mesh) override;
    void Redraw() const { SetVerticesDirty(); }
};
