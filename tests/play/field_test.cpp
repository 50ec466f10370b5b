// The field of Reedmere against the whole client: the main player's paths climb the ramp and go round the crates and
// the wall, the guards wear their skin items on their own bones, and the walkers carry bars and greet in bubbles.

#include <gmock/gmock.h>

#include <algorithm>
#include <optional>

#include "behaviour/command/command_mng.h"
#include "behaviour/command/command_move_to.h"
#include "behaviour/head/blood_slider_prefab.h"
#include "behaviour/head/head_text_ctrl.h"
#include "engine/canvas/rect_transform.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/game_center.h"
#include "game/stage/play_game_stage.h"
#include "play_client.h"
#include "presentation/camera/camera_mng.h"
#include "presentation/render/mob_renderer_ctrl.h"
#include "presentation/scene/mobile_water_controllor.h"
#include "presentation/scene/shock_bending_collision_gs.h"
#include "presentation/scene/volume_fog_controller.h"
#include "protocol/messages/pt_scene_move_c001.h"
#include "support/engine/pixels.h"
#include "world/main_player/main_player_anchor.h"
#include "world/monster/monster.h"
#include "world/player/other_player.h"

namespace {

using engine::Ref;
using engine::Vector3;
using sample::SampleWorld;
using test::PlayClient;

constexpr std::uint64_t kWallGuard = 501;
constexpr std::uint64_t kRampGuard = 502;
constexpr std::uint64_t kGrassWalker = 2201;

/// A screen rectangle in pixels, bottom-left origin as the frames have it.
struct Box {
    int x0, y0, x1, y1;

    int Area() const { return std::max(0, x1 - x0) * std::max(0, y1 - y0); }
};

/// The screen box of a canvas rectangle that the main camera sees.
Box OnScreen(const engine::RectTransform& rect) {
    const engine::Ref<engine::Camera>& camera = GameCenter::cameraMng->mainCamera;
    Box box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
    for (const Vector3& corner : rect.WorldCorners()) {
        const Vector3 point = camera->WorldToScreenPoint(corner);
        box.x0 = std::min(box.x0, static_cast<int>(point.x));
        box.y0 = std::min(box.y0, static_cast<int>(point.y));
        box.x1 = std::max(box.x1, static_cast<int>(point.x) + 1);
        box.y1 = std::max(box.y1, static_cast<int>(point.y) + 1);
    }
    return box;
}

/// The share of a box's pixels that two frames disagree on.
float Changed(const engine::Bitmap& a, const engine::Bitmap& b, const Box& box) {
    int changed = 0;
    int seen = 0;
    for (int y = std::max(box.y0, 0); y < std::min(box.y1, a.Height()); ++y) {
        for (int x = std::max(box.x0, 0); x < std::min(box.x1, a.Width()); ++x) {
            const auto p = a.At(x, y);
            const auto q = b.At(x, y);
            ++seen;
            if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
        }
    }
    return seen == 0 ? 0 : static_cast<float>(changed) / static_cast<float>(seen);
}

/// Where the pixels of a hue lie within `radius` pixels of a point, and how many there are.
struct Patch {
    int count = 0;
    float x = 0;
    float y = 0;
};

template <class Hue>
Patch Find(const engine::Bitmap& picture, Vector3 around, int radius, Hue hue) {
    Patch patch;
    for (int y = std::max(0, static_cast<int>(around.y) - radius);
         y < std::min(picture.Height(), static_cast<int>(around.y) + radius); ++y) {
        for (int x = std::max(0, static_cast<int>(around.x) - radius);
             x < std::min(picture.Width(), static_cast<int>(around.x) + radius); ++x) {
            if (!hue(picture.At(x, y))) continue;
            ++patch.count;
            patch.x += static_cast<float>(x);
            patch.y += static_cast<float>(y);
        }
    }
    if (patch.count > 0) {
        patch.x /= static_cast<float>(patch.count);
        patch.y /= static_cast<float>(patch.count);
    }
    return patch;
}

// The skin items' colours as the characters' shader shades them: ember for the helm, crystal for the armour.
bool Ember(engine::Color32 p) {
    return p.r > p.g + 40 && p.r > p.b + 50;
}
bool Crystal(engine::Color32 p) {
    return p.g > p.r + 30 && p.b > p.r + 30 && p.b > 90;
}

class PlayField : public testing::Test {
protected:
    /// The field's cast is there, the player signs in, walks into the city and is ordered into the field, which he
    /// has entered.
    void EnterField() {
        play.world->PopulateField();
        ASSERT_TRUE(play.TapLogin());
        ASSERT_TRUE(play.StepUntil([] { return PlayClient::RootState() == "runCity"; }));
        play.Step(30);
        const std::size_t reports = play.Received(0xb005).size();
        play.world->OrderScene(SampleWorld::kFieldScene);
        ASSERT_TRUE(play.StepUntil(
            [&] { return PlayClient::RootState() == "runDungeon" && play.Received(0xb005).size() > reports; }));
        play.Step(30);
        if (!play.world->Entered()) play.world->Reveal();
        stage = GameCenter::curGameStage.As<PlayGameStage>();
        ASSERT_TRUE(stage);
        ASSERT_TRUE(play.StepUntil(
            [] { return Shown(ObjectType::MOB, kWallGuard) && Shown(ObjectType::MOB, kRampGuard); }, 900));
        // Past the guards' birth, which replays whenever they stand still within its three seconds.
        play.Step(160);
    }

