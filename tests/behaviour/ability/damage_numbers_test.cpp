/*
 * Checks the floating damage numbers from the choice of text down to the drawn pixels.
 * DamageMeshText turns a string into a mesh with one quad per character, scaled, aligned and
 * coloured. DamageMgr picks the text and colour set with Choose, and ShowAt places it on a
 * DamageMeshText from its cache, which rises, grows and goes back to the cache when its time is
 * over. The last test loads small configuration tables to check Attackable, which compares an
 * actor's camp with the main player's.
 */
#include <gmock/gmock.h>

#include "assets/asset_mng.h"
#include "behaviour/ability/damage_mesh_text.h"
#include "behaviour/ability/damage_mgr.h"
#include "config/config_mng.h"
#include "engine/canvas/text/picture_font.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/device/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "game/game_center.h"
#include "game/stage/game_stage.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "world/data/actor_data.h"
#include "world/data/actor_info.h"
#include "world/smart_actor.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Vector3;

/// A font of own size 10 whose glyphs are 10 wide on the baseline, each with its own texture column.
engine::Ref<engine::PictureFont> MakeFont(const std::string& characters = "0123456789+abc") {
    const engine::Ref<engine::PictureFont> font = engine::MakeAsset<engine::PictureFont>();
    font->fontSize = 10;
    float column = 0;
    for (const char c : characters) {
        // In font units a glyph reaches from 0 to 8 across and from -2 to 12 in height, and the
        // pen moves on by 10. The mesh tests scale these numbers.
        font->characters.push_back({std::string(1, c), 0, 8, -2, 12, 10, {column, 0, 0.05f, 1}});
        column += 0.05f;
    }
    return font;
}

engine::Ref<DamageMeshText> MakeText(const engine::Ref<engine::PictureFont>& font) {
    const engine::Ref<DamageMeshText> text = engine::SceneObject::Create("Damage")->AddComponent<DamageMeshText>();
    text->m_Font = font;
    return text;
}

const engine::MeshData& MeshOf(const DamageMeshText& text) {
    return text.mesh->Data();
}

// Two clearly different colours, so that a gradient put on upside down cannot pass.
const Color kTop{0, 1, 0, 1};
const Color kBottom{0, 0, 1, 1};

TEST(DamageMeshText, GlyphQuadsAreScaledCentredAndCarryTheGradientExceptOnPictureLetters) {
    const auto text = MakeText(MakeFont());
    // Size 20 with a font of own size 10 gives the scale k = 2 used below.
    text->DoAnim("a12", {}, kTop, kBottom, 20);

    const engine::MeshData& mesh = MeshOf(*text);
    // Three characters with four corners each; the corners of character n start at index 4n.
    ASSERT_EQ(mesh.positions.size(), 12u);
    // k = 2: each advance is 20, the pen ends at 60 and everything moves left by 30.
    EXPECT_EQ(mesh.positions[0], (Vector3{-30, 24, 0}));
    // The first glyph is 8 * 2 = 16 wide, from -30 to -14, and reaches from -2 * 2 = -4 up to 12 *
    // 2 = 24.
    EXPECT_EQ(mesh.positions[1], (Vector3{-14, 24, 0}));
    EXPECT_EQ(mesh.positions[2], (Vector3{-14, -4, 0}));
    EXPECT_EQ(mesh.positions[3], (Vector3{-30, -4, 0}));
    // Each later glyph starts one scaled advance of 20 further right.
    EXPECT_EQ(mesh.positions[4].x, -10);
    EXPECT_EQ(mesh.positions[8].x, 10);
    // The bottom colour goes on the upper corners.
    const Color32 white{255, 255, 255, 255};
    // The letters stand for ready-made pictures and stay white, so that the tint leaves the
    // colours of their texture alone. Only the other characters take the gradient.
    EXPECT_THAT(std::vector<Color32>(mesh.colors.begin(), mesh.colors.begin() + 4), testing::Each(white));
    EXPECT_EQ(mesh.colors[4], engine::ToColor32(kBottom));
    EXPECT_EQ(mesh.colors[5], engine::ToColor32(kBottom));
    EXPECT_EQ(mesh.colors[6], engine::ToColor32(kTop));
    EXPECT_EQ(mesh.colors[7], engine::ToColor32(kTop));
    // The two triangles of a quad, 0 1 2 and 0 3 2, wind in opposite directions. A shader that
    // culls either side would lose half of every glyph.
    EXPECT_THAT(mesh.subMeshes[0], testing::ElementsAre(0, 1, 2, 0, 3, 2, 4, 5, 6, 4, 7, 6, 8, 9, 10, 8, 11, 10));
    // Texture points run top-left, top-right, bottom-right, bottom-left of the glyph's rectangle.
    // "a" is the twelfth character of the font.
    EXPECT_NEAR(mesh.uvs[0][0].x, 0.55f, 1e-4);
    EXPECT_EQ(mesh.uvs[0][0].y, 1);
    EXPECT_NEAR(mesh.uvs[0][2].x, 0.6f, 1e-4);
    EXPECT_EQ(mesh.uvs[0][2].y, 0);
    EXPECT_EQ(text->mesh->Name(), "DamageMesh");
    EXPECT_EQ(text->meshRenderer->SortingLayer(), "Scene");
    EXPECT_FALSE(text->meshRenderer->CastsShadows());
}

