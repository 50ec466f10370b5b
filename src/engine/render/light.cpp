/*
 * Keeps the enabled lights in one shared list, which OnEnable and OnDisable maintain and `For`
 * searches.
 */
#include "engine/render/light.h"

#include "engine/core/class_info.h"

namespace engine {
namespace {

// In order of enabling: a light that is disabled and enabled again goes behind the others.
std::vector<const Light*> enabledLights;

}  // namespace

MIREL_REGISTER(Light);

void Light::Describe(Fields<Light>& fields) {
    fields.Add("color", &Light::color).Add("intensity", &Light::intensity).Add("cullingMask", &Light::cullingMask);
}

const Light* Light::For(int layer) {
    for (const Light* light : enabledLights) {
        if (light->cullingMask & Layers::Bit(layer)) return light;
    }
    return nullptr;
}

void Light::OnEnable() {
    enabledLights.push_back(this);
}

void Light::OnDisable() {
    std::erase(enabledLights, this);
}

}  // namespace engine
