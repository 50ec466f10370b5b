#pragma once

#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/renderer.h"

// Texture scrollers for flowing light, water and the like. Speeds are texture units a second of game time, and the
// offsets grow without wrapping.

/// Scrolls a texture of the renderer's own copy of one material.
class FlowLightScroll_UV : public engine::Behaviour {
public:
    static void Describe(engine::Fields<FlowLightScroll_UV>& fields);

    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;
    std::string shaderTexName = "_Mask";
    /// A slot that the renderer lacks scrolls nothing.
    int MatIndex = 0;
    engine::Ref<engine::Renderer> renderer;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Scrolls a texture of one shared material and tints it, for every renderer that shares it.
class Scroll_Additive_UVOffsetColor : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Scroll_Additive_UVOffsetColor>& fields);

    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;
    std::string shaderTexName = "_Mask";
    engine::Color TintColorA = engine::Color::gray;
    engine::Color TintColorB = engine::Color::gray;
    int MatIndex = 0;
    engine::Ref<engine::Renderer> mRenderer;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Scrolls the main texture of this renderer alone: through its property block when the shader has "_MainTex_ST",
/// else through its own material copy.
class Scroll_UV : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Scroll_UV>& fields);

    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;
    engine::Ref<engine::Renderer> renderer;
    bool modifyMaterial = false;
    engine::PropertyBlock propBlock;
    /// "_MainTex_ST".
    static engine::ShaderId ShaderPropId();

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Scrolls the main texture of the shared material, for every renderer that shares it.
class Scroll_UVShares : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Scroll_UVShares>& fields);

    float scrollSpeed_X = 0.5f;
    float scrollSpeed_Y = 0.5f;
    engine::Ref<engine::Renderer> renderer;

private:
    void OnStart() override;
    void OnUpdate() override;
};
