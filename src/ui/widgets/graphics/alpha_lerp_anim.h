#pragma once

#include <vector>

#include "ui/ui_object.h"

namespace engine {
class Graphic;
class Material;
}  // namespace engine

/// Wipes the graphics below it in: puts them all on one material of the shader "UI/AlphaLerpMask" and moves its rate
/// from a start to an end value, after a delay, in one of four directions. Showing the panel again from the cache
/// starts the wipe over.
class AlphaLerpAnim : public UIObject {
public:
    enum class Direction { Left2Right, Right2Left, Bottom2Top, Top2Bottom };

    static void Describe(engine::Fields<AlphaLerpAnim>& fields);

    /// Hands the shader the rate for the two forward directions, and 1 - rate for the two backward ones.
    void SetClipRect(float rate);
    /// Back to the start rate, waiting for the delay. Does nothing before the material is made at the start.
    void OnUiReuse() override;

    float Rate() const { return m_rate; }
    float ElapsedTime() const { return m_time; }
    /// None before the start, and while the shader is missing.
    const engine::Ref<engine::Material>& Material() const { return m_mat; }

    Direction m_direction = Direction::Left2Right;
    float m_startLerp = 0;
    /// The rate at which it stops.
    float m_endLerp = 1;
    /// From start to end; 0 or less jumps to the end once the delay is over.
    float m_duration = 2;
    float m_delay = 0;

protected:
    /// Only the graphics that are active then take the material.
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnUpdate() override;

    engine::Ref<engine::Material> m_mat;
    float m_rate = 0;
    float m_time = 0;
    /// Those that took the material, to give them back theirs.
    std::vector<std::pair<engine::Ref<engine::Graphic>, engine::Ref<engine::Material>>> masked;
};
