/*
 * Runs effect components through stepped and drawn frames and checks what they leave behind:
 * pixels, texture offsets, line positions and the lifetime of objects. A component is set up
 * first, often on an inactive owner, and a step or a drawn frame then lets it update before
 * anything is read. Bolt and Quads build the scenes for the lightning and scrolling tests, with
 * Strip supplying textures whose texels can be told apart by colour. Engine time and the frame
 * count carry on from test to test, so expectations are worked out from their current values.
 */
#include <gmock/gmock.h>

#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/device/settings.h"
#include "engine/math/random.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/texture.h"
#include "foundation/dispatch/delay.h"
#include "presentation/effects/drop_manager.h"
#include "presentation/effects/lightning_emitter.h"
#include "presentation/effects/particle_go_back.h"
#include "presentation/effects/scroll_uv.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

using engine::Color;
using engine::Ref;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using test::IsColor;

/// A texture of one column whose rows, from the bottom, have these colours; repeated and sampled by the texel.
Ref<engine::Texture> Strip(const std::vector<Color>& rows, bool across = false) {
    // With `across` set, the colours run from left to right in a single row instead, which is how
    // Quads gets a red left half and a green right half.
    const int count = static_cast<int>(rows.size());
    engine::Bitmap pixels(across ? count : 1, across ? 1 : count);
    for (int i = 0; i < count; ++i) pixels.At(across ? i : 0, across ? 0 : i) = engine::ToColor32(rows[i]);
    // Point sampling keeps neighbouring colours from mixing, so one pixel identifies its texel;
    // Repeat lets an offset wrap round the edge.
    return engine::MakeAsset<engine::Texture2D>(
        pixels, engine::Sampling{engine::TextureFilter::Point, engine::TextureWrap::Repeat});
}

// A lightning emitter with its line and two possible ends at x = -3 and x = 3, which are 6 apart.
// The ends are not yet assigned to the emitter; a test does that, then activates the owner.
struct Bolt {
    explicit Bolt(Ref<engine::Material> material = test::MakeMaterial(Color::white)) {
        const Ref<SceneObject> object = SceneObject::Create("Bolt");
        // Switched off before the components are added, so the emitter does not run until the test
        // has set its fields.
        object->SetActive(false);
        line = object->AddComponent<engine::LineRenderer>();
        line->SetSharedMaterial(std::move(material));
        line->startWidth = line->endWidth = 1;
        emitter = object->AddComponent<LightningEmitter>();
        for (const float x : {-3.f, 3.f}) {
            const Ref<SceneObject> end = SceneObject::Create("End");
            end->GetTransform().SetPosition({x, 0, 0});
            ends.push_back(&end->GetTransform());
        }
    }

    Ref<engine::LineRenderer> line;
    Ref<LightningEmitter> emitter;
    std::vector<Ref<engine::Transform>> ends;
};

