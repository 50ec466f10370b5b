/*
 * Small independent behaviours that adjust materials at set moments: RenderQueue at creation,
 * ReSetShader and Resetshader at the start, and the fade on each update while it runs. ReSetShader
 * works on shared materials, so its change reaches every renderer that uses them. The others work
 * on the material copies of the renderers they are given.
 */
#include "presentation/render/material_components.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "foundation/strings.h"
#include "presentation/render/renderer_materials.h"

void RenderQueue::Describe(engine::Fields<RenderQueue>& fields) {
    fields.Add("rq", &RenderQueue::rq);
}

void RenderQueue::OnCreate() {
    const auto renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    // `rq` is read only here, so changing it later does not move the copies.
    RendererMaterials::ForEachCopy(*renderer, [this](engine::Material& copy) { copy.SetRenderQueue(rq); });
}

void ReSetShader::OnCreate() {
    // Collected at creation but used in OnStart; a renderer destroyed in between is met there as
    // null.
    rederers = GetComponentsInChildren<engine::Renderer>();
}

void ReSetShader::OnStart() {
    for (const engine::Ref<engine::Renderer>& renderer : rederers) {
        if (!renderer) {
            // The message says that some effect components have been destroyed, which does not
            // suit a reusable effect.
            engine::Log::Warning("某些特效组件已销毁，这不符合可重用特效");
            continue;
        }
        const auto& materials = renderer->SharedMaterials();
        for (std::size_t j = 0; j < materials.size(); ++j) {
            if (materials[j]) {
                RendererMaterials::RefreshShader(*materials[j]);
            } else {
                // The message gives the renderer's name and the slot number, counted from zero,
                // and says that the material slot is empty.
                engine::Log::Warning(renderer->Name() + " " + std::to_string(j) + "号材质槽为空！");
            }
        }
    }
}

void Resetshader::Describe(engine::Fields<Resetshader>& fields) {
    fields.Add("resetshadername", &Resetshader::resetshadername);
}

void Resetshader::OnStart() {
    const auto renderer = GetComponent<engine::Renderer>();
    const engine::Ref<engine::Material> material = renderer ? renderer->MaterialCopy() : nullptr;
    if (!material) {
        engine::Log::Warning("no mat");
        return;
    }
    std::string name = material->GetShader() ? material->GetShader()->Name() : std::string();
    // A missing shader and a blank name both lead to the fallback name.
    if (Strings::Trim(name).empty()) name = resetshadername;
    if (const engine::Ref<engine::Shader> shader = engine::Shader::Find(name)) {
        material->SetShader(shader);
    } else {
        // The material keeps the shader it had.
        engine::Log::Warning("can't reset shader");
    }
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

void ModelRendererMatrielFadeInOut::Fade(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool in) {
    // The optional itself marks the gathering as done, so even an empty first list is final.
    if (!mats) {
        mats.emplace();
        for (const engine::Ref<engine::SceneObject>& object : objects) {
            if (!object) continue;
            for (const auto& renderer : object->GetComponentsInChildren<engine::Renderer>()) {
                RendererMaterials::ForEachCopy(*renderer, [this](engine::Material& copy) { mats->push_back(&copy); });
            }
        }
    }
    run = true;
    // Every request restarts the clock, so a fade in begins at alpha 0 and a fade out at 1,
    // whatever the alpha was before. `mats` has to be filled before `run` is set, since OnUpdate
    // reads it unchecked.
    time = 0;
    isFadeIn = in;
}

void ModelRendererMatrielFadeInOut::OnUpdate() {
    if (!run) return;
    time += engine::Time::Delta();
    // Stops later updates but not this one, which still writes the exact end value: at time 3.1 of
    // 3, t is clamped to 1.
    if (time >= duration) run = false;
    // At 0.75 of 3 seconds t is 0.25, which gives alpha 0.25 fading in and 0.75 fading out. A
    // duration of zero skips the division and finishes in one step.
    const float t = std::clamp(duration > 0 ? time / duration : 1.0f, 0.0f, 1.0f);
    const float alpha = isFadeIn ? t : 1 - t;
    static const engine::ShaderId tints[] = {"_TintColor", "_TintColorA", "_TintColorB"};
    for (const engine::Ref<engine::Material>& material : *mats) {
        if (!material) continue;
        // Takes the first tint property the material has, in the order of the array, and the main
        // colour when it has none of them.
        const auto tint = std::find_if(std::begin(tints), std::end(tints),
                                       [&](const engine::ShaderId& id) { return material->HasProperty(id); });
        const engine::ShaderId id = tint != std::end(tints) ? *tint : engine::ShaderId::MainColor();
        engine::Color color = material->GetColor(id);
        // Replaces the alpha instead of scaling it, so a material that began at 0.5 ends a fade in
        // at 1.
        color.a = alpha;
        material->SetColor(id, color);
    }
}

MIREL_REGISTER(RenderQueue);
MIREL_REGISTER(ReSetShader);
MIREL_REGISTER(Resetshader);
MIREL_REGISTER(ModelRendererMatrielFadeInOut);
