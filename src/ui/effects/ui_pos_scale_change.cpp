/*
 * Swaps the material of each graphic below the object for one on a shader that takes a position
 * and a scale, and puts the earlier materials back when switched off. Enabling first assigns the
 * materials and then sends both vectors; a setter stores its value and sends only while the
 * component is active. Graphics without a material share m_mat, and the others are grouped in
 * m_listOtherMats by the material they had, which is what disabling uses to undo the swap.
 */
#include "ui/effects/ui_pos_scale_change.h"

#include <algorithm>

#include "assets/shader_manager.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/class_info.h"
#include "engine/core/scene_object.h"
#include "engine/render/material.h"

using engine::Graphic;
using engine::Material;
using engine::Ref;

MIREL_REGISTER(UIPosScaleChange);

namespace {

constexpr const char* kShader = "UI/PosScaleChange";

}  // namespace

void UIPosScaleChange::Describe(engine::Fields<UIPosScaleChange>& fields) {
    fields.Add("m_pos", &UIPosScaleChange::m_pos).Add("m_scale", &UIPosScaleChange::m_scale);
}

void UIPosScaleChange::SetPos(engine::Vector3 value) {
    if (value == m_pos) return;
    m_pos = value;
    UpdatePos();
}

void UIPosScaleChange::SetScale(engine::Vector3 value) {
    if (value == m_scale) return;
    m_scale = value;
    UpdateScale();
}

const Ref<Material>& UIPosScaleChange::material() {
    if (!m_mat) {
        if (const Ref<engine::Shader> shader = ShaderManager::GetShader(kShader)) {
            m_mat = engine::MakeAsset<Material>(shader);
        }
    }
    return m_mat;
}

void UIPosScaleChange::InitGraphics() {
    // Besides testing for the shader, this call creates m_mat, which the loop then uses directly.
    if (!material()) return;
    for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(engine::Inactive::Include)) {
        const Ref<Material> own = graphic->GetMaterial();
        if (!own) {
            graphic->SetMaterial(m_mat);
            continue;
        }
        // Graphics that shared a material go on sharing one: three with A and two with B give two
        // entries, not five.
        auto entry = std::find_if(m_listOtherMats.begin(), m_listOtherMats.end(),
                                  [&](const auto& found) { return found.first == own; });
        if (entry == m_listOtherMats.end()) {
            m_listOtherMats.push_back({own, {{}, ShaderManager::GetMaterial(m_mat->GetShader()->Name())}});
            // The push_back may have moved the vector's storage, so the iterator has to be taken
            // anew.
            entry = std::prev(m_listOtherMats.end());
        }
        entry->second.listGraphics.push_back(graphic);
        graphic->SetMaterial(entry->second.mat);
    }
}

void UIPosScaleChange::UpdateMaterialInfo(const Ref<Material>& mat) const {
    if (!mat) return;
    mat->SetVector("_Position", {m_pos.x, m_pos.y, m_pos.z, 0});
    mat->SetVector("_Scale", {m_scale.x, m_scale.y, m_scale.z, 0});
}

void UIPosScaleChange::SendAll() const {
    UpdateMaterialInfo(m_mat);
    for (const auto& [earlier, info] : m_listOtherMats) UpdateMaterialInfo(info.mat);
}

void UIPosScaleChange::UpdatePos() {
    if (!IsActiveAndEnabled()) return;
    SendAll();
    OnPosChange();
}

void UIPosScaleChange::UpdateScale() {
    if (!IsActiveAndEnabled()) return;
    SendAll();
    OnScaleChange();
}

void UIPosScaleChange::OnEnable() {
    InitGraphics();
    UpdatePos();
    UpdateScale();
}

void UIPosScaleChange::OnDisable() {
    if (m_mat) {
        // A graphic whose material is gone would draw nothing: those that had none draw with the default again.
        for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(engine::Inactive::Include)) {
            // A graphic that was given another material in the meantime keeps it.
            if (graphic->GetMaterial() == m_mat) graphic->SetMaterial(nullptr);
        }
        engine::DestroyNow(std::exchange(m_mat, nullptr));
    }
    // This goes by the stored list, so a graphic that has since moved out from below the object
    // gets its material back too.
    for (auto& [earlier, info] : m_listOtherMats) {
        for (const Ref<Graphic>& graphic : info.listGraphics) {
            if (graphic) graphic->SetMaterial(earlier);
        }
        ShaderManager::DisposeMaterial(info.mat, false);
    }
    m_listOtherMats.clear();
}
