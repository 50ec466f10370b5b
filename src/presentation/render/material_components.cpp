#include "presentation/render/material_components.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

void RenderQueue::Describe(engine::Fields<RenderQueue>& fields) {
    fields.Add("rq", &RenderQueue::rq);
}

void RenderQueue::OnCreate() {
    // TODO
}

void ReSetShader::OnCreate() {
    // TODO
}

void ReSetShader::OnStart() {
    // TODO
}

void Resetshader::Describe(engine::Fields<Resetshader>& fields) {
    fields.Add("resetshadername", &Resetshader::resetshadername);
}

void Resetshader::OnStart() {
    // TODO
}

void ModelRendererMatrielFadeInOut::Describe(engine::Fields<ModelRendererMatrielFadeInOut>& fields) {
    fields.Add("duration", &ModelRendererMatrielFadeInOut::duration);
}

void ModelRendererMatrielFadeInOut::FadeIn(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    Fade(objects, true);
}

void ModelRendererMatrielFadeInOut::FadeOut(const std::vector<engine::Ref<engine::SceneObject>>& objects) {
    Fade(objects, false);
}

void ModelRendererMatrielFadeInOut::Fade(const std::vector<engine::Ref<engine::SceneObject>>& /*objects*/,
                                         bool /*in*/) {
    // TODO
}

void ModelRendererMatrielFadeInOut::OnUpdate() {
    // TODO
}

MIREL_REGISTER(RenderQueue);
MIREL_REGISTER(ReSetShader);
MIREL_REGISTER(Resetshader);
MIREL_REGISTER(ModelRendererMatrielFadeInOut);
