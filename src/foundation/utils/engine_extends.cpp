#include "foundation/utils/engine_extends.h"

#include "engine/animation/clip_player.h"

using namespace engine;

namespace EngineExtends {

Ref<ClipState> GetPlayingAnimation(const ClipPlayer& player) {
    for (const Ref<ClipState>& state : player.States()) {
        if (player.IsPlaying(state->Name())) return state;
    }
    return nullptr;
}

Ref<ClipState> GetState(const ClipPlayer& player, int index) {
    return index >= 0 && index < std::ssize(player.States()) ? player.States()[index] : nullptr;
}

}  // namespace EngineExtends
