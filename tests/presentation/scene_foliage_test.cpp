/*
 * Pushes two plants with moving trigger bodies and follows each push from first contact through
 * the swing to rest. Both plants start on one material; a touched plant leaves it for a bending
 * material and returns to a shared one when its swing is over. The tests watch this through
 * pixels, through the push records `First` and `Second`, and through the renderer's material.
 * Contacts come from physics, so a pusher that was placed, moved or destroyed takes effect only
 * once frames have run.
 */
#include "engine/physics/collider.h"
#include "engine/physics/kinematic_body.h"
#include "presentation/scene/foliage_shock_wave.h"
#include "presentation/scene/gb_settings.h"
#include "presentation/scene/shock_bending_collision_gs.h"
#include "scene_fixture.h"

using namespace engine;
using namespace test;

namespace {

/// Turns the plant about its middle by "_RotMatrix"; both shaders paint it green.
constexpr std::string_view kTouchBending = R"(shader Foliage/TouchBending
matrix _RotMatrix
vector _TouchBendingPosition 0 0 0 0
vector _TouchBendingForce 0 0 0 0
cull off
[vertex]
void main() { gl_Position = u_ViewProjection * u_Model * (_RotMatrix * vec4(a_Position, 1.0)); }
[fragment]
void main() { o_Color = vec4(0.0, 1.0, 0.0, 1.0); })";

class FoliageTest : public SceneEffectTest {
protected:
    // The members with initialisers, the shaders and the camera among them, are ready before this
    // body runs, so the plants can be made from `plant` here. At 1.2 wide around -1 and 1, the
    // plants span -1.6 to -0.4 and 0.4 to 1.6, each on its own side of the middle, which is what
    // lets `SameHalf` judge them separately.
    FoliageTest() {
        const Ref<Material> grass = MakeAsset<Material>(plant);
        left = MakePlant(grass, {-1, 0, 0});
        right = MakePlant(grass, {1, 0, 0});
    }

    static Ref<ShockBendingCollisionGS> MakePlant(const Ref<Material>& material, Vector3 position) {
        const Ref<MeshRenderer> renderer = MakeQuad(material, position, 1.2f);
        // As a trigger, the box reports a pusher's entry without blocking it.
        renderer->Owner().AddComponent<BoxCollider>()->SetTrigger(true);
        return renderer->Owner().AddComponent<ShockBendingCollisionGS>();
    }

    /// Stands a body with a pusher, as a character has, at `position`.
    static Ref<FoliageShockWave> MakePusher(Vector3 position) {
        const Ref<SceneObject> avatar = SceneObject::Create("Avatar");
        avatar->GetTransform().SetPosition(position);
        // The pusher sits on a child object of the avatar, not on the avatar itself. That is why
        // tests reach the avatar through the pusher's parent.
        return FoliageShockWave::AddTo(*avatar);
    }

    /// Whether the two pictures agree on one half of the screen.
    static bool SameHalf(const Bitmap& a, const Bitmap& b, bool leftHalf) {
        // Columns 0 to 31 are the left half and 32 to 63 the right. The comparison is exact, so a
        // single changed pixel makes the halves differ.
        for (int y = 0; y < 64; ++y) {
            for (int x = leftHalf ? 0 : 32; x < (leftHalf ? 32 : 64); ++x) {
                if (!(a.At(x, y) == b.At(x, y))) return false;
            }
        }
        return true;
    }

    Ref<Shader> plant = ContentShader("Test/Plant", "vec4(0.0, 1.0, 0.0, 1.0)", "cull off");
    // No test uses this member; it exists so that the component can find the shader by its name.
    Ref<Shader> touchBending = Shader::FromText(kTouchBending);
    Ref<Camera> camera = MakeCamera(2);
    Ref<ShockBendingCollisionGS> left;
    Ref<ShockBendingCollisionGS> right;
};