TEST(DamageMeshText, AlignmentMissingCharactersAndEmptyTexts) {
    const auto text = MakeText(MakeFont("12"));
    text->m_AlignType = DamageMeshText::AlignType::Right;
    text->DoAnim("1x2", {}, kTop, kBottom, 10);
    const engine::MeshData& mesh = MeshOf(*text);
    // The missing "x" takes no room: the pen ends at 20, and the right edge of the text meets the anchor.
    EXPECT_EQ(mesh.positions[0].x, -20);
    // The missing character still gets its four corners, collapsed into one point. This keeps the
    // fixed step of four, so the "2" is still found at index 8.
    EXPECT_EQ(mesh.positions[4], mesh.positions[7]);
    EXPECT_EQ(mesh.positions[4].x, -10);
    EXPECT_EQ(mesh.positions[8].x, -10);

    text->m_AlignType = DamageMeshText::AlignType::Left;
    // Setting the text rebuilds the mesh at once, and the new alignment is applied with it.
    text->text("12");
    EXPECT_EQ(MeshOf(*text).positions[0].x, 0);

    text->text("");
    EXPECT_TRUE(MeshOf(*text).positions.empty());
}

TEST(DamageMeshText, ARecycledTextTakesItsNewColoursAndHidingEmptiesTheMesh) {
    const auto text = MakeText(MakeFont());
    text->DoAnim("7", {}, kTop, kBottom, 10);
    // Hiding both empties the mesh and switches the renderer off; the next DoAnim has to undo
    // both.
    text->SetVisible(false);
    EXPECT_TRUE(MeshOf(*text).positions.empty());
    EXPECT_FALSE(text->meshRenderer->Enabled());

    // The string is the same as before on purpose: skipping the rebuild because the text has not
    // changed would leave the old colours on a reused number.
    text->DoAnim("7", {}, Color{1, 0, 0, 1}, Color{1, 1, 0, 1}, 10);
    EXPECT_TRUE(text->meshRenderer->Enabled());
    // Corner 3 is a lower one and takes the top colour, corner 0 an upper one and takes the bottom
    // colour.
    EXPECT_EQ(MeshOf(*text).colors[3], (Color32{255, 0, 0, 255}));
    EXPECT_EQ(MeshOf(*text).colors[0], (Color32{255, 255, 0, 255}));
}

// The sample's shader of the damage numbers: the picture tinted by the vertex colours, both windings drawn.
const std::string kDamageShader =
    engine::CanvasShaderText("shader Unlit/DamageText", "void main() { o_Color = texture(_MainTex, uv) * tint; }\n");

