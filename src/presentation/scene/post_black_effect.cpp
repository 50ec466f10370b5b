/*
 * Pulses a value between 0 and 1 and feeds it to a full-screen shader on the camera of the same
 * object. Enabling installs `Pass` on the camera, `OnUpdate` moves `Amount`, and `Pass` writes it
 * into the material when the camera asks. Until `OnStart` has found the shader there is no pass to
 * draw.
 */
#include "presentation/scene/post_black_effect.h"

#include <algorithm>

#include "assets/shader_manager.h"
#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"

using engine::Ref;

MIREL_REGISTER(PostBlackEffect);

void PostBlackEffect::Describe(engine::Fields<PostBlackEffect>& fields) {
    fields.Add("fade", &PostBlackEffect::fade)
        .Add("add", &PostBlackEffect::add)
        .Add("Amount", &PostBlackEffect::Amount)
        .Add("speed", &PostBlackEffect::speed)
        .Add("curShader", &PostBlackEffect::curShader);
}

Ref<engine::Material> PostBlackEffect::material() {
    if (!curMaterial && curShader) curMaterial = engine::MakeAsset<engine::Material>(curShader);
    return curMaterial;
}

void PostBlackEffect::OnStart() {
    // The engine draws full-screen passes on every device it runs on, so only the shader itself can be unsupported.
    curShader = ShaderManager::GetShader(kShaderName);
    if (curShader && !curShader->IsSupported()) SetEnabled(false);
}

void PostBlackEffect::OnEnable() {
    fade = true;
    Amount = 0;
    if (const Ref<engine::Camera> camera = Owner().GetComponent<engine::Camera>()) {
        const Ref<PostBlackEffect> self = this;
        camera->fullScreenPass = [self]() -> Ref<engine::Material> { return self ? self->Pass() : nullptr; };
    }
}

void PostBlackEffect::OnDisable() {
    if (const Ref<engine::Camera> camera = Owner().GetComponent<engine::Camera>()) camera->fullScreenPass = {};
    engine::DestroyNow(curMaterial);
    curMaterial = nullptr;
    Amount = 0;
    fade = false;
}

void PostBlackEffect::OnUpdate() {
    if (!fade) return;
    if (Amount >= 1) {
        add = false;
    } else if (Amount <= 0) {
        add = true;
    }
    const float change = engine::Time::Delta() * speed;
    // The clamp lands exactly on 0 or 1, where the tests above turn the direction at the next
    // frame. At speed 6 and 0.02 s a frame, 0.95 + 0.12 becomes 1, then falls to 0.88.
    Amount = std::clamp(add ? Amount + change : Amount - change, 0.0f, 1.0f);
}

Ref<engine::Material> PostBlackEffect::Pass() {
    // With a shader at hand `material()` has one to build from, so its result is used unchecked
    // below.
    if (!curShader) return nullptr;
    const Ref<engine::Material> pass = material();
    pass->SetFloat(kAmountName, Amount);
    return pass;
}
