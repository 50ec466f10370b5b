#pragma once

#include "engine/core/behaviour.h"

namespace engine {
class Material;
class Shader;
}  // namespace engine

/// A full-screen pass on the main camera that darkens the picture with a pulsing strength. The camera manager switches
/// it on, with the performance camera and slowed time, while a mercenary performs in the spotlight.
class PostBlackEffect : public engine::Behaviour {
public:
    static void Describe(engine::Fields<PostBlackEffect>& fields);

    /// The shader's name and the strength it reads.
    static constexpr const char* kShaderName = "vorn/FadeBlackEffect";
    static constexpr const char* kAmountName = "_Amount";

    /// Made from the fade shader at the first call; none without the shader.
    engine::Ref<engine::Material> material();

    bool fade = false;
    /// Whether the strength rises this frame.
    bool add = true;
    /// The strength handed to the shader, 0 to 1.
    float Amount = 1;
    /// Change of `Amount` per second.
    float speed = 6;
    engine::Ref<engine::Shader> curShader;

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    /// The camera's full-screen pass: none leaves the picture as it is.
    engine::Ref<engine::Material> Pass();

    /// Neither stored nor copied: each enabling makes its own.
    engine::Ref<engine::Material> curMaterial;
};
