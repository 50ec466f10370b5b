#include "presentation/render/mob_renderer_ctrl.h"

#include "engine/core/class_info.h"

void MobRendererCtrl::SetLayer(int layer) {
    SmartActorRendererCtrl::SetLayer(layer);
}
void MobRendererCtrl::ResetLayer() {
    SmartActorRendererCtrl::ResetLayer();
}
void MobRendererCtrl::SetMaterial(const engine::Ref<engine::Material>& material) {
    SmartActorRendererCtrl::SetMaterial(material);
}
void MobRendererCtrl::ResetMaterials() {
    SmartActorRendererCtrl::ResetMaterials();
}
void MobRendererCtrl::OnCreate() {
    SmartActorRendererCtrl::OnCreate();
}

bool NPCRendererCtrl::Show(bool show, bool force) {
    return SmartActorRendererCtrl::Show(show, force);
}
void NPCRendererCtrl::SetLayer(int layer) {
    SmartActorRendererCtrl::SetLayer(layer);
}
void NPCRendererCtrl::ResetLayer() {
    SmartActorRendererCtrl::ResetLayer();
}
void NPCRendererCtrl::OnCreate() {
    SmartActorRendererCtrl::OnCreate();
}

MIREL_REGISTER(MobRendererCtrl);
MIREL_REGISTER(NPCRendererCtrl);
