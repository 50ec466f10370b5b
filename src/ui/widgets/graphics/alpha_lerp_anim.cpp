/*
 * Moves one shader value over time on a material shared by the graphics below. The start gets the
 * material and records what each graphic had before; the updates then advance the clock and the
 * rate until the end value is reached. Destruction hands the recorded materials back before it
 * disposes of the shared one.
 */
#include "ui/widgets/graphics/alpha_lerp_anim.h"

#include "assets/shader_manager.h"
#include "engine/canvas/graphics/graphic.h"
#include "engine/core/class_info.h"
#include "engine/core/time.h"
#include "engine/math/scalar.h"
#include "engine/render/material.h"

MIREL_REGISTER(AlphaLerpAnim);

void AlphaLerpAnim::Describe(engine::Fields<AlphaLerpAnim>& fields) {
    fields.Add("m_direction", &AlphaLerpAnim::m_direction)
        .Add("m_startLerp", &AlphaLerpAnim::m_startLerp)
        .Add("m_endLerp", &AlphaLerpAnim::m_endLerp)
        .Add("m_duration", &AlphaLerpAnim::m_duration)
        .Add("m_delay", &AlphaLerpAnim::m_delay);
}

void AlphaLerpAnim::SetClipRect(float rate) {
    m_rate = rate;
    if (!m_mat) return;
    switch (m_direction) {
        case Direction::Left2Right:
        case Direction::Bottom2Top:
            // The shader has a single rate, so a backward wipe is sent as the rest: a rate of 0.25
            // arrives as 0.75.
            m_mat->SetFloat("_LerpRate", rate);
            break;
        case Direction::Right2Left:
        case Direction::Top2Bottom:
            m_mat->SetFloat("_LerpRate", 1 - rate);
            break;
    }
}

void AlphaLerpAnim::OnUiReuse() {
    if (!m_mat) return;
    m_rate = 0;
    m_time = 0;
    SetClipRect(m_startLerp);
}

void AlphaLerpAnim::OnStart() {
    m_mat = ShaderManager::GetMaterial("UI/AlphaLerpMask");
    if (!m_mat) return;
    for (const engine::Ref<engine::Graphic>& graphic : GetComponentsInChildren<engine::Graphic>()) {
        // The graphic's own material must be recorded before the next line replaces it.
        masked.emplace_back(graphic, graphic->GetMaterial());
        graphic->SetMaterial(m_mat);
    }
    m_time = 0;
    m_mat->SetInt("_Direction", static_cast<int>(m_direction));
    SetClipRect(m_startLerp);
}

void AlphaLerpAnim::OnDestroy() {
    if (!m_mat) return;
    // Graphics that outlive the material would draw nothing on it.
    for (const auto& [graphic, own] : masked) {
        // A graphic that was given another material in the meantime keeps that one.
        if (graphic && graphic->GetMaterial() == m_mat) graphic->SetMaterial(own);
    }
    masked.clear();
    ShaderManager::DisposeMaterial(std::exchange(m_mat, nullptr), false);
}

void AlphaLerpAnim::OnUpdate() {
    if (!m_mat || m_rate >= m_endLerp) return;
    m_time += engine::Time::Delta();
    if (m_time < m_delay) return;
    // With a delay of 1 and a duration of 2, an elapsed time of 2 gives t = 0.5, half way between
    // the two rates.
    const float t = m_duration > 0 ? engine::Clamp01((m_time - m_delay) / m_duration) : 1;
    SetClipRect(m_startLerp + (m_endLerp - m_startLerp) * t);
}
