// Shows damage numbers with the manager and the picture font that the sample's UI root carries.

#include <gmock/gmock.h>

#include <filesystem>

#include "behaviour/ability/ability_result_types.h"
#include "behaviour/ability/damage_mesh_text.h"
#include "behaviour/ability/damage_mgr.h"
#include "engine/canvas/text/picture_font.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/packages/package.h"
#include "engine/packages/resources.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"

namespace {

namespace fs = std::filesystem;
using A = AttackResultType;
using D = DefResultType;
using engine::Ref;

// The macro is wrapped in a path first, because the slash operator does not join two string
// literals.
const fs::path kContent = fs::path(MIREL_SAMPLE_FOLDER) / "content";

/// Lit pixels within `radius` of a point of the screen.
int LitAround(const engine::Bitmap& picture, int cx, int cy, int radius) {
    // The area is a square that leaves out its upper edges and is cut off at the border of the
    // picture. With cx 40 and radius 30 it covers columns 10 to 69.
    int lit = 0;
    for (int y = std::max(cy - radius, 0); y < std::min(cy + radius, picture.Height()); ++y) {
        for (int x = std::max(cx - radius, 0); x < std::min(cx + radius, picture.Width()); ++x) {
            const engine::Color32 pixel = picture.At(x, y);
            // The three channels are added up, so a dark grey of 20, 20, 20 gives exactly 60 and
            // does not count.
            if (pixel.r + pixel.g + pixel.b > 60) ++lit;
        }
    }
    return lit;
}

// Loads the real UI root and finds its damage manager. A fatal assertion cannot be used in a
// constructor, so when a package or the manager's node is absent, manager stays null and the tests
// check it before anything else.
class SampleDamageNumbers : public testing::Test {
protected:
    SampleDamageNumbers() {
        test::OpenScreen(320, 160);
        engine::Resources::ApplyDescription(
            engine::Json::Parse(engine::Files::Read(fs::path(MIREL_SAMPLE_FOLDER) / "app/application.json")));
        shaders = engine::Package::Open((kContent / "uires/shaders").string());
        panel = engine::Package::Open((kContent / "uires/panel/qorvroot.pakx").string());
        if (!shaders || !panel) return;
        root = engine::Instantiate(*panel->Load<engine::SceneObject>());
        const Ref<engine::Transform> holder = root->GetTransform().Find("SceneCanvas/DamageMgr");
        if (holder) manager = holder->Owner().GetComponent<DamageMgr>();
        // The instance is static and outlives the fixture, so it is set by hand here and cleared
        // in the destructor; otherwise the next test would begin with this one's manager.
        DamageMgr::Instance = manager;
        eye = test::MakeCamera(2);
        // Clears bit 5, the layer that application.json calls "UI", so that objects on that layer
        // do not add to the lit pixels.
        eye->cullingMask = ~(1 << 5);
        test::Step();
    }

    ~SampleDamageNumbers() override { DamageMgr::Instance = nullptr; }

    // The assertion here leaves only this helper, not the calling test, which goes on with its
    // remaining checks.
    void Show(A attack, D defence, int damage, engine::Vector3 at) {
        const DamageMgr::Choice choice = manager->Choose(attack, defence, damage, true, false);
        ASSERT_TRUE(choice.colors);
        manager->ShowAt(choice, at, *eye);
    }

    Ref<engine::Package> shaders;
    Ref<engine::Package> panel;
    Ref<engine::SceneObject> root;
    Ref<DamageMgr> manager;
    Ref<engine::Camera> eye;
};

TEST_F(SampleDamageNumbers, TheUiRootCarriesTheManagerWithAFontForEveryGlyphThatANumberUses) {
    ASSERT_TRUE(manager);
    ASSERT_TRUE(manager->damageText);
    const Ref<DamageMeshText> text = manager->damageText->GetComponent<DamageMeshText>();
    ASSERT_TRUE(text && text->m_Font);
    EXPECT_TRUE(text->m_Font->texture);
    // A glyph without an advance would not move the next one along, and one without width in the
    // texture would show nothing. All these characters are ASCII, so the cast prints them as they
    // are.
    for (const char32_t c : std::u32string(U"0123456789+abc")) {
        const auto* glyph = text->m_Font->Find(c);
        ASSERT_TRUE(glyph) << static_cast<char>(c);
        EXPECT_GT(glyph->advance, 0);
        EXPECT_GT(glyph->uv.width, 0);
    }
    EXPECT_GT(manager->showTime, 0);
    for (const DamageMgr::ColorData* set : {&manager->special, &manager->hurt, &manager->hurtCritical,
                                            &manager->treatment, &manager->mySelfHurt, &manager->artifact}) {
        EXPECT_GT(set->fontSize, 0);
    }
}

TEST_F(SampleDamageNumbers, NumbersShowOverTheirPointsGoAfterTheirTimeAndTheirTextsAreReused) {
    ASSERT_TRUE(manager);
    // A dodge, an immune hit, a high-defence hit of 0 and a normal heal, side by side; the camera sees x from -4 to 4.
    Show(A::ATT_SORT_DODGE, D::DEF_SORT_NO, 0, {-3, -1, 0});
    Show(A::ATT_SORT_IMMUNO, D::DEF_SORT_NO, 5, {-1, -1, 0});
    Show(A::ATT_SORT_HIGHDEF, D::DEF_SORT_NO, 0, {1, -1, 0});
    Show(A::ATT_SORT_NARMAL, D::DEF_SORT_TREAT, 120, {3, -1, 0});
    // The screen is 320 pixels wide for 8 units, or 40 pixels per unit, so the points at x = -3,
    // -1, 1 and 3 lie in columns 40, 120, 200 and 280.
    test::Step(6);
    engine::Bitmap picture = test::DrawFrame("sample_damage_numbers");
    // Each number rises from its point, in the column above it.
    for (const int x : {40, 120, 200, 280}) EXPECT_GT(LitAround(picture, x, 70, 30), 40) << x;
    EXPECT_EQ(LitAround(picture, 80, 140, 16), 0) << "between the columns, high up";

    // Goes a little past the show time, so that a number that ends exactly on it is gone as well.
    test::Advance(manager->showTime + 0.1);
    picture = test::DrawFrame();
    // With radius 40 the four squares touch and cover the full width, so a number that drifted
    // sideways is noticed too.
    for (const int x : {40, 120, 200, 280}) EXPECT_EQ(LitAround(picture, x, 70, 40), 0) << x;

    // 21 numbers at once leave exactly 21 texts, which later numbers take again.
    const int before = manager->GetTransform().ChildCount();
    // No frame passes between these calls, so no number can run out and free its text for the
    // next. If 4 texts are there already, 17 more have to be made.
    for (int i = 0; i < 21; ++i) Show(A::ATT_SORT_NARMAL, D::DEF_SORT_NO, 300 + i, {0, 0, 0});
    EXPECT_EQ(manager->GetTransform().ChildCount(), std::max(before, 21));
    test::Advance(manager->showTime + 0.1);
    // By now the first 21 have run out. An unchanged child count shows that this round made no new
    // texts.
    for (int i = 0; i < 21; ++i) Show(A::ATT_SORT_NARMAL, D::DEF_SORT_NO, 300 + i, {0, 0, 0});
    EXPECT_EQ(manager->GetTransform().ChildCount(), std::max(before, 21));
}

}  // namespace