// Four rows make four animation frames, each a quarter of the texture high. The offset therefore
// climbs by 0.25 per drawn frame and returns to 0 on the fifth.
TEST(LightningEmitter, DrawsABoltBetweenItsEndsThroughTheFramesOfItsTexture) {
    test::OpenScreen();
    test::MakeCamera(4);
    const std::vector<Color> frames{Color::red, Color::green, Color::blue, Color::yellow};
    const Ref<engine::Material> material = test::MakeMaterial(Color::white);
    material->SetMainTexture(Strip(frames));
    Bolt bolt(material);
    bolt.emitter->Target1 = bolt.ends[0];
    bolt.emitter->Target2 = bolt.ends[1];
    bolt.emitter->animSpeed = 10;
    // Equal to the distance between the ends, so the texture repeats 6 / 6 = 1 time along the
    // bolt, the x scale expected below.
    bolt.emitter->elementLength = 6;
    bolt.line->Owner().SetActive(true);

    std::vector<Vector2> offsets;
    for (int frame = 0; frame < 5; ++frame) {
        const engine::Bitmap picture = test::DrawFrame(frame == 0 ? "effect_lightning" : "");
        offsets.push_back(material->GetTextureOffset(engine::ShaderId::MainTexture()));
        // One repetition over the whole bolt, so its middle shows the middle of the frame that was just set.
        EXPECT_THAT(picture.At(32, 32), IsColor(frames[frame % 4])) << frame;
        // The camera shows 8 pixels per unit, so this point lies 2 units above a line that is 1
        // wide and must stay background.
        EXPECT_THAT(picture.At(32, 48), IsColor(Color::black));
    }
    EXPECT_THAT(offsets, testing::ElementsAre(Vector2{0, 0}, Vector2{0, 0.25f}, Vector2{0, 0.5f}, Vector2{0, 0.75f},
                                              Vector2{0, 0}));
    EXPECT_EQ(material->GetTextureScale(engine::ShaderId::MainTexture()), (Vector2{1, 0.25f}));
    EXPECT_FLOAT_EQ(bolt.emitter->distance, 6);
    EXPECT_EQ(bolt.line->positions[1], (Vector3{3, 0, 0}));

    // The ends follow the targets; one alone holds both.
    bolt.ends[1]->SetPosition({3, 2, 0});
    bolt.emitter->Target1 = nullptr;
    test::Step();
    EXPECT_EQ(bolt.line->positions[0], (Vector3{3, 2, 0}));
    EXPECT_EQ(bolt.line->positions[1], (Vector3{3, 2, 0}));
    EXPECT_EQ(bolt.emitter->distance, 0);
    // With neither target set, the line falls back to the origin instead of keeping its last
    // position.
    bolt.emitter->Target2 = nullptr;
    test::Step();
    EXPECT_EQ(bolt.line->positions[0], Vector3::zero);
}

// `every` is the number of frames between changes, 10 / speed cut to a whole number: 3 gives 3, 1
// gives 10, and 25 is first limited to 10, giving 1. Speed 0 never changes the frame.
TEST(LightningEmitter, ChangesFramesAtItsSpeedAndWithinItsGrid) {
    struct Case {
        float speed;
        int every;
    };
    for (const Case& c : {Case{3, 3}, Case{1, 10}, Case{25, 1}, Case{0, 0}}) {
        Bolt bolt;
        bolt.emitter->TilingX = 2;
        bolt.emitter->tileNum = 100;
        bolt.emitter->animSpeed = c.speed;
        bolt.line->Owner().SetActive(true);
        // The first step lets the emitter apply its limits; the index is then reset so that the
        // count starts from a known frame.
        test::Step();
        bolt.emitter->achievementIndex = 0;
        const std::int64_t from = engine::Time::FrameCount();
        test::Step(30);
        int due = 0;
        // Changes fall on frame numbers divisible by the interval, not on frames counted from
        // activation. Frame `from` is left out because its update ran before the reset. At speed
        // 25 all 30 frames are due, and 30 % 8 leaves index 6.
        for (std::int64_t frame = from + 1; frame <= from + 30; ++frame) due += c.every > 0 && frame % c.every == 0;
        EXPECT_EQ(bolt.emitter->achievementIndex, due % 8) << c.speed;
        EXPECT_EQ(bolt.emitter->tileNum, c.every > 0 ? 8 : 100) << "at most the grid's 2 × 4 frames, once it animates";
        EXPECT_LE(bolt.emitter->animSpeed, 10);
    }

    // Grids below one frame count as one.
    Bolt odd;
    odd.emitter->TilingX = 0;
    odd.emitter->TilingY = -2;
    odd.emitter->animSpeed = 10;
    odd.line->Owner().SetActive(true);
    test::Step(3);
    EXPECT_EQ(odd.emitter->tileNum, 1);
    EXPECT_EQ(odd.emitter->cellWidth, 1);
}

