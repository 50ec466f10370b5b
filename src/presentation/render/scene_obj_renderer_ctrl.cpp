#include "presentation/render/scene_obj_renderer_ctrl.h"

#include "engine/core/class_info.h"

bool SceneObjRendererCtrl::Show(bool show, bool force) {
    return RendererCtrl::Show(show, force);
}
void SceneObjRendererCtrl::SetLayer(int /*layer*/) {}
void SceneObjRendererCtrl::ResetLayer() {}
void SceneObjRendererCtrl::SetSkinnedMeshShader(const engine::Ref<engine::Shader>& /*shader*/) {}
void SceneObjRendererCtrl::ResetMaterials() {}
void SceneObjRendererCtrl::SetOutlineParameters(engine::Color /*color*/, float /*width*/) {}
void SceneObjRendererCtrl::OnCreate() {}

MIREL_REGISTER(SceneObjRendererCtrl);
