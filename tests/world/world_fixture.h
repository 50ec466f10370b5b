#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

class AssetMng;
class GameStage;

namespace test {

/// The tables that the world objects read, packed as content: trap 1 lives 3 s with the effect "fx_trap" and the sound
/// "trap.mp3", trap 2 has the effect "0", dungeon 5 shows scene 2001; and a current stage with a 400 x 400 grid.
class WorldTest : public testing::Test {
protected:
    WorldTest();
    ~WorldTest() override;

    static TestContent::Sources Sources();

    TestContent content;
    engine::Ref<AssetMng> cache;
    engine::Ref<GameStage> stage;
    LogCapture log;
};

}  // namespace test
