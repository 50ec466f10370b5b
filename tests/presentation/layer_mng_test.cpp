/*
 * Gives a 32-slot layer table seven names, runs Init once and compares the masks and index lists
 * that LayerMng derives from it, including names the table lacks.
 */
#include <gtest/gtest.h>

#include "engine/core/layers.h"
#include "presentation/layer_mng.h"

namespace {

TEST(LayerMng, FindsLayersByNameAndSumsTheirBits) {
    // Must stay ahead of Init: the masks are static, so an earlier Init in the same process would
    // break it.
    EXPECT_EQ(LayerMng::lineCastMask, 0) << "nothing is computed before Init";

    std::vector<std::string> names(32);
    names[0] = "Default";
    names[4] = "Water";
    names[8] = "Terrain";
    names[9] = "Map";
    names[10] = "Talvo";
    names[11] = "Talvo3D";
    names[5] = "UI";
    engine::Layers::SetNames(names);
    LayerMng::Init();

    EXPECT_EQ(LayerMng::lineCastMask, 1 << 8);
    EXPECT_EQ(LayerMng::uiMask, (1 << 10) | (1 << 11) | (1 << 5));
    EXPECT_EQ(LayerMng::GetLayerList(LayerMaskType::ColorMap), (std::vector<std::int32_t>{-1, -1, 8, 0}));
    // The two unknown names' sign bits cancel out.
    EXPECT_EQ(LayerMng::GetLayerMask(LayerMaskType::ColorMap), (1 << 8) | 1);
    // One unknown name leaves the sign bit.
    EXPECT_EQ(LayerMng::sceneItemMask, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(LayerMng::GetLayerMask(LayerMaskType::LogicMap), 1 << 9);

    for (const int outside : {0, 11, -1, 1000}) {
        EXPECT_TRUE(LayerMng::GetLayerList(static_cast<LayerMaskType>(outside)).empty()) << outside;
        EXPECT_EQ(LayerMng::GetLayerMask(static_cast<LayerMaskType>(outside)), 0) << outside;
    }
    // Only seven layers are named, so a list of 19 shows that unknown names keep their place as -1
    // instead of being dropped.
    EXPECT_EQ(LayerMng::GetLayerList(LayerMaskType::NormalView).size(), 19u);
    EXPECT_EQ(LayerMng::GetLayerList(LayerMaskType::SceneAnimView).size(), 13u);
}

}  // namespace
