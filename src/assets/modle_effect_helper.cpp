/*
 * Exposes the component's one field under the name "renderers" and registers the class with the
 * engine.
 */
#include "assets/modle_effect_helper.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"

void ModleEffectHelper::Describe(engine::Fields<ModleEffectHelper>& fields) {
    fields.Add("renderers", &ModleEffectHelper::renderers);
}

MIREL_REGISTER(ModleEffectHelper);