TEST(DamageMeshText, ADrawnNumberShowsItsPictureLetterWhiteAndItsDigitsInTheGradient) {
    test::OpenScreen(160, 80);
    const engine::Ref<engine::Shader> shader = engine::Shader::FromText(kDamageShader);
    const auto camera = test::MakeCamera(40);
    ASSERT_TRUE(camera);
    const auto font = MakeFont();
    font->texture = engine::MakeAsset<engine::Texture2D>(engine::Bitmap(4, 4, Color32{255, 255, 255, 255}));
    // The material is static and outlives a single text. It is cleared before this text is made
    // and again at the end, so none is carried over from an earlier test or into a later one.
    DamageMeshText::s_Mat = nullptr;
    const auto text = MakeText(font);
    text->DoAnim("a7", {}, kTop, kBottom, 20);

    const engine::Bitmap frame = test::DrawFrame("damage_number");
    // 160 x 80 pixels over 160 x 80 units: the pen starts 20 left of the middle, each glyph is 16 wide and 28 high.
    EXPECT_THAT(frame.At(80 - 20 + 8, 40 + 10), test::IsColor(Color::white));
    // The "7" starts at x = 80. A point 20 above the baseline lies 4 of 28 units below the upper
    // edge, so about 36 of 255 colour steps have already gone over to the other colour; the
    // tolerance of 40 covers that.
    EXPECT_THAT(frame.At(80 + 8, 40 + 20), test::IsColor(kBottom, 40));
    EXPECT_THAT(frame.At(80 + 8, 40 - 2), test::IsColor(kTop, 40));
    // The "7" ends at x = 96, so x = 110 shows the bare background.
    EXPECT_THAT(frame.At(80 + 30, 40), test::IsColor(Color::black));
    DamageMeshText::s_Mat = nullptr;
}

class DamageMgrTest : public testing::Test {
protected:
    DamageMgrTest() {
        manager = rig.Add<DamageMgr>({0, 0, 800, 600}, {}, "Damage");
        manager->showTime = 1;
        // Straight curves over a show time of 1 s keep the expected values simple: at half time a
        // number has risen by half of posOffset and has grown from 1 to 1.5.
        manager->posCurve = engine::Curve::Linear(0, 0, 1, 1);
        manager->scaleCurve = engine::Curve::Linear(0, 1, 1, 2);
        manager->posOffset = {0, 100, 0};
        manager->special = {{1, 1, 1, 1}, {1, 1, 1, 1}, 50};
        manager->hurt = {{1, 0, 0, 1}, {1, 0, 0, 1}, 60};
        manager->hurtCritical = {{1, 1, 0, 1}, {1, 0, 0, 1}, 80};
        manager->treatment = {{0, 1, 0, 1}, {0, 1, 0, 1}, 60};
        manager->mySelfHurt = {{0, 0, 1, 1}, {0, 0, 1, 1}, 60};
        manager->artifact = {{1, 0, 1, 1}, {1, 0, 1, 1}, 70};
        DamageMgr::Instance = manager;
        DamageMgr::uiCamera = [this] { return rig.camera; };

        // The template stays dormant and is never shown itself; the manager copies it whenever its
        // cache needs another text.
        const engine::Ref<engine::SceneObject> templ = engine::SceneObject::CreateDormant("damageText");
        templ->AddComponent<DamageMeshText>()->m_Font = MakeFont();
        manager->damageText = templ;

        const engine::Ref<engine::SceneObject> eye = engine::SceneObject::Create("Main Camera");
        // The camera looks along +z from z = -10, so the origin is in front of it and z = -20 is
        // behind it.
        eye->GetTransform().SetPosition({0, 0, -10});
        mainCamera = eye->AddComponent<engine::Camera>();
    }

    std::string Shown(const DamageMeshText& text) const { return text.text(); }

    test::CanvasRig rig;
    engine::Ref<DamageMgr> manager;
    engine::Ref<engine::Camera> mainCamera;
};

