/*
 * Tints the materials of a whole object tree and finds animation states on a clip player, by
 * playing status or by index.
 */
#include "foundation/utils/engine_extends.h"

#include "engine/animation/clip_player.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "foundation/utils/hierarchy.h"

using namespace engine;

namespace EngineExtends {

void SetColor(const Ref<SceneObject>& root, Color color) {
    for (const Ref<Renderer>& renderer : Helper::GetAllComponents<Renderer>(root)) {
        for (const Ref<Material>& material : renderer->MaterialCopies()) {
            if (!material) continue;
            // The main colour takes the new alpha too; only the tint below holds on to the one it
            // had.
            material->SetMainColor(color);
            material->SetColor("_TintColor", color.WithAlpha(material->GetColor("_TintColor").a));
        }
    }
}

Ref<ClipState> GetPlayingAnimation(const ClipPlayer& player) {
    for (const Ref<ClipState>& state : player.States()) {
        // Playing is asked by name, so the order of `States()` decides between several that play.
        if (player.IsPlaying(state->Name())) return state;
    }
    return nullptr;
}

Ref<ClipState> GetState(const ClipPlayer& player, int index) {
    // `std::ssize` is signed, which keeps the comparison with `index` signed as well.
    return index >= 0 && index < std::ssize(player.States()) ? player.States()[index] : nullptr;
}

}  // namespace EngineExtends
