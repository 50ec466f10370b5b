#pragma once

#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/callback.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

/// Moves and scales everything that an element draws in the shader rather than in the layout: while it is on, the
/// graphics below it draw with materials on "UI/PosScaleChange", fed "_Position" and "_Scale".
class UIPosScaleChange : public engine::Behaviour {
public:
    /// The replacement of one earlier material, and the graphics that had it.
    struct MaterialInfo {
        std::vector<engine::Ref<engine::Graphic>> listGraphics;
        engine::Ref<engine::Material> mat;
    };

    static void Describe(engine::Fields<UIPosScaleChange>& fields);

    engine::Vector3 pos() const { return m_pos; }
    /// Only a change counts; while off the value waits for the switch-on.
    void SetPos(engine::Vector3 value);
    engine::Vector3 scale() const { return m_scale; }
    void SetScale(engine::Vector3 value);
    /// Made on first use; none without the shader.
    const engine::Ref<engine::Material>& material();

    /// Puts every graphic below, inactive ones included, on the shader's materials.
    void InitGraphics();
    // Both send both vectors and tell their own callback.
    void UpdatePos();
    void UpdateScale();
    void UpdateMaterialInfo(const engine::Ref<engine::Material>& mat) const;

    /// By the earlier material, in the order met.
    std::vector<std::pair<engine::Ref<engine::Material>, MaterialInfo>> m_listOtherMats;
    engine::Ref<engine::Material> m_mat;
    engine::Vector3 m_pos{};
    engine::Vector3 m_scale{1, 1, 1};
    engine::Action OnPosChange;
    engine::Action OnScaleChange;

private:
    void OnEnable() override;
    void OnDisable() override;
    void SendAll() const;
};
