#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "config/enums.h"

#include "engine/core/scene_object.h"
#include "support/engine/harness.h"
#include "support/engine/test_content.h"

class ActorInfo;
class AssetMng;
class GameStage;
class SmartActor;

namespace test {

/// The tables that the world objects read, packed as content, and a current stage with a 400 x 400 grid. Trap 1 lives
/// 3 s with the effect "fx_trap" and the sound "trap.mp3", trap 2 has the effect "0", dungeon 5 shows scene 2001. The
/// buffs: 101 speeds up by ten-thousandths and 102 by a flat amount; 111 and 112 freeze, 121 frightens, 122 stuns, 131
/// and 132 silence, 151 taunts and stays on death; 141, 142 and 143 play the lasting clips "low" (level 1), "high"
/// (level 3) and "mid" (level 2), and 144 plays "mid2" at level 2. Camp 1 leaves camp 1 alone and attacks the others;
/// camp 4 leaves camp 1 alone and has no row for itself, so it attacks its own camp.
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

/// Fighting actors as the kinds build them: a registered placeholder with a movement machine, then a model.
class ActorTest : public WorldTest {
protected:
    /// An info with 100 of 100 HP at the server position (20, 30).
    static std::shared_ptr<ActorInfo> MakeInfo(std::uint64_t id);
    engine::Ref<SmartActor> MakeActor(std::uint64_t id, ObjectType type = ObjectType::MOB, float speed = 10);
    /// A model with the bones "hitpoint" and "Shotpoint" below "Bip", a fighting animation machine and an effect
    /// controller; then Init, and `inited`.
    static void FinishModel(SmartActor& actor);
};

}  // namespace test