TEST_F(DamageMgrTest, TheTextAndColourSetFollowTheResultTheRelationAndTheCaster) {
    using A = AttackResultType;
    using D = DefResultType;
    // One situation and the expected choice. An empty text means that no number appears, and its
    // colour set is then not checked.
    struct Case {
        A attack;
        D defence;
        int damage;
        bool attackable;
        bool byPlayer;
        std::string text;
        const DamageMgr::ColorData* colors;
    };
    const DamageMgr& m = *manager;
    // The rows pin down which rule wins. Dodge and immunity show a letter alone, and high defence
    // puts its letter before the damage even when that is 0. Other results show nothing for 0, and
    // ADDMP shows nothing even for 50. Hits by the player take the artifact set whatever the
    // relation, but healing stays in the treatment set. A target that is not attackable takes
    // mySelfHurt. Healing reads "+40" with a critical hit and "+ 120", with a space, with a normal
    // one.
    const Case cases[] = {
        {A::ATT_SORT_DODGE, D::DEF_SORT_NO, 0, true, false, "c", &m.special},
        {A::ATT_SORT_DODGE, D::DEF_SORT_NO, 0, true, true, "c", &m.artifact},
        {A::ATT_SORT_IMMUNO, D::DEF_SORT_NO, 5, true, false, "b", &m.special},
        {A::ATT_SORT_HIGHDEF, D::DEF_SORT_NO, 0, true, false, "a0", &m.hurt},
        {A::ATT_SORT_HIGHDEF, D::DEF_SORT_NO, 3, false, false, "a3", &m.mySelfHurt},
        {A::ATT_SORT_CRIT, D::DEF_SORT_TREAT, 0, true, false, "", nullptr},
        {A::ATT_SORT_CRIT, D::DEF_SORT_TREAT, 40, true, true, "+40", &m.treatment},
        {A::ATT_SORT_CRIT, D::DEF_SORT_KICK, 900, true, false, "900", &m.hurtCritical},
        {A::ATT_SORT_NARMAL, D::DEF_SORT_ADDMP, 50, true, false, "", nullptr},
        {A::ATT_SORT_NARMAL, D::DEF_SORT_TREAT, 120, false, false, "+ 120", &m.treatment},
        {A::ATT_SORT_NARMAL, D::DEF_SORT_NO, 300, true, false, "300", &m.hurt},
        {A::ATT_SORT_NARMAL, D::DEF_SORT_NO, 300, false, true, "300", &m.artifact},
        {A::ATT_SORT_NARMAL, D::DEF_SORT_NO, 0, true, false, "", nullptr},
    };
    for (const Case& c : cases) {
        const DamageMgr::Choice choice = manager->Choose(c.attack, c.defence, c.damage, c.attackable, c.byPlayer);
        EXPECT_EQ(choice.text, c.text) << static_cast<int>(c.attack) << " " << c.damage;
        if (!c.text.empty()) {
            // Compares addresses: the choice points at the manager's own colour set and holds no
            // copy, so it must not outlive the manager.
            EXPECT_EQ(choice.colors, c.colors) << c.text;
        }
    }
}

TEST_F(DamageMgrTest, NumbersRiseScaleAndGoBackToTheCacheWhichGrowsOnlyWhenAllAreInUse) {
    const DamageMgr::Choice choice{"300", &manager->hurt};
    // Fills the cache with 20 texts. The 21 numbers that follow use all of them and force exactly
    // one new copy.
    for (int i = 0; i < 20; ++i) manager->Add();
    for (int i = 0; i < 21; ++i) manager->ShowAt(choice, {0, 0, 0}, *mainCamera);
    EXPECT_EQ(manager->used.size(), 21u);
    EXPECT_TRUE(manager->freed.empty());
    EXPECT_EQ(manager->GetTransform().ChildCount(), 21);

    // Holds its own reference, since the number leaves the used list before the last checks on it.
    const engine::Ref<DamageMeshText> first = manager->used.front();
    EXPECT_EQ(Shown(*first), "300");
    EXPECT_EQ(first->m_FontSize, 60);
    const float startY = first->m_startPos.y;
    test::Advance(0.5);
    // Half of the show time gives half of the offset of 100. One frame of 0.02 s moves the number
    // by 2 units, which the tolerance of 3 allows for.
    EXPECT_NEAR(first->GetTransform().LocalPosition().y, startY + 50, 3);
    EXPECT_NEAR(first->GetTransform().LocalScale().x, 1.5f, 0.05f);

    // Now 1.1 s have passed, more than the show time of 1 s, so all the numbers must be back in
    // the cache and hidden.
    test::Advance(0.6);
    EXPECT_TRUE(manager->used.empty());
    EXPECT_EQ(manager->freed.size(), 21u);
    EXPECT_FALSE(first->Visible());

    for (int i = 0; i < 21; ++i) manager->ShowAt(choice, {0, 0, 0}, *mainCamera);
    // The second round of 21 finds every text in the cache, so no further child is created.
    EXPECT_EQ(manager->GetTransform().ChildCount(), 21);
}