TEST_F(FoliageTest, APusherBendsOnlyItsPlantWhichSwingsAndComesBackToTheSharedMaterial) {
    // Taken before any pusher exists, as the picture that both halves are measured against.
    const Bitmap rest = DrawFrame("foliage_rest");
    // With a radius of 0.5, the pusher reaches from x = -2 to -1. That overlaps the left plant and
    // stays well short of the right one, which begins at 0.4.
    const Ref<FoliageShockWave> pusher = MakePusher({-1.5f, 0, -0.3f});
    EXPECT_EQ(pusher->Owner().Name(), "ShokWaveObj");
    EXPECT_EQ(pusher->ShockSpeed, 1);
    ASSERT_TRUE(pusher->PushCollider);
    EXPECT_FLOAT_EQ(static_cast<SphereCollider&>(*pusher->PushCollider).Radius(), 0.5f);

    bool shifted = false;
    bool forth = false;
    bool back = false;
    int restsAt = -1;
    // Ends on the first frame in which the plant is at rest; 300 is only a cap. A plant that was
    // never touched would give 0 and fail the lower bound below.
    for (int frame = 0; frame < 300 && restsAt < 0; ++frame) {
        // Far out of reach, so most of the swing runs after the pusher has left.
        if (frame == 50) pusher->Owner().GetTransform().SetPosition({-5, 0, 0});
        const Bitmap picture = DrawFrame(frame == 20 ? "foliage_bent" : "");
        EXPECT_TRUE(SameHalf(picture, rest, false));
        shifted = shifted || !SameHalf(picture, rest, true);
        // The two flags together prove a real swing, past the middle to both sides, and not just a
        // lean that fades away.
        forth = forth || left->First().easingControl > 0.5f;
        back = back || left->First().easingControl < -0.5f;
        if (!left->Touched()) restsAt = frame;
    }
    EXPECT_FALSE(right->Touched());
    EXPECT_TRUE(shifted);
    EXPECT_TRUE(forth);
    EXPECT_TRUE(back);

    // The swing lasts `duration`, in time that runs at the pusher's speed while it stays.
    EXPECT_GE(restsAt, 250);
    EXPECT_LE(restsAt, 255);
    const Ref<MeshRenderer> renderer = left->Owner().GetComponent<MeshRenderer>();
    // Back at rest, the plant uses the very instance that the static member holds, not a copy.
    EXPECT_EQ(renderer->SharedMaterial(), left->simpleBendingMaterial);
    EXPECT_EQ(left->simpleBendingMaterial, ShockBendingCollisionGS::simpleBendingMaterialInstance);
    const Bitmap after = DrawFrame();
    EXPECT_TRUE(SameHalf(after, rest, true));
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FoliageTest, APusherThatGoesAwayInsideCountsAsHavingLeftAndKeepsItsSpeed) {
    // Both passes use the same left plant, so the first must leave it at rest for the second to
    // mean anything.
    for (const bool wholeAvatar : {true, false}) {
        SCOPED_TRACE(wholeAvatar ? "the avatar is removed" : "only its pusher is removed");
        const Ref<FoliageShockWave> pusher = MakePusher({-1.5f, 0, -0.3f});
        pusher->ShockSpeed = 2;
        Step(10);
        ASSERT_TRUE(left->Touched());
        // The first case destroys the avatar with the pusher's object below it; the second takes
        // only the component and leaves the objects standing.
        DestroyNow(wholeAvatar ? Ref<Object>(&pusher->Owner().GetTransform().Parent()->Owner()) : Ref<Object>(pusher));
        Step();
        EXPECT_TRUE(left->First().left);
        // The push must hold its own speed, because the pusher can no longer be asked for it.
        EXPECT_EQ(left->First().speed, 2);
        // Long enough for the swing to run out, which also clears the plant for the next pass.
        Advance(5.2);
        EXPECT_FALSE(left->Touched());
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST_F(FoliageTest, AThirdPusherDropsTheOldestPush) {
    std::vector<Ref<FoliageShockWave>> pushers;
    for (const float z : {-0.3f, 0.3f, 0.1f}) {
        // One pusher a frame makes the order of arrival certain. They differ in z only, all
        // standing at x = -1.4.
        pushers.push_back(MakePusher({-1.4f, 0, z}));
        Step();
    }
    const auto idOf = [&](int i) { return pushers[i]->PushCollider->InstanceId(); };
    EXPECT_TRUE(left->DoubleTouched());
    // A plant holds two pushes at most. The third arrival drops pusher 0, moves pusher 1 to the
    // first place and takes the second.
    EXPECT_EQ(left->First().id, idOf(1));
    EXPECT_EQ(left->Second().id, idOf(2));
    EXPECT_EQ(left->Second().direction, left->First().direction);

    // Bending starts from rest and ends on the target.
    EXPECT_EQ(left->Bounce(0), 0);
    EXPECT_EQ(left->Bounce(left->duration), 1);
}

TEST_F(FoliageTest, ALaterPlantWithoutAMaterialTakesTheSharedOneAndBends) {
    const Ref<FoliageShockWave> first = MakePusher({-1.5f, 0, -0.3f});
    Step(2);
    // The left plant bends first, so that the right one is a later plant when its turn comes.
    ASSERT_TRUE(left->Touched());
    const Ref<MeshRenderer> bare = right->Owner().GetComponent<MeshRenderer>();
    // Without a material of its own, the right plant has nothing to return to but the shared
    // instance.
    bare->SetSharedMaterial(nullptr);
    const Ref<FoliageShockWave> second = MakePusher({1.5f, 0, -0.3f});
    Step(2);
    EXPECT_TRUE(right->Touched());
    EXPECT_EQ(right->simpleBendingMaterial, ShockBendingCollisionGS::simpleBendingMaterialInstance);
    // It bends through the touch-bending material.
    ASSERT_TRUE(bare->SharedMaterial() && bare->SharedMaterial()->GetShader());
    EXPECT_EQ(bare->SharedMaterial()->GetShader()->Name(), ShockBendingCollisionGS::kTouchBendingShaderName);
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

TEST(PlantWithoutRendererTest, LogsOnceAndNeverBends) {
    LogCapture log;
    const Ref<SceneObject> plant = SceneObject::Create("Bush");
    plant->AddComponent<BoxCollider>()->SetTrigger(true);
    const Ref<ShockBendingCollisionGS> bending = plant->AddComponent<ShockBendingCollisionGS>();
    const Ref<SceneObject> avatar = SceneObject::Create("Avatar");
    const Ref<FoliageShockWave> pusher = FoliageShockWave::AddTo(*avatar);
    // Two rounds of entering and leaving: a message logged on each contact would show up more than
    // once in the list below.
    for (int pass = 0; pass < 2; ++pass) {
        avatar->GetTransform().SetPosition({0.2f, 0, 0});
        Step(2);
        avatar->GetTransform().SetPosition({5, 0, 0});
        Step(2);
    }
    EXPECT_THAT(log.Errors(), testing::ElementsAre("Bush 动态草组件获取Renderer引用失败!"));
    EXPECT_FALSE(bending->Touched());
}

TEST(AuthoringAidsTest, TheBrushKeepsItsDefaultsAndTheTestComponentReportsItsHooks) {
    LogCapture log;
    const Ref<SceneObject> object = SceneObject::Create("Brush");
    const Ref<GBSettings> brush = object->AddComponent<GBSettings>();
    EXPECT_EQ(brush->randomRotation, (Vector3{0, 360, 0}));
    EXPECT_EQ(brush->raycastMode, GBSettings::RaycastMode::coneCast);
    object->AddComponent<ShockWaveTest>();
    EXPECT_TRUE(log.Has("1111111"));
    // Has to be checked before the step, since that is when the second message is logged.
    EXPECT_FALSE(log.Has("22222"));
    Step();
    EXPECT_TRUE(log.Has("22222"));
}

}  // namespace
