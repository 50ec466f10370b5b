#include "ui/widgets/image_effect.h"

#include <algorithm>
#include <cmath>

#include "engine/canvas/graphics/graphic.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"

using engine::Color32;

MIREL_REGISTER(ImageEffect);
MIREL_REGISTER(ImageEffectMesh);

namespace {

/// The luminance that a grey look keeps.
Color32 Gray(Color32 color) {
    const float luminance = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    const auto level = static_cast<std::uint8_t>(std::lround(std::clamp(luminance, 0.0f, 255.0f)));
    return {level, level, level, color.a};
}

/// A third of the way to white.
Color32 Light(Color32 color) {
    const auto lift = [](std::uint8_t channel) {
        return static_cast<std::uint8_t>(channel + std::lround((255 - channel) / 3.0));
    };
    return {lift(color.r), lift(color.g), lift(color.b), color.a};
}

}  // namespace

void ImageEffect::Describe(engine::Fields<ImageEffect>& fields) {
    fields.Add("enumEffectType", &ImageEffect::effect);
}

engine::Ref<ImageEffect> ImageEffect::Get(const engine::Ref<engine::SceneObject>& object) {
    return object->GetOrAddComponent<ImageEffect>();
}

void ImageEffect::SetEffect(EffectType type) {
    if (type == effect) return;
    effect = type;
    Apply();
}

void ImageEffect::OnCreate() {
    if (effect != EffectType::NoEffect) Apply();
}

void ImageEffect::OnDestroy() {
    effect = EffectType::NoEffect;
    Apply();
}

void ImageEffect::Apply() {
    for (const auto& graphic : GetComponentsInChildren<engine::Graphic>(engine::Inactive::Include)) {
        engine::SceneObject& object = graphic->Owner();
        const engine::Ref<ImageEffectMesh> mesh = object.GetComponent<ImageEffectMesh>();
        if (mesh) {
            mesh->Redraw();
        } else if (effect != EffectType::NoEffect) {
            object.AddComponent<ImageEffectMesh>();
        }
    }
}

void ImageEffectMesh::ModifyMesh(engine::VertexHelper& mesh) {
    const engine::Ref<ImageEffect> source = GetComponentInParent<ImageEffect>(engine::Inactive::Include);
    if (!source || source->IsDestroyed()) return;
    const ImageEffect::EffectType effect = source->Effect();
    if (effect == ImageEffect::EffectType::NoEffect) return;
    for (engine::UIVertex& vertex : mesh.Vertices()) {
        vertex.color = effect == ImageEffect::EffectType::Gray ? Gray(vertex.color) : Light(vertex.color);
    }
}
