#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"

/// One blink request.
struct BlinkParams {
    BlinkParams(engine::Ref<engine::Shader> shader, engine::Color color, float duration)
        : shader(std::move(shader)), color(color), duration(duration) {}

    /// Put on the model for the length of the blink.
    engine::Ref<engine::Shader> shader;
    /// Kept as asked; the blink itself drives only the rate.
    engine::Color color;
    /// Seconds.
    float duration = 0;
};

/// The base of the controllers that own the look of a world object's model: showing and hiding it, moving it to
/// another render layer and back, swapping shaders and materials, the outline and the blink. At this level the look
/// operations do nothing.
class RendererCtrl : public engine::Behaviour {
public:
    /// Called once by the owning world object after it has found its controller.
    virtual void Init() {}
    /// Unless forced, answers false and changes nothing when the state is unchanged; else stores it and answers true.
    /// Overrides touch renderers only when this answered true.
    virtual bool Show(bool show, bool force);
    virtual void SetLayer(int /*layer*/) {}
    virtual void ResetLayer() {}
    virtual void SetSkinnedMeshShader(const engine::Ref<engine::Shader>& /*shader*/) {}
    virtual void SetWeaponShader(const engine::Ref<engine::Shader>& /*shader*/, engine::Color /*color*/,
                                 const std::string& /*propertyName*/) {}
    virtual void SetMaterial(const engine::Ref<engine::Material>& /*material*/) {}
    virtual void ResetMaterials() {}
    virtual void SetOutlineParameters(engine::Color /*color*/, float /*width*/) {}
    virtual void SetBlinkColor(float /*rate*/) {}

    /// Restarts the blink, without restoring what a running one changed.
    void Blink(const engine::Ref<engine::Shader>& shader, engine::Color color, float duration);
    /// Stops the blink and restores the materials.
    void StopBlink();

    bool isShow() const { return isShow_; }

protected:
    /// Puts the shader on, then drives the rate up within the first tenth of the duration and back down to 0 at its
    /// end, then restores the materials.
    virtual engine::Routine Blink_CO(BlinkParams params);

    bool isShow_ = false;
    /// What ResetMaterials restores; the subclasses fill it.
    std::vector<engine::Ref<engine::Material>> originalMaterials;
    /// What ResetLayer restores; -1 for none.
    int originalLayer = -1;
};