    static Ref<SmartActor> Figure(ObjectType type, std::uint64_t id) {
        return GameCenter::curGameStage ? GameCenter::curGameStage->GetObject(type, id).As<SmartActor>() : nullptr;
    }

    static bool Shown(ObjectType type, std::uint64_t id) {
        const Ref<SmartActor> actor = Figure(type, id);
        return actor && !actor->isDummy() && actor->Owner().ActiveInHierarchy();
    }

    engine::Bitmap Frame(std::string_view name = {}) {
        play.Step();
        engine::Bitmap picture = engine::Drawing::ReadScreen();
        if (!name.empty()) test::SavePicture(picture, name);
        return picture;
    }

    static Vector3 Screen(Vector3 world) { return GameCenter::cameraMng->mainCamera->WorldToScreenPoint(world); }

    /// Walks the main player to `destination` along the navigation mesh, calling `each` after every frame; the
    /// path, or none when he never arrives.
    std::optional<MovePath> Walk(Vector3 destination, const std::function<void(Vector3)>& each = {}) {
        const Ref<MainPlayerAnchor> player = GameCenter::curMainPlayer.As<MainPlayerAnchor>();
        if (!player) return std::nullopt;
        auto move = std::make_shared<Command_MoveTo>();
        move->destPos = destination;
        move->maxDistance = 0.1f;
        bool arrived = false;
        move->_callback = [&] { arrived = true; };
        player->Commands().PushCommand(move);
        // An unreachable point ends the command without a call back.
        for (int frame = 0; frame < 600 && !arrived && player->Commands().HasCommand(); ++frame) {
            play.Step();
            if (each) each(player->GetTransform().Position());
        }
        if (!arrived) return std::nullopt;
        return move->path;
    }

    /// The errors of the run, but for the shadow's package, which the fight's content brings.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors = play.log.Errors();
        std::erase_if(errors, [](const std::string& text) { return text.find("Shadow/shadow.object") != text.npos; });
        return errors;
    }

    PlayClient play;
    Ref<PlayGameStage> stage;
};

