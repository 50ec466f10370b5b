/*
 * Checks what interactive objects offer by themselves: position slots around them, hiding, a
 * receive point, a trigger collider and delayed destruction. HideProbe stands in for a concrete
 * kind and records the virtual calls before passing them on, so the base behaviour can be checked
 * in the same run.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "support/engine/harness.h"
#include "world/interactive_object.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

/// Counts the hide hook.
class HideProbe : public InteractiveObject {
public:
    void OnUpdateHide(bool hide) override {
        calls.push_back(hide);
        InteractiveObject::OnUpdateHide(hide);
    }
    void DestroySelf() override {
        ++destroyCalls;
        InteractiveObject::DestroySelf();
    }
    std::vector<bool> calls;
    // The counter is static because the probe is destroyed in the very test that reads it.
    static inline int destroyCalls = 0;
};

Ref<HideProbe> MakeProbe() {
    return SceneObject::Create("Probe")->AddComponent<HideProbe>();
}

TEST(PostionSlot, SlotsWalkTheRingsInOrderAndCellsRepeat) {
    // Cells are not unique: (0, 0) comes at 0, 3 and 7, and (0, -1) at 4 and 8. A slot is
    // therefore identified by its index, not by its coordinate.
    const std::vector<Vector2> expected{{0, 0}, {-1, 0}, {-1, -1}, {0, 0}, {0, -1}, {1, 0}, {-1, -2}, {0, 0}, {0, -1}};
    for (int n = 0; n < static_cast<int>(expected.size()); ++n) EXPECT_EQ(PostionSlot::CellOf(n), expected[n]) << n;
    EXPECT_EQ(PostionSlot::CellOf(15), (Vector2{0, -2}));
    // The ring of b = 5 serves 6 to 14 and so never reaches its own last cell (2, -2).
    EXPECT_EQ(PostionSlot::CellOf(14), (Vector2{2, -1}));

    const Ref<HideProbe> owner = MakeProbe();
    owner->GetTransform().SetPosition({10, 0, 20});
    for (int n = 0; n < 5; ++n) EXPECT_EQ(owner->AddPositionSlot(), n);
    const std::shared_ptr<PostionSlot> slot = owner->positionSlots()[4];
    EXPECT_EQ(slot->index(), 4);
    EXPECT_EQ(slot->obj->Name(), "Player Slot : 4_0:-1");
    // Slot 4 has the cell (0, -1). The cell's y counts along z, one unit per cell, so the owner at
    // (10, 0, 20) gives (10, 0, 19).
    EXPECT_EQ(slot->position(), (Vector3{10, 0, 19}));
    EXPECT_EQ(slot->parents, owner);
}

TEST(PostionSlot, TheIdleSlotIsTheFirstWithoutOccupant) {
    const Ref<HideProbe> owner = MakeProbe();
    // There is no slot yet, so the call makes the first one. It returns that same slot until
    // someone occupies it, and only then adds the next.
    const std::shared_ptr<PostionSlot> first = owner->GetIdleSlot();
    EXPECT_EQ(first->coordinate, Vector2::zero);
    EXPECT_EQ(owner->GetIdleSlot(), first);
    first->occupyObj = SceneObject::Create("Occupant");
    const std::shared_ptr<PostionSlot> second = owner->GetIdleSlot();
    EXPECT_EQ(second->index(), 1);
}

TEST(InteractiveObject, HidingCallsTheHookOnlyOnAChange) {
    const Ref<HideProbe> object = MakeProbe();
    // A new object counts as shown, so this changes nothing and the hook stays silent.
    object->IsHide(false);
    EXPECT_TRUE(object->calls.empty());
    object->IsHide(true);
    EXPECT_EQ(object->calls, std::vector<bool>{true});
    EXPECT_FALSE(object->Owner().ActiveSelf());
    object->IsHide(true);
    object->IsHide(false);
    EXPECT_EQ(object->calls, (std::vector<bool>{true, false}));
    EXPECT_TRUE(object->Owner().ActiveSelf());
}

TEST(InteractiveObject, TheReceivePointIsMadeOnceAtTheOrigin) {
    const Ref<HideProbe> object = MakeProbe();
    // The parent's scale shows that the point keeps a local scale of one and simply inherits the
    // 2.
    object->GetTransform().SetLocalScale({2, 2, 2});
    engine::Transform& point = object->GetReceivePoint();
    EXPECT_EQ(&object->GetReceivePoint(), &point);
    EXPECT_EQ(point.Owner().Name(), "receivePoint");
    EXPECT_EQ(point.Parent(), Ref<engine::Transform>(&object->GetTransform()));
    EXPECT_EQ(point.LocalPosition(), Vector3::zero);
    EXPECT_EQ(point.LocalScale(), Vector3::one);

    engine::DestroyNow(Ref<engine::Object>(&point.Owner()));
    EXPECT_NE(&object->GetReceivePoint(), &point) << "a destroyed point is made again";
}

TEST(InteractiveObject, BoxCollidersAreOneTriggerThatSwitches) {
    const Ref<HideProbe> object = MakeProbe();
    object->height = 4;
    object->ActiveBoxColliderByBound(true);
    const Ref<engine::BoxCollider> box = object->GetComponent<engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    // The centre lies at half the height, 4 / 2, so the box stands on the object's origin.
    EXPECT_EQ(box->Center(), (Vector3{0, 2, 0}));
    EXPECT_EQ(box->Size(), (Vector3{2.5f, 4, 2.5f}));

    object->ActiveBoxCollider(false, 1.5f);
    EXPECT_FALSE(box->Enabled());
    EXPECT_EQ(box->Size(), (Vector3{1.5f, 4, 1.5f}));
    object->ActiveBoxCollider(true, 1.5f);
    EXPECT_TRUE(box->Enabled());
    // The order of the arguments picks the overload. With the number first it is a factor on the
    // default width, 2.5 times 2 giving 5; with the flag first, as above, the number is the width
    // itself.
    object->ActiveBoxCollider(2.0f, true);
    EXPECT_EQ(box->Size(), (Vector3{5, 4, 5}));
    // A full vector replaces the height as well, so y is 2 here and no longer 4.
    object->ActiveBoxCollider(true, Vector3{1, 2, 3});
    EXPECT_EQ(box->Size(), (Vector3{1, 2, 3}));
    EXPECT_EQ(object->GetComponents<engine::BoxCollider>().size(), 1u);
}

TEST(InteractiveObject, DelayedDestructionRunsTheKindsOwnDestroySelf) {
    const Ref<HideProbe> object = MakeProbe();
    // The scene object is held by its own handle, since the probe will be gone when the last check
    // runs.
    const Ref<SceneObject> owner = &object->Owner();
    object->DelayToDestroy(0.5f);
    // 0.4 seconds stay below the delay of 0.5, and the next 0.2 bring the total to 0.6.
    test::Advance(0.4);
    EXPECT_TRUE(owner);
    test::Advance(0.2);
    // Reading the counter also sets it back to 0, so a repeated run in the same process starts
    // afresh.
    EXPECT_EQ(std::exchange(HideProbe::destroyCalls, 0), 1);
    test::Step();
    EXPECT_FALSE(owner) << "the component takes its scene object along";
}

}  // namespace
