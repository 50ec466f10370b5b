/*
 * Turns lists of layer names into bit masks for views and casts. Init fills the static masks
 * through GetLayerMask, which gets the numbers from GetLayerList and the bits from BitOf; the
 * Restart system sets them back to 0. LogicMap and ColorMap have no stored mask and are computed
 * on request.
 */
#include "presentation/layer_mng.h"

#include <array>
#include <string_view>

#include "engine/core/frame.h"
#include "engine/core/layers.h"

namespace {

using Names = std::vector<std::string_view>;

// By LayerMaskType.
const std::array<Names, 11> kLayerTable = {
    Names{},
    Names{"Default", "TransparentFX", "Ignore Raycast", "Water", "Terrain", "Player", "NPC", "Monster", "Static",
          "DraggView", "Map", "Talvo3D", "CastShadow", "OtherPlayer", "DropItem", "SceneItem", "Entourage", "Pet",
          "SceneEffect"},
    // Cut-scenes show their own actors on "CGPlayer" instead of the players, mercenaries and pets.
    Names{"Default", "TransparentFX", "Ignore Raycast", "Water", "Terrain", "NPC", "Monster", "Static", "DraggView",
          "Map", "Talvo3D", "CastShadow", "CGPlayer"},
    Names{"Terrain", "NPC", "Monster", "Static", "DraggView", "Talvo3D", "OtherPlayer", "DropItem", "SceneItem",
          "Entourage", "Block"},
    Names{"Terrain", "NPC", "Monster", "OtherPlayer", "Entourage", "Player", "CastShadow"},
    Names{"Map"},
    Names{"CastShadow", "Grass", "Terrain", "Default"},
    Names{"Talvo", "Talvo3D", "UI"},
    Names{"SceneItem"},
    Names{"Block"},
    Names{"Perform"},
};

// Layer 5 gives 32. The & 31 keeps the shift in range, so the -1 of an unknown name becomes bit
// 31, the sign bit, and the shift is done unsigned for that reason.
std::int32_t BitOf(std::int32_t layer) {
    return static_cast<std::int32_t>(1u << (static_cast<std::uint32_t>(layer) & 31));
}

/// The root's start-up computes the masks again in the next run.
void Forget() {
    // A mask added to LayerMng has to be listed here as well as in Init, or it keeps its old value
    // after a restart.
    for (std::int32_t* mask :
         {&LayerMng::noneMask, &LayerMng::mouseInputLayerMask, &LayerMng::lineCastMask, &LayerMng::sceneItemMask,
          &LayerMng::normalViewMask, &LayerMng::sceneAnimViewMask, &LayerMng::sceneDirLightMask, &LayerMng::uiMask,
          &LayerMng::blockMask, &LayerMng::PerformMask}) {
        *mask = 0;
    }
}

const engine::Frame::System forget{engine::Frame::Phase::Restart, &Forget};

}  // namespace

// The layer names must be known to the engine by now, since the numbers are looked up here and
// then kept.
void LayerMng::Init() {
    noneMask = GetLayerMask(LayerMaskType::None);
    mouseInputLayerMask = GetLayerMask(LayerMaskType::MouseInput);
    normalViewMask = GetLayerMask(LayerMaskType::NormalView);
    sceneAnimViewMask = GetLayerMask(LayerMaskType::SceneAnimView);
    sceneDirLightMask = GetLayerMask(LayerMaskType::LightCast);
    uiMask = GetLayerMask(LayerMaskType::UIView);
    sceneItemMask = GetLayerMask(LayerMaskType::SCENE_ITEM);
    blockMask = GetLayerMask(LayerMaskType::BLOCK);
    lineCastMask = LineCastLayerMask();
    PerformMask = GetLayerMask(LayerMaskType::Perform);
}

std::vector<std::int32_t> LayerMng::GetLayerList(LayerMaskType type) {
    const auto index = static_cast<std::uint32_t>(type);
    std::vector<std::int32_t> layers;
    // The cast to unsigned turns a negative type into a huge index, so this one test covers both
    // ends of the table.
    if (index >= kLayerTable.size()) return layers;
    for (const std::string_view name : kLayerTable[index]) layers.push_back(engine::Layers::NameToLayer(name));
    return layers;
}

std::int32_t LayerMng::GetLayerMask(LayerMaskType type) {
    // A sum, not a union: the rows hold no name twice, but two unknown names, each -1, cancel out.
    std::uint32_t mask = 0;
    // Layers 0 and 3 add up to 1 + 8 = 9. One unknown name adds bit 31; a second one carries out
    // of the 32 bits and leaves that bit 0, which is well defined only because the sum is
    // unsigned.
    for (const std::int32_t layer : GetLayerList(type)) mask += static_cast<std::uint32_t>(BitOf(layer));
    return static_cast<std::int32_t>(mask);
}

std::int32_t LayerMng::LineCastLayerMask() {
    // If the application has no "Terrain" layer, this is bit 31 and not 0.
    return BitOf(engine::Layers::NameToLayer("Terrain"));
}