// One source yields four copies as soon as the holder is activated, so the source must be assigned
// before that. The source itself is only a template and is switched off.
TEST(DropManager, ScattersItsCopiesRoundTheQuartersAndShowsEachAfterItsDelay) {
    // A fixed seed makes the scattered positions and delays repeatable.
    engine::Random::Seed(7);
    const Ref<SceneObject> coin = SceneObject::Create("Coin");
    const Ref<SceneObject> holder = SceneObject::Create("Drops");
    holder->SetActive(false);
    const Ref<DropManager> drops = holder->AddComponent<DropManager>();
    drops->preSources = {coin};
    holder->SetActive(true);
    EXPECT_FALSE(coin->ActiveSelf());
    ASSERT_EQ(drops->templist.size(), 4u);

    // The expected signs of x and z for each copy: the first sits exactly on the centre, the other
    // three each in a quarter of their own.
    const std::vector<std::pair<int, int>> quarters{{0, 0}, {-1, 1}, {-1, -1}, {1, -1}};
    for (std::size_t i = 0; i < 4; ++i) {
        const Vector3 at = drops->templist[i]->GetTransform().LocalPosition();
        EXPECT_EQ(at.y, 0);
        const auto sign = [](float v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); };
        EXPECT_EQ(sign(at.x), quarters[i].first) << i;
        EXPECT_EQ(sign(at.z), quarters[i].second) << i;
        // Squared distance against 5 squared, so no root is needed.
        EXPECT_LE(at.x * at.x + at.z * at.z, 25.f);
        const float delay = drops->templist[i]->GetComponent<Delay>()->delayTime;
        EXPECT_GE(delay, 0);
        EXPECT_LE(delay, 0.8f);
    }
    test::Step();
    EXPECT_FALSE(drops->templist[1]->ActiveSelf()) << "hidden until its delay has passed";
    // Longer than the greatest delay allowed above, 0.8 s, so no copy can still be waiting.
    test::Advance(0.85);
    for (const auto& copy : drops->templist) EXPECT_TRUE(copy->ActiveSelf());

    // Disabling empties the list, so the references are copied first; they turn false once the
    // following step has destroyed the objects.
    const std::vector<Ref<SceneObject>> first = drops->templist;
    holder->SetActive(false);
    EXPECT_TRUE(drops->templist.empty());
    test::Step();
    for (const auto& copy : first) EXPECT_FALSE(copy);
    holder->SetActive(true);
    EXPECT_EQ(drops->templist.size(), 4u);

    const test::LogCapture log;
    // Without sources the call still returns an object, and logs the problem.
    drops->preSources.clear();
    EXPECT_TRUE(drops->GetRandomSource());
    EXPECT_TRUE(log.Has("preSources is null"));
}

TEST(DropManager, MarksItsAreaInTheEditor) {
    engine::Settings::Set("editor", true);
    test::OpenScreen();
    test::MakeCamera();
    const Ref<SceneObject> holder = SceneObject::Create("Drops");
    holder->SetActive(false);
    const Ref<DropManager> drops = holder->AddComponent<DropManager>();
    drops->preSources = {SceneObject::Create("Coin")};
    drops->areaRadius = 0.5f;
    drops->birthHeight = 0.5f;
    holder->SetActive(true);

    test::Step();
    const engine::Bitmap marked = test::DrawFrame("drop_area");
    // The flat box seen edge-on: its top and bottom edges span the area at the birth height, and the sphere's
    // circles cross the middle.
    const auto row = [](float y) { return static_cast<int>(32 + y * 32); };
    EXPECT_THAT(marked.At(32, row(0.6f)), IsColor(Color::white));
    EXPECT_THAT(marked.At(20, row(0.6f)), IsColor(Color::white));
    EXPECT_THAT(marked.At(2, row(0.6f)), IsColor(Color::black));
    EXPECT_GT(test::CountPixels(marked, Color::white), 60);
}

