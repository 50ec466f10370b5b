/*
 * Puts one shared material, or none, on a set of graphics that Init collects a single time. The
 * setters record the new type or reach and leave the work to UpdateEffectMode, which runs Init
 * itself if that has not happened yet. After OnDestroy, UpdateEffectMode does nothing.
 */
#include "ui/widgets/image_effect.h"

#include "assets/shader_manager.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/render/material.h"

using engine::Graphic;
using engine::Material;
using engine::Ref;

MIREL_REGISTER(ImageEffect);

void ImageEffect::Describe(engine::Fields<ImageEffect>& fields) {
    fields.Add("ShowEffectType", &ImageEffect::ShowEffectType)
        .Add("impactChildType", &ImageEffect::impactChildType)
        .Add("childs", &ImageEffect::childs);
}

Ref<ImageEffect> ImageEffect::Get(const Ref<engine::SceneObject>& object) {
    return object->GetOrAddComponent<ImageEffect>();
}

void ImageEffect::SetMaterial(const Ref<Graphic>& graphic, const Ref<Material>& material) {
    graphic->SetMaterial(material);
}

void ImageEffect::Init() {
    if (inited) return;
    // Set before the work below, since UpdateEffectMode calls Init again while this is false.
    inited = true;
    if (impactChildType == ImpactChildType::All) {
        // Replaces whatever list the asset held. Children inactive at this moment are not
        // collected and keep their material.
        childs.clear();
        for (const Ref<Graphic>& graphic : GetComponentsInChildren<Graphic>(engine::Inactive::Skip)) {
            childs.push_back(graphic);
        }
    } else {
        // Looked up only for None and Some; under All, `self` stays null and the object's graphic
        // is reached through `childs`.
        self = GetComponent<Graphic>();
    }
    // With no effect set, the graphics keep the materials they came with.
    if (ShowEffectType != EffectType::NoEffect) UpdateEffectMode();
}

void ImageEffect::UpdateEffectMode() {
    if (destroyed) return;
    if (!inited) Init();
    // Stays null for NoEffect, which takes the effect's material off again.
    Ref<Material> material;
    if (ShowEffectType == EffectType::Light) {
        material = ShaderManager::UI_LightMaterial();
    } else if (ShowEffectType == EffectType::Gray) {
        material = ShaderManager::UI_GrayMaterial();
    }
    // Graphics destroyed since Init are passed over, so that the others still switch.
    const auto onChilds = [&] {
        for (const Ref<Graphic>& graphic : childs) {
            if (graphic) SetMaterial(graphic, material);
        }
    };
    switch (impactChildType) {
        case ImpactChildType::None:
            if (self) SetMaterial(self, material);
            break;
        case ImpactChildType::Some:
            if (self) SetMaterial(self, material);
            onChilds();
            break;
        case ImpactChildType::All:
            onChilds();
            break;
    }
}

void ImageEffect::ResetEffect() {
    // Run first, so that the graphics are collected before the type is compared and changed.
    Init();
    if (ShowEffectType == EffectType::NoEffect) return;
    ShowEffectType = EffectType::NoEffect;
    UpdateEffectMode();
}

void ImageEffect::SetEffect(int type) {
    Init();
    if (type == static_cast<int>(ShowEffectType)) return;
    ShowEffectType = static_cast<EffectType>(type);
    UpdateEffectMode();
}

void ImageEffect::SetEnumEffectType(EffectType type) {
    if (type == ShowEffectType) return;
    ShowEffectType = type;
    UpdateEffectMode();
}

void ImageEffect::SetImpactChildTp(ImpactChildType type) {
    // Changing the reach does not fill `childs` anew.
    if (type == impactChildType) return;
    impactChildType = type;
    UpdateEffectMode();
}

void ImageEffect::OnCreate() {
    Init();
}

void ImageEffect::OnDestroy() {
    destroyed = true;
}
