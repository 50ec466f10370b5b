#include "presentation/render/actor_renderer_ctrl.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

void ActorRendererCtrl::Describe(engine::Fields<ActorRendererCtrl>& fields) {
    fields.Add("ignoreCombine", &ActorRendererCtrl::ignoreCombine);
}

void ActorRendererCtrl::SetLayer(int /*layer*/) {}
void ActorRendererCtrl::ResetLayer() {}
void ActorRendererCtrl::ResetOriginalLayer(int layer) {
    originalLayer = layer;
}
void ActorRendererCtrl::SetSkinnedMeshShader(const engine::Ref<engine::Shader>& /*shader*/) {}
void ActorRendererCtrl::SetSkinMeshShaderOrDouble(const engine::Ref<engine::Shader>& /*shader*/,
                                                  bool /*doublechange*/) {}
void ActorRendererCtrl::SetMaterial(const engine::Ref<engine::Material>& /*material*/) {}
void ActorRendererCtrl::ResetMaterials() {}
void ActorRendererCtrl::SetCustumColor(engine::Color color) {
    custumColor = color;
}
void ActorRendererCtrl::Fossil(engine::Color /*color*/) {}
void ActorRendererCtrl::SetBlinkColor(float /*rate*/) {}
void ActorRendererCtrl::CastShadow(bool /*cast*/) {}
void ActorRendererCtrl::ResetShaders() {}
bool ActorRendererCtrl::GetBounds(engine::Bounds& bounds) const {
    bounds = {};
    return false;
}
void ActorRendererCtrl::CombineSkinnedMesh(const std::vector<engine::Ref<engine::SkinnedMeshRenderer>>& /*smrList*/,
                                           const MeshHelper::BoneTable& /*refBones*/) {}
void ActorRendererCtrl::UnloadUnusedMaterials() {}
void ActorRendererCtrl::OnCreate() {}
void ActorRendererCtrl::OnDestroy() {}
void ActorRendererCtrl::HandOff() {}
void ActorRendererCtrl::OnLateUpdate() {
    HandOff();
}
void ActorRendererCtrl::DropCombinedMesh() {}

MIREL_REGISTER(ActorRendererCtrl);