// The pull depends on the life a particle has left: none at 2 s, 5 % of the way to the camera at
// 0.5 s and 10 % at 0.2 s. With the camera 10 units up, that means heights of 0, 0.5 and 1.
TEST(ParticleGoBack, PullsDyingParticlesTowardsTheCameraAndEndsTheEffect) {
    const Ref<SceneObject> camera = SceneObject::Create("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    camera->GetTransform().SetPosition({0, 10, 0});

    const Ref<SceneObject> reward = SceneObject::Create("Reward");
    reward->SetActive(false);
    const Ref<SceneObject> child = SceneObject::Create("Coins");
    child->GetTransform().SetParent(&reward->GetTransform());
    const Ref<engine::ParticleSystem> system = child->AddComponent<engine::ParticleSystem>();
    // No emission, so the system holds just the three particles set below.
    system->rate = 0;
    system->startLifetime = 3;
    system->maxParticles = 8;
    reward->SetActive(true);
    // The owner is already active, so the component wakes as it is added and its changes can be
    // checked without a step.
    const Ref<ParticleGoBack> back = reward->AddComponent<ParticleGoBack>();
    EXPECT_EQ(system->SimulationSpace(), engine::Space::World);
    ASSERT_TRUE(reward->GetComponent<DestroyAfterTime>());
    EXPECT_EQ(reward->GetComponent<DestroyAfterTime>()->lifetime, 3);

    const std::vector<engine::Particle> particles{
        {{0, 0, 0}, {}, 2, 3}, {{0, 0, 0}, {}, 0.5f, 3}, {{0, 0, 0}, {}, 0.2f, 3}};
    system->SetParticles(particles);
    const test::LogCapture log;  // no camera rows
    // A tiny step gives one update while hardly shortening the remaining lives, which would
    // otherwise alter the pull.
    test::Step(1, 0.001);
    const auto moved = system->Particles();
    ASSERT_EQ(moved.size(), 3u);
    EXPECT_NEAR(moved[0].position.y, 0, 1e-4);
    EXPECT_NEAR(moved[1].position.y, 0.5f, 1e-3) << "5 % of the way";
    EXPECT_NEAR(moved[2].position.y, 1, 1e-3) << "10 % of the way";

    // Past the 3 s lifetime, so the whole object is gone and its component with it.
    test::Advance(3.1);
    EXPECT_FALSE(back);
    EXPECT_FALSE(reward);
}

/// Two quads side by side that share a material whose texture is red on its left half and green on its right.
struct Quads {
    Quads() : material(test::MakeMaterial(Color::white)) {
        material->SetMainTexture(Strip({Color::red, Color::green}, true));
        left = test::MakeQuad(material, {-1.5f, 0, 0}, 2);
        right = test::MakeQuad(material, {1.5f, 0, 0}, 2);
    }

    /// Scrolls so that the next frame's offset is half the texture along x.
    template <class Scroller>
    Ref<Scroller> ScrollHalf(const Ref<engine::MeshRenderer>& quad) const {
        const Ref<Scroller> scroller = quad->Owner().template AddComponent<Scroller>();
        // The offset is speed times the current time, so dividing by the time of the next frame
        // makes it exactly 0.5 there. If that frame fell at 2 s, the speed would be 0.25. Just one
        // frame may pass between this call and the check, or the offset overshoots.
        scroller->scrollSpeed_X = 0.5f / (engine::Time::Now() + static_cast<float>(test::kFrameSeconds));
        scroller->scrollSpeed_Y = 0;
        return scroller;
    }

    Ref<engine::Material> material;
    Ref<engine::MeshRenderer> left, right;
};

TEST(Scroll_UV, ScrollsOnlyItsOwnQuadAndLeavesTheSharedMaterialAlone) {
    test::OpenScreen();
    test::MakeCamera(4);
    Quads quads;
    quads.ScrollHalf<Scroll_UV>(quads.left);
    const engine::Bitmap frame = test::DrawFrame("effect_scroll_uv");
    // At 8 pixels per unit the quads' centres lie 12 pixels either side of the middle. Going 4
    // further left samples each quad's left half, red at rest and green after half a texture of
    // scroll.
    EXPECT_THAT(frame.At(32 - 12 - 4, 32), IsColor(Color::green)) << "the left quad has moved";
    EXPECT_THAT(frame.At(32 + 12 - 4, 32), IsColor(Color::red)) << "the right one has not";
    EXPECT_EQ(quads.material->GetTextureOffset(engine::ShaderId::MainTexture()), Vector2::zero);
    EXPECT_FALSE(quads.left->Owner().GetComponent<Scroll_UV>()->modifyMaterial);

    // A shader without the main texture's vector: the renderer's own copy scrolls.
    const Ref<engine::Material> bare = engine::MakeAsset<engine::Material>();
    const Ref<engine::MeshRenderer> plain = test::MakeQuad(bare, {0, 3, 0});
    const auto scroller = quads.ScrollHalf<Scroll_UV>(plain);
    test::Step();
    EXPECT_TRUE(scroller->modifyMaterial);
    EXPECT_GT(plain->MaterialCopy()->GetTextureOffset(engine::ShaderId::MainTexture()).x, 0);
    EXPECT_EQ(bare->GetTextureOffset(engine::ShaderId::MainTexture()), Vector2::zero);
}

// Here the offset goes into the shared material, so the right quad turns green although only the
// left one has a scroller.
TEST(Scroll_UVShares, ScrollsEveryQuadThatSharesTheMaterial) {
    test::OpenScreen();
    test::MakeCamera(4);
    Quads quads;
    quads.ScrollHalf<Scroll_UVShares>(quads.left);
    const engine::Bitmap frame = test::DrawFrame("effect_scroll_shares");
    EXPECT_THAT(frame.At(32 - 12 - 4, 32), IsColor(Color::green));
    EXPECT_THAT(frame.At(32 + 12 - 4, 32), IsColor(Color::green));
}

TEST(FlowLightScroll_UV, ScrollsItsOwnCopyOfOneSlotAndIgnoresASlotThatIsMissing) {
    test::OpenScreen();
    test::MakeCamera(4);
    Quads quads;
    const auto flow = quads.ScrollHalf<FlowLightScroll_UV>(quads.left);
    flow->shaderTexName = "_MainTex";
    const engine::Bitmap frame = test::DrawFrame();
    EXPECT_THAT(frame.At(32 - 12 - 4, 32), IsColor(Color::green));
    EXPECT_THAT(frame.At(32 + 12 - 4, 32), IsColor(Color::red));
    EXPECT_EQ(quads.material->GetTextureOffset(engine::ShaderId::MainTexture()), Vector2::zero);

    const auto missing = quads.ScrollHalf<FlowLightScroll_UV>(quads.right);
    // The quad has no such slot, so the scroller must leave its picture as it was.
    missing->MatIndex = 3;
    test::Step();
    EXPECT_THAT(test::DrawFrame().At(32 + 12 - 4, 32), IsColor(Color::red));
}

TEST(Scroll_Additive_UVOffsetColor, ScrollsAndTintsTheSharedMaterialOfItsSlot) {
    Quads quads;
    const auto additive = quads.left->Owner().AddComponent<Scroll_Additive_UVOffsetColor>();
    additive->TintColorA = Color::red;
    test::Step();
    // Read straight after the step, so it is the same time the component used for its offset.
    const float t = engine::Time::Now();
    EXPECT_NEAR(quads.material->GetTextureOffset("_Mask").x, 0.5f * t, 1e-5);
    EXPECT_EQ(quads.material->GetColor("_TintColorA"), Color::red);
    EXPECT_EQ(quads.material->GetColor("_TintColorB"), Color::gray);

    // Time moves on in the next step, yet the offset must stay at the value for the old `t`.
    additive->MatIndex = -1;
    test::Step();
    EXPECT_NEAR(quads.material->GetTextureOffset("_Mask").x, 0.5f * t, 1e-5) << "no slot, no change";
}

}  // namespace
