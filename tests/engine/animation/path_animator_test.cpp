/*
 * Moves a target along three points, 8 units in 2 seconds, and checks position, heading, pause,
 * end and loop as time is stepped.
 */
#include "engine/animation/path_animator.h"

#include <gtest/gtest.h>

#include "support/engine/harness.h"

namespace engine {
namespace {

TEST(PathAnimator, CarriesItsTargetThroughPointsThatMoveWithItsParent) {
    Transform& owner = SceneObject::Create()->GetTransform();
    Transform& pet = SceneObject::Create()->GetTransform();
    const Ref<PathAnimator> path = SceneObject::Create()->AddComponent<PathAnimator>();
    path->GetTransform().SetParent(&owner);
    path->points = {{0, 0, 0}, {4, 0, 0}, {4, 0, 4}};
    path->duration = 2;
    path->target = &pet;

    path->Play();
    // Moved after Play, so the points must follow the parent while the path runs: hence the height
    // of 10.
    owner.SetPosition({0, 10, 0});
    // One of two seconds covers 4 of the 8 units and reaches the corner, where the heading is
    // midway between the two legs.
    test::Step(4, 0.25);
    EXPECT_EQ(pet.Position(), (Vector3{4, 10, 0}));
    EXPECT_NEAR(pet.EulerAngles().y, 45, 0.5f);

    path->Pause();
    test::Step(4, 0.25);
    EXPECT_EQ(pet.Position(), (Vector3{4, 10, 0}));
    path->Play();
    // One second is left after the pause, so the extra step shows that the target stops at the
    // last point.
    test::Step(5, 0.25);
    EXPECT_EQ(pet.Position(), (Vector3{4, 10, 4}));
    EXPECT_FALSE(path->IsPlaying());

    path->loop = true;
    path->Play();
    // A whole lap ends at the first point again, still playing.
    test::Step(8, 0.25);
    EXPECT_EQ(pet.Position(), (Vector3{0, 10, 0}));
    EXPECT_TRUE(path->IsPlaying());
}

}  // namespace
}  // namespace engine
