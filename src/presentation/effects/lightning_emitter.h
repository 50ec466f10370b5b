#pragma once

#include "engine/core/behaviour.h"
#include "engine/render/effects/line_renderer.h"

/// A lightning bolt: a two-point line between two ends whose texture, a grid of frames, repeats once per
/// `elementLength` and cycles through the frames row by row. It animates the shared material, so that bolts which share
/// it show the same frame and cost one change a frame at most.
class LightningEmitter : public engine::Behaviour {
public:
    static void Describe(engine::Fields<LightningEmitter>& fields);

    /// Advances one frame of the texture.
    void AnimationTexture();

    /// With one end only, both points lie there; with none, at the world origin.
    engine::Ref<engine::Transform> Target1;
    engine::Ref<engine::Transform> Target2;
    engine::Ref<engine::Material> mat;
    engine::Ref<engine::LineRenderer> LR;
    float elementLength = 2;
    float distance = 0;
    // Counts below 1 count as 1.
    int TilingX = 1;
    int TilingY = 4;
    /// At most TilingX × TilingY.
    int tileNum = 4;
    /// 0..10: at 10 the frame changes every frame, at 1 every tenth, at 0 never.
    float animSpeed = 1;
    int achievementIndex = 0;
    float cellHeight = 0;
    float cellWidth = 0;

private:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
};
