/*
 * Checks line casts and trigger messages on small scenes. Casts must see colliders as they are at
 * the moment of the call, with no frame in between, whereas trigger messages come from stepping.
 * Witness components write what they hear into one shared list, which is emptied after each step,
 * so the tests can compare the exact order of messages.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/physics/kinematic_body.h"
#include "engine/render/mesh.h"
#include "support/engine/harness.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

template <class T>
Ref<T> Put(const char* name, Vector3 position) {
    const Ref<SceneObject> object = SceneObject::Create(name);
    object->GetTransform().SetPosition(position);
    return object->AddComponent<T>();
}

/// NaN where nothing is hit.
float HeightAt(float x, float z, LayerMask layers = kAllLayers) {
    const std::optional<CastHit> hit = Physics::LineCast({x, 1000, z}, {x, -1000, z}, layers);
    return hit ? hit->point.y : NAN;
}

TEST(LineCast, HitsTheNearestEnabledColliderOfItsLayers) {
    // One unit high and centred at -0.5, so its top lies at y = 0.
    const Ref<BoxCollider> floor = Put<BoxCollider>("floor", {0, -0.5f, 0});
    floor->SetSize({400, 1, 400});
    const Ref<SphereCollider> ball = Put<SphereCollider>("ball", {150, 5, 20});
    ball->SetTrigger(true);
    ball->Owner().SetLayer(31);

    // The ball has radius 0.5: 0.3 off its centre the surface is sqrt(0.25 - 0.09) = 0.4 higher,
    // at 5.4. At 0.45 off on both axes the distance is 0.64, past the ball though still inside its
    // bounding box.
    EXPECT_NEAR(HeightAt(150.3f, 20), 5.4f, 0.02f);
    EXPECT_NEAR(HeightAt(150.45f, 20.45f), 0, 1e-4f);
    EXPECT_NEAR(HeightAt(150, 20, Layers::Bit(0)), 0, 1e-4f);
    EXPECT_TRUE(std::isnan(HeightAt(150, 20, 0)));

    const CastHit upward = Physics::LineCast({150, -3, 20}, {150, 9, 20}, kAllLayers).value();
    EXPECT_EQ(upward.collider, floor);
    EXPECT_EQ(upward.normal, Vector3::down);
    // From y = -3 to the floor's underside at -1.
    EXPECT_FLOAT_EQ(upward.distance, 2);
    // A cast that starts inside a collider does not hit it, so the floor is passed over and the
    // ball is found.
    EXPECT_EQ(Physics::LineCast({150, -0.5f, 20}, {150, 9, 20}, kAllLayers).value().collider, ball);
    // The segment ends just above the floor and must not be extended.
    EXPECT_FALSE(Physics::LineCast({0, 5, 0}, {0, 0.01f, 0}, kAllLayers));
    EXPECT_FALSE(Physics::LineCast({NAN, 5, 0}, {0, -5, 0}, kAllLayers));

    ball->SetEnabled(false);
    EXPECT_NEAR(HeightAt(150, 20), 0, 1e-4f);
    DestroyNow(floor);
    EXPECT_TRUE(std::isnan(HeightAt(150, 20)));
}

TEST(LineCast, SeesCollidersWhereTheyAreNowWithoutAFrame) {
    const Ref<Mesh> ramp = MakeAsset<Mesh>();
    // A unit square whose height equals x.
    ramp->Edit().positions = {{0, 0, 0}, {0, 0, 1}, {1, 1, 1}, {1, 1, 0}};
    ramp->Edit().subMeshes = {{0, 1, 2, 0, 2, 3}};
    Transform& parent = SceneObject::Create()->GetTransform();
    const Ref<MeshCollider> ground = Put<MeshCollider>("ground", {});
    ground->GetTransform().SetParent(&parent);
    ground->SetSharedMesh(ramp);
    EXPECT_NEAR(HeightAt(0.25f, 0.25f), 0.25f, 1e-4f) << "on the edge between the triangles";

    parent.SetLocalScale({10, 5, 10});
    parent.SetPosition({100, 1, 0});
    parent.SetEulerAngles({0, 90, 0});
    EXPECT_TRUE(std::isnan(HeightAt(0.25f, 0.25f)));
    // Undoing the position and the quarter turn takes (103, -8) to x = 8, z = 3, which is 0.8 and
    // 0.3 on the ramp. The height is 0.8 * 5 + 1 = 5.
    const CastHit hit = Physics::LineCast({103, 1000, -8}, {103, -1000, -8}, kAllLayers).value();
    EXPECT_NEAR(hit.point.y, 5, 1e-4f);
    EXPECT_EQ(hit.normal, Normalized(Vector3{0, 2, 1}));

    // A scale of zero leaves no surface, and the cast must cope with a transform that has no
    // inverse.
    parent.SetLocalScale({0, 0, 0});
    EXPECT_TRUE(std::isnan(HeightAt(100, 0)));
}

class Witness : public Behaviour, public TriggerListener {
public:
    // Shared by all witnesses, so that the order between both sides of a contact is recorded too.
    static inline std::vector<std::string> heard;
    bool destroysVisitors = false;

private:
    void OnTriggerEnter(Collider& other) override {
        heard.push_back(Name() + " meets " + other.Name());
        if (destroysVisitors) DestroyNow(&other.Owner());
    }
    void OnTriggerStay(Collider& other) override { heard.push_back(Name() + " has " + other.Name()); }
    void OnTriggerExit(Collider& other) override { heard.push_back(Name() + " loses " + other.Name()); }
};

std::vector<std::string> HeardInOneStep() {
    test::Step();
    // Takes the messages and leaves an empty list for the next step.
    return std::exchange(Witness::heard, {});
}

TEST(Triggers, ReportTheContactsOfBodiesToBothSides) {
    const Ref<BoxCollider> plant = Put<BoxCollider>("plant", {});
    plant->SetTrigger(true);
    plant->SetSize({4, 4, 4});
    const Ref<Witness> witness = plant->Owner().AddComponent<Witness>();
    const Ref<SphereCollider> hero = Put<SphereCollider>("hero", {});
    hero->Owner().AddComponent<Witness>();
    // They overlap, but neither has a body yet, so no contact is reported.
    EXPECT_THAT(HeardInOneStep(), IsEmpty());

    hero->Owner().AddComponent<KinematicBody>();
    EXPECT_THAT(HeardInOneStep(), ElementsAre("plant meets hero", "hero meets plant"));
    // The plant reaches to 2 and the hero's radius is 0.5, so at 2.4 they still touch. At 2.4 on
    // two axes the box's corner is 0.57 away, and the contact ends.
    hero->GetTransform().SetPosition({2.4f, 0, 0});
    EXPECT_THAT(HeardInOneStep(), ElementsAre("plant has hero", "hero has plant"));
    hero->GetTransform().SetPosition({2.4f, 0, 2.4f});
    EXPECT_THAT(HeardInOneStep(), ElementsAre("plant loses hero", "hero loses plant"));

    const Ref<BoxCollider> cart = Put<BoxCollider>("cart", {0, 2.4f, 0});
    cart->Owner().AddComponent<KinematicBody>();
    witness->destroysVisitors = true;
    // The plant destroys the cart while being told of it, and must still hear of the loss in the
    // same step, once.
    EXPECT_THAT(HeardInOneStep(), ElementsAre("plant meets cart", "plant loses cart"));
    EXPECT_THAT(HeardInOneStep(), IsEmpty());
}

}  // namespace
}  // namespace engine