TEST_F(PlayField, TheMainPlayersPathsClimbTheRampAndGoRoundTheCratesAndTheWall) {
    EnterField();
    const Ref<MainPlayerAnchor> player = GameCenter::curMainPlayer.As<MainPlayerAnchor>();
    ASSERT_TRUE(player);
    ASSERT_TRUE(play.StepUntil([&] { return !player->isDummy(); }, 300));

    // Up the ramp onto the terrace: his height follows the ramp, which rises 1.5 from z 203 to 209 at x 202 to 206.
    float worstOnRamp = 0;
    const auto terrace = Walk({204.5f, 1.5f, 210.2f}, [&](Vector3 at) {
        if (at.x > 202.3f && at.x < 205.7f && at.z > 203.3f && at.z < 208.7f) {
            worstOnRamp = std::max(worstOnRamp, std::abs(at.y - 1.5f * (at.z - 203) / 6));
        }
    });
    ASSERT_TRUE(terrace) << "the terrace is reached by the ramp";
    EXPECT_NEAR(player->GetTransform().Position().y, 1.5f, 0.05f);
    EXPECT_LT(worstOnRamp, 0.1f);
    // The camera has followed him up: he stands in the middle of the picture.
    play.Step(60);
    Frame("field_terrace");
    const Vector3 seen = Screen(player->GetTransform().Position());
    EXPECT_NEAR(seen.x, 480, 40);
    EXPECT_NEAR(seen.y, 270, 60);
    EXPECT_GE((*terrace)->size(), 3u) << "a corner at the ramp's foot";

    // Down again and south past the crates, which stand on "Block" and in the navigation mesh.
    bool intoCrates = false;
    const auto crates = Walk({204.2f, 0, 194.8f}, [&](Vector3 at) {
        intoCrates = intoCrates || (at.x > 203.3f && at.x < 206.1f && at.z > 196.3f && at.z < 198.2f);
    });
    ASSERT_TRUE(crates) << "no crate cuts the way short";
    EXPECT_FALSE(intoCrates);
    EXPECT_NEAR(player->GetTransform().Position().y, 0, 0.05f);

    // Through the gap between the wall's end and the pond, and round the wall's east end to its south side.
    ASSERT_TRUE(Walk({196, 0, 198.2f}));
    const std::size_t reports = play.Received(0xc001).size();
    float furthestEast = 0;
    const auto round = Walk({194, 0, 194.5f}, [&](Vector3 at) { furthestEast = std::max(furthestEast, at.x); });
    ASSERT_TRUE(round);
    EXPECT_GE((*round)->size(), 4u);
    EXPECT_GT(furthestEast, 199) << "round the end of the wall, which reaches x 199";

    // The server is told the whole way: the first report after the order holds the path's corners.
    const auto sent = play.Received(0xc001);
    ASSERT_GT(sent.size(), reports);
    pt_scene_move_c001 move;
    move.fromBinary(sent[reports].payload);
    EXPECT_EQ(move.obj_sort, 1u);
    EXPECT_EQ(move.is_path_move, 1);
    ASSERT_EQ(move.point_list.size(), (*round)->size());
    EXPECT_TRUE(
        std::any_of(move.point_list.begin(), move.point_list.end(), [](const auto& point) { return point.x > 199; }));

    // The mesa's top is on the mesh, but no path leads up.
    EXPECT_FALSE(Walk({191.5f, 2, 207.5f}));
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayField, TheGuardsWearTheirSkinItemsOnTheirOwnBones) {
    EnterField();
    const Ref<SmartActor> guard = Figure(ObjectType::MOB, kRampGuard);
    const Ref<MobRendererCtrl> looks = guard->Owner().GetComponentInChildren<MobRendererCtrl>();
    ASSERT_TRUE(looks);
    const Ref<engine::SkinnedMeshRenderer> skin = looks->SkinnedMeshRenderer();
    ASSERT_TRUE(play.StepUntil([&] { return skin && skin->SharedMaterials().size() == 4; }, 300))
        << "the four items are merged into one mesh";
    std::vector<std::string> names;
    for (const auto& material : skin->SharedMaterials()) names.push_back(material->Name());
    EXPECT_THAT(names, testing::ElementsAre(testing::HasSubstr("helm_ember"), testing::HasSubstr("armor_crystal"),
                                            testing::HasSubstr("cape_double"), testing::HasSubstr("halo_glow")));
    const engine::Transform* head = nullptr;
    const engine::Transform* pelvis = nullptr;
    for (const auto& bone : skin->Bones()) {
        ASSERT_TRUE(bone);
        EXPECT_TRUE(bone->IsChildOf(guard->GetTransform())) << bone->Owner().Name() << " is the guard's own";
        if (bone->Owner().Name() == "Head") head = bone.Get();
        if (bone->Owner().Name() == "Pelvis") pelvis = bone.Get();
    }
    ASSERT_TRUE(head && pelvis);

    // Turned toward the camera, so that the armour shows in front of the cape.
    const Vector3 at = guard->GetTransform().Position();
    play.world->Move(kRampGuard, {{at.x, 0, at.z}, {at.x, 0, at.z - 1}}, 180);
    ASSERT_TRUE(
        play.StepUntil([&] { return !guard->IsMoving() && guard->GetTransform().Position().z < at.z - 0.9f; }, 300));
    play.Step(30);
    const auto look = [&](std::string_view name) {
        const engine::Bitmap frame = Frame(name);
        return std::pair{Find(frame, Screen(head->Position() + Vector3{0, 0.35f, 0}), 30, Ember),
                         Find(frame, Screen(pelvis->Position() + Vector3{0, 0.48f, 0}), 30, Crystal)};
    };
    const auto [helm, armour] = look("field_guard");
    EXPECT_GT(helm.count, 20) << "the helm on the head";
    EXPECT_GT(armour.count, 40) << "the armour on the chest";

    // Walking, "move1" swings the bones and the guard goes down the screen: the armour goes with the pelvis.
    play.world->Move(kRampGuard, {{at.x, 0, at.z - 1}, {at.x, 0, at.z - 4}}, 180);
    ASSERT_TRUE(play.StepUntil([&] { return guard->IsMoving(); }, 60));
    play.Step(10);
    const Vector3 chest = Screen(pelvis->Position() + Vector3{0, 0.48f, 0});
    const auto [walkingHelm, walkingArmour] = look("field_guard_walking");
    EXPECT_GT(walkingArmour.count, 40);
    EXPECT_NEAR(walkingArmour.x, chest.x, 12);
    EXPECT_NEAR(walkingArmour.y, chest.y, 12);
    EXPECT_LT(walkingArmour.y, armour.y - 5) << "nearer the camera, so lower on the screen";
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayField, WalkersCarryBarsGreetInBubblesClimbTheRampAndBendTheGrass) {
    EnterField();
    // The guard at the ramp's foot stands in the middle of the view.
    const Ref<SmartActor> guard = Figure(ObjectType::MOB, kRampGuard);
    ASSERT_TRUE(guard && guard->headTextCtrl);
    HeadTextCtrl& head = *guard->headTextCtrl;
    play.Step(60);

    // A guard's health bar stands over his head; hidden, its pixels are the field's again.
    const Ref<BloodSliderPrefab> bar = head.bloodSliderObjDic.Get(FlagType::BloodSlider);
    ASSERT_TRUE(bar && bar->Owner().ActiveInHierarchy());
    const Box barBox = OnScreen(*bar->Owner().GetComponent<engine::RectTransform>());
    EXPECT_GT(barBox.Area(), 100) << "readable from the camera";
    const Vector3 feet = Screen(guard->GetTransform().Position());
    EXPECT_GT(barBox.y0, static_cast<int>(feet.y) + 60) << "above the head, not at the feet";
    const engine::Bitmap withBar = Frame("field_bars");
    head.HideBlood(true);
    const engine::Bitmap withoutBar = Frame();
    EXPECT_GT(Changed(withBar, withoutBar, barBox), 0.4f);
    head.HideBlood(false);

    // The server makes the guard and a walker greet: their words show in bubbles over their heads.
    play.world->Hail(kRampGuard);
    play.world->Hail(kGrassWalker);
    ASSERT_TRUE(play.StepUntil([&] { return head.bubbleObjDic.Get(FlagType::Bubble) != nullptr; }, 120));
    const Ref<BubblePrefab> bubble = head.bubbleObjDic.Get(FlagType::Bubble);
    ASSERT_TRUE(play.StepUntil([&] { return bubble->Owner().ActiveInHierarchy(); }, 60));
    EXPECT_EQ(bubble->label->GetText(), "Mind the wall, stranger.");
    const Ref<SmartActor> walker = Figure(ObjectType::Player, kGrassWalker);
    ASSERT_TRUE(walker && walker->headTextCtrl);
    ASSERT_TRUE(
        play.StepUntil([&] { return walker->headTextCtrl->bubbleObjDic.Get(FlagType::Bubble) != nullptr; }, 60));
    const Ref<BubblePrefab> said = walker->headTextCtrl->bubbleObjDic.Get(FlagType::Bubble);
    EXPECT_EQ(said->label->GetText(), "Lovely day by the pond!");
    const Box bubbleBox = OnScreen(*bubble->Owner().GetComponent<engine::RectTransform>());
    EXPECT_GT(bubbleBox.Area(), 400);
    EXPECT_GT(bubbleBox.y0, barBox.y0) << "the bubble floats above the bar";
    const engine::Bitmap withBubble = Frame("field_bubbles");
    // A walker's greeting lasts two seconds; the guard's stays until he says something else.
    play.Step(150);
    EXPECT_FALSE(said->Owner().ActiveInHierarchy());
    guard->headTextCtrl->SetBubble(FlagType::Bubble, "", 0);
    EXPECT_GT(Changed(withBubble, Frame(), bubbleBox), 0.4f);

    // The walker's round leads through the grass, which bends as he passes and comes back to rest.
    std::vector<Ref<ShockBendingCollisionGS>> tufts;
    for (const auto& tuft : engine::SceneObject::Find("field")->GetComponentsInChildren<ShockBendingCollisionGS>()) {
        tufts.push_back(tuft);
    }
    ASSERT_GT(tufts.size(), 10u);
    const auto bent = [&] {
        return std::count_if(tufts.begin(), tufts.end(), [](const auto& tuft) { return tuft && tuft->Touched(); });
    };
    // Meanwhile the other guard climbs the ramp onto the terrace, his feet on the ramp all the way.
    long mostBent = 0;
    float highest = 0;
    float worstOnRamp = 0;
    for (int round = 1; round <= 4 && (mostBent == 0 || round <= 2); ++round) {
        play.world->Wander(round);
        for (int frame = 0; frame < 100; ++frame) {
            play.Step();
            const long now = static_cast<long>(bent());
            if (now > 0 && mostBent == 0) Frame("field_grass_bent");
            mostBent = std::max(mostBent, now);
            const Vector3 climber = guard->GetTransform().Position();
            highest = std::max(highest, climber.y);
            if (climber.x > 202.3f && climber.x < 205.7f && climber.z > 203.3f && climber.z < 208.7f) {
                worstOnRamp = std::max(worstOnRamp, std::abs(climber.y - 1.5f * (climber.z - 203) / 6));
            }
        }
    }
    EXPECT_NEAR(highest, 1.5f, 0.05f);
    EXPECT_LT(worstOnRamp, 0.1f);
    EXPECT_GT(mostBent, 0);
    EXPECT_TRUE(play.StepUntil([&] { return bent() == 0; }, 600)) << "the tufts swing back and rest";
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

TEST_F(PlayField, ThePondMirrorsWhatStandsAboveItAndTheMistVeilsTheLawn) {
    EnterField();
    const Ref<MobileWaterControllor> pond =
        engine::SceneObject::Find("field")->GetComponentInChildren<MobileWaterControllor>();
    ASSERT_TRUE(pond);
    play.Step(5);
    EXPECT_EQ(pond->GetWaterMode(), MobileWaterControllor::WaterMode::Refractive);
    EXPECT_TRUE(engine::Shader::IsGlobalKeywordOn("WATER_REFRACTIVE"));
    ASSERT_TRUE(pond->m_ReflectionTexture && pond->m_RefractionTexture);
    // The mirror image holds the sky's colour and the mesa beyond; the view below holds the lawn under the water.
    const engine::Bitmap reflection = pond->m_ReflectionTexture->ReadPixels();
    const engine::Bitmap refraction = pond->m_RefractionTexture->ReadPixels();
    test::SavePicture(reflection, "field_pond_reflection");
    EXPECT_GT(test::CountPixels(reflection, *engine::ParseHexColor("#a9d6e5"), 12), 100);
    EXPECT_GT(test::CountPixels(refraction, *engine::ParseHexColor("#8fbf6a"), 40), 100);
    Frame("field_pond");

    // Seen through the mist, what lies at its middle turns toward the mist's cream.
    const Ref<VolumeFogController> mist =
        engine::SceneObject::Find("field")->GetComponentInChildren<VolumeFogController>();
    ASSERT_TRUE(mist);
    EXPECT_TRUE(GameCenter::cameraMng->mainCamera->drawsDepthTexture);
    const Vector3 inside = mist->GetTransform().Position();
    ASSERT_NEAR(inside.x, 209.5f, 0.01);
    const Vector3 middle = Screen(inside);
    const auto veiled = Frame("field_mist").At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    mist->Owner().GetComponent<engine::Renderer>()->SetEnabled(false);
    const auto clear = Frame().At(static_cast<int>(middle.x), static_cast<int>(middle.y));
    EXPECT_GT(veiled.b, clear.b + 15) << "cream has more blue than the lawn and the rock";
    EXPECT_GT(veiled.r + veiled.g + veiled.b, clear.r + clear.g + clear.b + 45) << "and is lighter";
    EXPECT_THAT(Errors(), testing::IsEmpty());
}

}  // namespace
