/*
 * Moves texture offsets in proportion to game time, in four components that differ in where they
 * write. Two write to the shared material and so affect all its users, one writes to the
 * renderer's own copy, and one prefers a property block and falls back to a copy. Each looks up
 * its renderer in OnStart and does nothing while there is none.
 */
#include "presentation/effects/scroll_uv.h"

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/core/time.h"

namespace {

engine::Vector2 Offset(float speedX, float speedY) {
    // The offset comes from absolute time and not from a running sum, so scrollers of equal speed
    // stay in step whenever they started. At 4 s a speed of 0.5 gives 2.
    const float t = engine::Time::Now();
    return {t * speedX, t * speedY};
}

/// None for a slot outside the list.
template <class List>
auto At(const List& list, int index) -> typename List::value_type {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

void FlowLightScroll_UV::Describe(engine::Fields<FlowLightScroll_UV>& fields) {
    fields.Add("scrollSpeed_X", &FlowLightScroll_UV::scrollSpeed_X)
        .Add("scrollSpeed_Y", &FlowLightScroll_UV::scrollSpeed_Y)
        .Add("shaderTexName", &FlowLightScroll_UV::shaderTexName)
        .Add("MatIndex", &FlowLightScroll_UV::MatIndex);
}

void FlowLightScroll_UV::OnStart() {
    renderer = GetComponent<engine::Renderer>();
}

void FlowLightScroll_UV::OnUpdate() {
    // The slot is checked against the shared list first, so a wrong index does not ask for a
    // material copy.
    if (!renderer || MatIndex < 0 || MatIndex >= static_cast<int>(renderer->SharedMaterials().size())) return;
    if (const auto material = renderer->MaterialCopy(static_cast<std::size_t>(MatIndex))) {
        material->SetTextureOffset(shaderTexName, Offset(scrollSpeed_X, scrollSpeed_Y));
    }
}

void Scroll_Additive_UVOffsetColor::Describe(engine::Fields<Scroll_Additive_UVOffsetColor>& fields) {
    fields.Add("scrollSpeed_X", &Scroll_Additive_UVOffsetColor::scrollSpeed_X)
        .Add("scrollSpeed_Y", &Scroll_Additive_UVOffsetColor::scrollSpeed_Y)
        .Add("shaderTexName", &Scroll_Additive_UVOffsetColor::shaderTexName)
        .Add("TintColorA", &Scroll_Additive_UVOffsetColor::TintColorA)
        .Add("TintColorB", &Scroll_Additive_UVOffsetColor::TintColorB)
        .Add("MatIndex", &Scroll_Additive_UVOffsetColor::MatIndex);
}

void Scroll_Additive_UVOffsetColor::OnStart() {
    mRenderer = GetComponent<engine::Renderer>();
}

void Scroll_Additive_UVOffsetColor::OnUpdate() {
    // Looks again on each update until a renderer is found, so one added after the start is picked
    // up.
    if (!mRenderer) mRenderer = GetComponent<engine::Renderer>();
    if (!mRenderer) return;
    const engine::Ref<engine::Material> material = At(mRenderer->SharedMaterials(), MatIndex);
    if (!material) return;
    material->SetTextureOffset(shaderTexName, Offset(scrollSpeed_X, scrollSpeed_Y));
    // The tints are written on every update, so a colour changed at run time shows without further
    // calls.
    material->SetColor("_TintColorA", TintColorA);
    material->SetColor("_TintColorB", TintColorB);
}

void Scroll_UV::Describe(engine::Fields<Scroll_UV>& fields) {
    fields.Add("scrollSpeed_X", &Scroll_UV::scrollSpeed_X).Add("scrollSpeed_Y", &Scroll_UV::scrollSpeed_Y);
}

engine::ShaderId Scroll_UV::ShaderPropId() {
    static const engine::ShaderId id("_MainTex_ST");
    return id;
}

void Scroll_UV::OnStart() {
    renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    const engine::Ref<engine::Material> shared = renderer->SharedMaterial();
    if (shared && shared->HasProperty(ShaderPropId())) {
        const engine::Vector2 scale = shared->GetTextureScale(engine::ShaderId::MainTexture());
        // Starting from the renderer's current block keeps the other properties already set in it.
        propBlock = renderer->Properties();
        // The vector holds the tiling in x and y and the offset in z and w. The tiling is taken
        // from the material, because the block's value replaces the material's own.
        propBlock.SetVector(ShaderPropId(), {scale.x, scale.y, 0, 0});
    } else {
        modifyMaterial = true;
    }
}

void Scroll_UV::OnUpdate() {
    if (!renderer) return;
    const engine::Vector2 offset = Offset(scrollSpeed_X, scrollSpeed_Y);
    if (modifyMaterial) {
        if (const auto material = renderer->MaterialCopy()) {
            material->SetTextureOffset(engine::ShaderId::MainTexture(), offset);
        }
        return;
    }
    const engine::Vector4 st = propBlock.GetVector(ShaderPropId());
    // Only the offset half changes: a tiling of (2, 1) with speeds 0.5 and 0.25 gives (2, 1, 2, 1)
    // at 4 s.
    propBlock.SetVector(ShaderPropId(), {st.x, st.y, offset.x, offset.y});
    renderer->Properties() = propBlock;
}

void Scroll_UVShares::Describe(engine::Fields<Scroll_UVShares>& fields) {
    fields.Add("scrollSpeed_X", &Scroll_UVShares::scrollSpeed_X).Add("scrollSpeed_Y", &Scroll_UVShares::scrollSpeed_Y);
}

void Scroll_UVShares::OnStart() {
    renderer = GetComponent<engine::Renderer>();
}

void Scroll_UVShares::OnUpdate() {
    if (!renderer) return;
    if (const auto material = renderer->SharedMaterial()) {
        // When several components share the material, the last to update in a frame decides the
        // offset; with equal speeds they all write the same value.
        material->SetTextureOffset(engine::ShaderId::MainTexture(), Offset(scrollSpeed_X, scrollSpeed_Y));
    }
}

MIREL_REGISTER(FlowLightScroll_UV);
MIREL_REGISTER(Scroll_Additive_UVOffsetColor);
MIREL_REGISTER(Scroll_UV);
MIREL_REGISTER(Scroll_UVShares);
