/*
 * Steps particle systems, lines and trails through fixed amounts of time and checks particle
 * counts or drawn pixels. The drawing tests open the screen and make a camera of size 4 first,
 * which gives 8 pixels to a unit with the origin at pixel 32.
 */
#include "engine/render/effects/line_renderer.h"
#include "engine/render/effects/particle_renderer.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/effects/trail_renderer.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace engine {
namespace {

using test::IsColor;

// Each step is an eighth of a second, a fraction that floats hold exactly, so the sums reach
// delays and lifetimes without rounding.
size_t CountAfter(ParticleSystem& system, int eighths) {
    test::Step(eighths, 0.125);
    return system.Particles().size();
}

TEST(ParticleSystem, EmitsAfterItsDelayForItsDurationAndRestartsOnActivation) {
    ParticleSystem& system = *SceneObject::Create()->AddComponent<ParticleSystem>();
    system.loop = false;
    system.startDelay = 0.5f;
    system.playbackSpeed = 2;
    system.rate = 8;
    system.bursts = {{0, 100}};
    system.startLifetime = 4;
    for (int run = 0; run < 2; ++run) {
        // The delay is not sped up: 0.5 seconds take all four steps. After that each step is 0.25
        // seconds of playback and emits 2 particles.
        EXPECT_EQ(CountAfter(system, 4), 0u);
        EXPECT_EQ(CountAfter(system, 1), 102u);
        // Emission stops after four steps, one second of playback, with 100 + 4 * 2 = 108.
        // Particles live 16 steps, so eight steps later the burst and the first 2 are gone and 6
        // remain.
        EXPECT_EQ(CountAfter(system, 8), 108u);
        EXPECT_EQ(CountAfter(system, 8), 6u);
        system.Owner().SetActive(false);
        system.Owner().SetActive(true);
    }

    system.loop = true;
    system.maxParticles = 250;
    // Four steps of delay and two full cycles give 2 * 108 = 216. The next step would add another
    // 102, but the limit stops it at 250.
    EXPECT_EQ(CountAfter(system, 4 + 8), 216u);
    EXPECT_EQ(CountAfter(system, 1), 250u);
    system.Clear();
    // Clearing removes the particles but does not restart the cycle, so no burst comes with the
    // next 2.
    EXPECT_EQ(CountAfter(system, 1), 2u);
}

TEST(ParticleSystem, IsDrawnInItsSpaceAndCanBeSteered) {
    test::OpenScreen();
    test::MakeCamera(4);
    const Ref<SceneObject> object = SceneObject::Create();
    object->AddComponent<ParticleRenderer>()->SetSharedMaterial(Material::SharedSprite());
    ParticleSystem& system = *object->AddComponent<ParticleSystem>();
    system.rate = 0;
    system.loop = false;
    system.bursts = {{0, 1}};
    system.spread = 0;
    system.startSpeed = 2;
    system.startLifetime = 100;
    system.startColor = Color::red;
    test::Advance(1);
    // The particle has risen 2 units in one second. Simulated in local space it moves along with
    // the object, to (2, 2), which is pixel (48, 48).
    object->GetTransform().SetPosition({2, 0, 0});
    Bitmap frame = test::DrawFrame("particle");
    EXPECT_THAT(frame.At(48, 48), IsColor(Color::red));
    EXPECT_EQ(test::CountPixels(frame, Color::red), 8 * 8);

    // Switching to world space must leave the particle where it is seen, and from then on the
    // object moves without it.
    system.SetSimulationSpace(Space::World);
    object->GetTransform().SetPosition({100, 0, 0});
    EXPECT_THAT(test::DrawFrame().At(48, 48), IsColor(Color::red));

    system.Particles()[0].position = {-2, -2, 0};
    // Half of its 100 seconds are left, so colour and size are halfway: purple, and 2 units wide.
    // Pixel 16 + 6 is inside that half width of 8 but outside the first one of 4.
    system.Particles()[0].remainingLifetime = 50;
    system.endColor = Color::blue;
    system.endSize = 3;
    frame = test::DrawFrame();
    EXPECT_THAT(frame.At(16 + 6, 16), IsColor({0.5f, 0, 0.5f}));
}

TEST(LineRenderer, FacesTheCameraAndChangesAlongItsLength) {
    test::OpenScreen();
    const Ref<Camera> camera = test::MakeCamera(4);
    const Ref<LineRenderer> line = SceneObject::Create()->AddComponent<LineRenderer>();
    line->SetSharedMaterial(test::MakeMaterial(Color::green));
    // The repeated point makes a segment without length or direction, which must leave no gap or
    // bulge in the 6 by 1 unit strip.
    line->positions = {{-3, 0, 0}, {0, 0, 0}, {0, 0, 0}, {3, 0, 0}};
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::green), 48 * 8);

    // Seen from above, a strip lying in the xy plane would be edge-on, so the line has to turn
    // towards the camera.
    camera->GetTransform().SetPosition({0, 10, 0});
    camera->GetTransform().SetEulerAngles({90, 0, 0});
    line->SetSharedMaterial(Material::SharedSprite());
    line->startColor = Color::red;
    line->endColor = Color::blue;
    line->endWidth = 3;
    const Bitmap frame = test::DrawFrame("line");
    EXPECT_THAT(frame.At(8, 32), IsColor(Color::red, 6));
    // Column 8 is the start, where the half width is 4 pixels, so 8 pixels off the axis is empty.
    // Near the end it is almost 12, and the same offset is covered.
    EXPECT_THAT(frame.At(8, 40), IsColor(Color::black));
    EXPECT_THAT(frame.At(55, 40), IsColor(Color::blue, 6));
}

TEST(TrailRenderer, FollowsItsObjectUntilItExpiresOrIsCleared) {
    test::OpenScreen();
    test::MakeCamera(4);
    const Ref<TrailRenderer> trail = SceneObject::Create()->AddComponent<TrailRenderer>();
    trail->SetSharedMaterial(test::MakeMaterial(Color::green));
    trail->endWidth = 0;
    const auto sweep = [&] {
        for (int degrees = 0; degrees <= 180; degrees += 10) {
            trail->GetTransform().SetPosition(Quaternion::Euler(0, 0, degrees) * Vector3{3, 0, 0});
            test::Step();
        }
    };
    sweep();
    const Bitmap frame = test::DrawFrame("trail");
    EXPECT_THAT(frame.At(32, 56), IsColor(Color::green));
    // The arc starts and ends at y 0, so a trail that lost its points in between would cross the
    // centre.
    EXPECT_THAT(frame.At(32, 32), IsColor(Color::black));

    test::Advance(1);
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::green), 0);
    sweep();
    trail->Clear();
    // After clearing, the jump from x -3 back to 3 must not be bridged by a strip.
    trail->GetTransform().SetPosition({3, 0, 0});
    EXPECT_EQ(test::CountPixels(test::DrawFrame(), Color::green), 0);
}

}  // namespace
}  // namespace engine
