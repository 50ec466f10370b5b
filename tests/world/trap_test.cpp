/*
 * Checks the life of a trap object in the stage: a placeholder is made from a trap record,
 * registered under its id, turned into the finished trap, and removed when its time is over. The
 * time is moved on by the harness, so no test really waits. Edge cases cover extreme coordinates,
 * a trap without an effect and one without a row.
 */
#include <gtest/gtest.h>

#include <limits>

#include "game/stage/game_stage.h"
#include "presentation/effects/fx_ctrl.h"
#include "world/data/trap_info.h"
#include "world/trap.h"
#include "world_fixture.h"

namespace {

using engine::Ref;
using qz::net::NetBase::scene_trap;

class Traps : public test::WorldTest {};

TEST_F(Traps, ATrapIsPlacedAtWholeNumbersAndGoesWhenItsTimeIsOver) {
    const auto info =
        std::make_shared<TrapInfo>(scene_trap{.did = 4, .type = 1, .dir = 90.9f, .x = 12.7f, .y = 0.7f, .z = -3.6f});
    const Ref<Trap> trap = Trap::CreateDummy(info);
    ASSERT_TRUE(trap);
    EXPECT_EQ(trap->Owner().Name(), "Dummy Trap[4]");
    EXPECT_EQ(trap->Owner().Tag(), "collider");
    EXPECT_TRUE(trap->isDummy());
    EXPECT_EQ(trap->typeID, ObjectType::Trap);
    EXPECT_EQ(stage->GetObject(ObjectType::Trap, 4), trap);
    const engine::Vector3 position = trap->GetTransform().Position();
    // x and z are cut toward zero, 12.7 to 12 and -3.6 to -3, while the height keeps its fraction.
    EXPECT_EQ(position.x, 12);
    EXPECT_EQ(position.z, -3);
    EXPECT_FLOAT_EQ(position.y, 0.7f);
    EXPECT_NEAR(trap->GetTransform().EulerAngles().y, 90, 1e-3);

    trap->StartAsyncCreate();
    EXPECT_FALSE(trap->isDummy());
    EXPECT_EQ(trap->Owner().Name(), "Trap[4]");
    EXPECT_TRUE(trap->GetComponent<FXCtrl>());

    // Its clock runs from the record's creation.
    test::Advance(2.5);
    EXPECT_TRUE(trap);
    // 2.5 s and 0.6 s make 3.1 s, just past the 3 s of the row. The reference then tests false
    // although nobody reset it, because the object is gone.
    test::Advance(0.6);
    EXPECT_FALSE(trap);
    EXPECT_FALSE(stage->GetObject(ObjectType::Trap, 4));
}

TEST_F(Traps, CoordinatesBeyondTheIntegersSaturateAndNaNBecomesZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Converting such floats straight to int is undefined in C++, so the limits have to be applied
    // before the conversion.
    const Ref<Trap> trap = Trap::CreateDummy(
        std::make_shared<TrapInfo>(scene_trap{.did = 7, .type = 1, .dir = nan, .x = -3.4e38f, .z = 3.4e38f}));
    ASSERT_TRUE(trap);
    const engine::Vector3 position = trap->GetTransform().Position();
    EXPECT_EQ(position.x, static_cast<float>(std::numeric_limits<int>::min()));
    EXPECT_EQ(position.z, static_cast<float>(std::numeric_limits<int>::max()));
    EXPECT_NEAR(trap->GetTransform().EulerAngles().y, 0, 1e-3);
}

TEST_F(Traps, ATrapWithoutEffectStaysNamedAsPlaceholderAndAnExpiredOneIsNeverMade) {
    const Ref<Trap> quiet = Trap::CreateDummy(std::make_shared<TrapInfo>(scene_trap{.did = 5, .type = 2}));
    quiet->StartAsyncCreate();
    EXPECT_FALSE(quiet->isDummy());
    EXPECT_EQ(quiet->Owner().Name(), "Dummy Trap[5]");

    const auto unknown = std::make_shared<TrapInfo>(scene_trap{.did = 6, .type = 99});
    // Type 99 has no row, so the record counts as expired from the start: no object is made and
    // nothing is registered for id 6.
    EXPECT_FALSE(Trap::CreateDummy(unknown));
    EXPECT_FALSE(stage->GetObject(ObjectType::Trap, 6));
}

}  // namespace
