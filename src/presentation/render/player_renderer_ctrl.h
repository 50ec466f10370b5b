#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/system_setting_mng.h"
#include "presentation/render/smart_actor_renderer_ctrl.h"

/// The renderer controller of a player's model: the three render-quality shaders, and the mid one after every combine.
class PlayerRendererCtrl : public SmartActorRendererCtrl {
public:
    /// Puts the tier's character shader on the body and the weapons; NONE and unknown tiers change nothing.
    virtual void OnUpdateRenderQuality(RendererQuality quality);
    void CombineSuceess() override;

    /// Each looked up on first use, and again while the lookup finds nothing.
    engine::Ref<engine::Shader> lowShader;
    engine::Ref<engine::Shader> midShader;
    engine::Ref<engine::Shader> highShader;
};

/// The character-creation model: transparent from its first combine on, then faded in; faded out when it goes. The
/// weapons follow the body a little later.
class CreatePlayerRendererCtrl : public PlayerRendererCtrl {
public:
    static void Describe(engine::Fields<CreatePlayerRendererCtrl>& fields);

    void OnUpdateRenderQuality(RendererQuality /*quality*/) override {}
    /// Puts on the high character shader, clears the model and starts the fade-in.
    void InitColor();
    /// Starts the fade-out; a running fade-in goes on.
    void DisApear();
    /// "_TintColor" of the body's copies and of each weapon's first copy.
    void SetAlpha(float alpha);

    std::vector<engine::Ref<engine::Renderer>> weaponRdList;
    /// Game time at which the current fade began; both fades read it.
    float colorStartTime = 0;
    float colorLerpTime = 1;
    float colorLerpBackTime = 0.5f;

protected:
    void OnCreate() override;
    engine::Routine StartLerpColor();
    engine::Routine StartLerpBackColor();

private:
    /// One fade step; true once the fade is over. `in` chooses the fade-in's length and weapon delay.
    bool LerpStep(bool in);
    void CollectWeaponRenderers();
    void SetAlphas(float body, float weapons);
};

/// The try-on preview: while items are being tried on, bone and star effects are not refreshed.
class PreviewPlayerRendererCtrl : public PlayerRendererCtrl {
public:
    void InitEffects() override;
    void SetCurTryShowEquip(EquipmentSort slot, const std::shared_ptr<EquipmentInfo>& eq);

    std::map<EquipmentSort, std::shared_ptr<EquipmentInfo>> tryShowEquipments;
};

/// A plain model, which keeps its shaders after a combine.
class ModelRendererCtrl : public PlayerRendererCtrl {
public:
    void CombineSuceess() override {}
};
