#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

/// Puts every material copy of the renderer on its object into one render queue.
class RenderQueue : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RenderQueue>& fields);

    int rq = 3100;

private:
    void OnCreate() override;
};

/// Binds the shared materials of the renderers below it to the shaders of the shader package, once, before its first
/// step; for effects whose package brought shaders of its own.
class ReSetShader : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::Renderer>> rederers;

private:
    void OnCreate() override;
    void OnStart() override;
};

/// Binds the material copy of the renderer on its object to the shader of the same name, or to `resetshadername` when
/// the material's shader has no name.
class Resetshader : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Resetshader>& fields);

    std::string resetshadername = "Terrain/4blendforT";

private:
    void OnStart() override;
};

/// Fades the scene objects of the camp in or out through the alpha of their tint colour.
class ModelRendererMatrielFadeInOut : public engine::Behaviour {
public:
    static void Describe(engine::Fields<ModelRendererMatrielFadeInOut>& fields);

    /// The objects count only on the first request; later ones fade the materials gathered then.
    void FadeIn(const std::vector<engine::Ref<engine::SceneObject>>& objects);
    void FadeOut(const std::vector<engine::Ref<engine::SceneObject>>& objects);

    /// Gathered on the first request; none before.
    std::optional<std::vector<engine::Ref<engine::Material>>> mats;
    float duration = 3;
    bool run = false;
    bool isFadeIn = false;
    float time = 0;

private:
    void Fade(const std::vector<engine::Ref<engine::SceneObject>>& objects, bool in);
    void OnUpdate() override;
};
