/*
 * Gives the object's image a material that belongs to this component. The start gets it through
 * Mat, which creates it on demand, and writes the size; destruction takes it off the image and
 * then destroys it.
 */
#include "ui/widgets/graphics/gauss_blur_front.h"

#include "engine/canvas/graphics/image.h"
#include "engine/core/class_info.h"
#include "engine/render/material.h"

MIREL_REGISTER(GaussBlurFront);

void GaussBlurFront::Describe(engine::Fields<GaussBlurFront>& fields) {
    fields.Add("size", &GaussBlurFront::size);
}

const engine::Ref<engine::Material>& GaussBlurFront::Mat() {
    if (mat) return mat;
    const engine::Ref<engine::Shader> shader = engine::Shader::Find("UI/GaussBlurFront");
    // The member stays empty here, so the next call searches again.
    if (!shader) return mat;
    mat = engine::MakeAsset<engine::Material>(shader);
    if (const engine::Ref<engine::Image> image = GetComponent<engine::Image>()) image->SetMaterial(mat);
    return mat;
}

void GaussBlurFront::OnStart() {
    if (const engine::Ref<engine::Material>& material = Mat()) material->SetFloat("_Size", size);
}

void GaussBlurFront::OnDestroy() {
    if (!mat) return;
    // The image goes back to the default material rather than drawing nothing.
    if (const engine::Ref<engine::Image> image = GetComponent<engine::Image>(); image && image->GetMaterial() == mat) {
        image->SetMaterial(nullptr);
    }
    engine::DestroyNow(std::exchange(mat, nullptr));
}