TEST_F(DamageMgrTest, ATemplateWithoutItsTextIsReportedOnceAndNothingIsCopied) {
    const engine::Ref<engine::SceneObject> bare = engine::SceneObject::CreateDormant("plainText");
    manager->damageText = bare;
    const test::LogCapture log;
    // The cache is filled by a routine over several frames. It meets the faulty template first,
    // and the three calls of ShowAt then ask for a copy as well, yet the log may hold only one
    // error.
    const engine::RoutineHandle filling = manager->StartRoutine(manager->InitCache());
    test::Step(30);
    for (int i = 0; i < 3; ++i) manager->ShowAt({"300", &manager->hurt}, {0, 0, 0}, *mainCamera);
    EXPECT_EQ(manager->GetTransform().ChildCount(), 0);
    EXPECT_TRUE(manager->freed.empty());
    EXPECT_TRUE(manager->used.empty());
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("plainText carries no DamageMeshText")));
    // The routine must give up on such a template instead of trying again each frame.
    EXPECT_FALSE(filling.IsRunning());
    engine::DestroyNow(bare);
}

TEST_F(DamageMgrTest, APointBehindTheMainCameraShowsNothing) {
    manager->ShowAt({"300", &manager->hurt}, {0, 0, -20}, *mainCamera);
    EXPECT_TRUE(manager->used.empty());
    // No text was even copied into the cache: the point is turned down before one is asked for.
    EXPECT_TRUE(manager->freed.empty());
}

}  // namespace

TEST(DamageMgrRelation, TheCampsAreComparedInTheStagesSceneType) {
    // In the main line (scene type 1) camp 1 spares itself and attacks camp 2; other scene types have no rows, which
    // makes every camp attackable.
    const test::TestContent content({
        {"packages/Config/RelationConfig.pakx/RelationConfig.data.json",
         R"({"class": "RelationRefTable", "infoList": [{"camp1": 1, "compareList": [
             {"camp1": 1, "camp2": 1, "relation": 0, "sceneType": 1},
             {"camp1": 1, "camp2": 2, "relation": 1, "sceneType": 1}]}]})"},
        {"packages/Config/SceneConfig.pakx/SceneConfig.data.json",
         R"({"class": "SceneRefTable", "infoList": [{"id": 3001, "sort": 1}]})"},
    });
    // The order counts: the asset manager reads from the data folder, and the two tables are
    // loaded through the asset manager.
    engine::Application::SetDataFolder(content.DataFolder());
    engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>()->Init();
    ConfigMng::Instance().InitRelationRefTable();
    ConfigMng::Instance().InitSceneRefTable();
    // The tables load over several frames, and comparing camps before pendings is back at 0 would
    // find no rows.
    ASSERT_TRUE(test::StepUntil([] { return ConfigMng::Instance().pendings == 0; }));

    const auto actor = [](std::uint64_t id, std::int32_t camp) {
        auto data = std::make_shared<ActorData>();
        data->serverInstanceID = id;
        data->camp = camp;
        const engine::Ref<SmartActor> made = engine::SceneObject::Create("Actor")->AddComponent<SmartActor>();
        made->actorInfo(std::make_shared<ActorInfo>(data));
        return made;
    };
    const engine::Ref<GameStage> stage = engine::SceneObject::Create("Stage")->AddComponent<GameStage>();
    // Scene 3001 has sort 1 in the table above, which selects the relation rows with sceneType 1.
    stage->SceneID(3001);
    GameCenter::curGameStage = stage;
    GameCenter::curMainPlayer = actor(1, 1);

    // No scene manager names a scene type here: the stage's own decides.
    EXPECT_FALSE(DamageMgr::Attackable(*actor(2, 1)));
    EXPECT_TRUE(DamageMgr::Attackable(*actor(3, 2)));

    // These are globals, so they are cleared to keep this stage and player out of later tests.
    GameCenter::curMainPlayer = nullptr;
    GameCenter::curGameStage = nullptr;
}
