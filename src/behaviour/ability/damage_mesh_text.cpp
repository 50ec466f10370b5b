#include "behaviour/ability/damage_mesh_text.h"

#include "engine/canvas/text/picture_font.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

// TODO: the bodies follow the declarations.

void DamageMeshText::Describe(engine::Fields<DamageMeshText>& fields) {
    fields.Add("m_Font", &DamageMeshText::m_Font).Add("m_AlignType", &DamageMeshText::m_AlignType);
}
void DamageMeshText::text(const std::string& value) {
    m_Text = value;
}
void DamageMeshText::SetVisible(bool visible) {
    m_visible = visible;
}
void DamageMeshText::DoAnim(const std::string&, engine::Vector3, engine::Color, engine::Color, int) {}
bool DamageMeshText::Advance() {
    return true;
}
void DamageMeshText::UpdateMesh() {}
void DamageMeshText::OnCreate() {}
void DamageMeshText::OnDestroy() {}

MIREL_REGISTER(DamageMeshText);
