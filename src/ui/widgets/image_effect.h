#pragma once

#include <vector>

#include "engine/core/behaviour.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

/// Switches the UI graphics of its object, and of chosen or all of its children, between their default material and
/// the shared grey or light material of the shader "UI/Effects"; a disabled button greys out with it.
class ImageEffect : public engine::Behaviour {
public:
    enum class EffectType { NoEffect = 0, Gray = 1, Light = 2 };
    /// Which graphics the effect reaches: the object's own; the own and `childs`; or all of the object and of its
    /// active descendants, collected once.
    enum class ImpactChildType { None = 0, Some = 1, All = 2 };

    static void Describe(engine::Fields<ImageEffect>& fields);
    /// The object's component, added when missing.
    static engine::Ref<ImageEffect> Get(const engine::Ref<engine::SceneObject>& object);
    static void SetMaterial(const engine::Ref<engine::Graphic>& graphic, const engine::Ref<engine::Material>& material);

    /// Collects the graphics once, and applies an effect other than none.
    void Init();
    void UpdateEffectMode();
    /// Back to no effect, unless it shows none already.
    void ResetEffect();
    /// Applies the type when it differs from the current one; a type outside 0 to 2 sets no material.
    void SetEffect(int type);
    void SetEffect(EffectType type) { SetEffect(static_cast<int>(type)); }

    EffectType Effect() const { return ShowEffectType; }
    /// The scripts' property `enumEffectType`.
    void SetEnumEffectType(EffectType type);
    /// The scripts' property `ImpactChildTp`: applies the effect again to the graphics already collected.
    ImpactChildType ImpactChildTp() const { return impactChildType; }
    void SetImpactChildTp(ImpactChildType type);

    EffectType ShowEffectType = EffectType::NoEffect;
    ImpactChildType impactChildType = ImpactChildType::All;
    /// Filled by Init for the reach All; set on the UI asset for Some.
    std::vector<engine::Ref<engine::Graphic>> childs;

private:
    void OnCreate() override;
    void OnDestroy() override;

    engine::Ref<engine::Graphic> self;
    bool inited = false;
    bool destroyed = false;
};
