#include "ui/widgets/image_effect.h"

#include <gmock/gmock.h>

#include <string>

#include "assets/i_resource.h"
#include "assets/shader_manager.h"
#include "engine/canvas/graphics/image.h"
#include "engine/core/scene_object.h"
#include "engine/device/application.h"
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "support/engine/canvas_rig.h"
#include "support/engine/harness.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"
#include "ui/i_button.h"

namespace {

using engine::Color;
using engine::Image;
using engine::Ref;
using test::IsColor;
using Type = ImageEffect::EffectType;
using Reach = ImageEffect::ImpactChildType;

/// The game's effect shader: grey keeps the luminance, light goes a third of the way to white.
const std::string kEffects = engine::CanvasShaderText("shader UI/Effects\nkeywords Gray Light", R"(void main() {
    o_Color = texture(_MainTex, uv) * tint;
#ifdef Gray
    o_Color.rgb = vec3(dot(o_Color.rgb, vec3(0.299, 0.587, 0.114)));
#endif
#ifdef Light
    o_Color.rgb += (vec3(1.0) - o_Color.rgb) / 3.0;
#endif
}
)");

/// A red image of 100 x 100 holding a blue one of 50 x 50 in its middle, with the effect shader in the game's
/// shader package.
class ImageEffectTest : public testing::Test {
protected:
    ImageEffectTest() : content({{"packages/uires/shaders/UIEffects.shader", kEffects}}) {
        engine::Application::SetDataFolder(content.DataFolder());
        IResourceManager::initializeUI = nullptr;
        IResourceManager::Init();
        test::OpenScreen(100, 100);
        outer->SetColor(Color::red);
        inner->SetColor(Color::blue);
    }
    ~ImageEffectTest() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }

    /// The outer colour at a corner and the inner one in the middle.
    static std::pair<engine::Color32, engine::Color32> Look(std::string_view name = {}) {
        const engine::Bitmap frame = test::DrawFrame(name);
        return {frame.At(5, 5), frame.At(50, 50)};
    }

    const test::Restore<decltype(IResourceManager::initializeUI)> keepsTheUI{IResourceManager::initializeUI};
    const test::TestContent content;
    test::LogCapture log;
    const test::CanvasRig rig{{100, 100}};
    const Ref<Image> outer = rig.Add<Image>({0, 0, 100, 100});
    const Ref<Image> inner = rig.Add<Image>({25, 25, 50, 50}, outer);
};

TEST_F(ImageEffectTest, ADisabledButtonGreysWithItsChildrenAndComesBackInColour) {
    const Ref<IButton> button = IButton::Get(&outer->Owner());
    button->GrayOnDisable = true;
    const auto [red, blue] = Look("button enabled");
    EXPECT_THAT(red, IsColor(Color::red));
    EXPECT_THAT(blue, IsColor(Color::blue));

    button->SetButtonEnabled(false);
    const auto [grayRed, grayBlue] = Look("button disabled");
    EXPECT_THAT(grayRed, IsColor({0.299f, 0.299f, 0.299f}));
    EXPECT_THAT(grayBlue, IsColor({0.114f, 0.114f, 0.114f}));
    EXPECT_EQ(outer->GetMaterial(), ShaderManager::UI_GrayMaterial());
    EXPECT_EQ(inner->GetMaterial(), ShaderManager::UI_GrayMaterial());

    button->SetButtonEnabled(true);
    const auto [backRed, backBlue] = Look("button enabled again");
    EXPECT_THAT(backRed, IsColor(Color::red));
    EXPECT_THAT(backBlue, IsColor(Color::blue));
    EXPECT_FALSE(outer->GetMaterial()) << "back on the default material";
    EXPECT_FALSE(inner->GetMaterial());
}

TEST_F(ImageEffectTest, LightensAndSharesOneMaterialPerEffect) {
    const Ref<ImageEffect> effect = ImageEffect::Get(&outer->Owner());
    EXPECT_EQ(ImageEffect::Get(&outer->Owner()), effect);
    effect->SetEffect(2);
    const auto [red, blue] = Look("light");
    EXPECT_THAT(red, IsColor({1, 1 / 3.0f, 1 / 3.0f}));
    EXPECT_THAT(blue, IsColor({1 / 3.0f, 1 / 3.0f, 1}));
    const Ref<engine::Material> light = ShaderManager::UI_LightMaterial();
    ASSERT_TRUE(light);
    EXPECT_EQ(light->GetShader()->Name(), "UI/Effects");
    EXPECT_NE(light, ShaderManager::UI_GrayMaterial());
}

TEST_F(ImageEffectTest, AnUnchangedTypeOrAResetWithoutEffectChangesNothing) {
    const Ref<ImageEffect> effect = ImageEffect::Get(&outer->Owner());
    // A material of the graphic's own shows whether the effect touched it.
    const Ref<engine::Material> own = engine::MakeAsset<engine::Material>(Image::DefaultMaterial()->GetShader());
    outer->SetMaterial(own);
    effect->ResetEffect();
    effect->SetEffect(Type::NoEffect);
    effect->SetEnumEffectType(Type::NoEffect);
    EXPECT_EQ(outer->GetMaterial(), own);

    effect->SetEffect(Type::Gray);
    inner->SetMaterial(own);
    effect->SetEffect(1);
    EXPECT_EQ(inner->GetMaterial(), own);

    // A type outside the three sets no material, as no effect does; neither restores what the graphic had.
    outer->SetMaterial(own);
    effect->SetEffect(7);
    EXPECT_FALSE(outer->GetMaterial());
    EXPECT_FALSE(inner->GetMaterial());
    EXPECT_EQ(effect->Effect(), static_cast<Type>(7));
}

TEST_F(ImageEffectTest, ReachesTheGraphicsCollectedOnce) {
    const Ref<Image> hidden = rig.Add<Image>({0, 0, 10, 10}, outer);
    hidden->Owner().SetActive(false);
    const Ref<Image> destroyed = rig.Add<Image>({0, 0, 10, 10}, outer);
    const Ref<ImageEffect> effect = ImageEffect::Get(&outer->Owner());
    ASSERT_EQ(effect->childs.size(), 3u) << "the own graphic and the active descendants";
    engine::DestroyNow(&destroyed->Owner());
    const Ref<Image> later = rig.Add<Image>({0, 0, 10, 10}, outer);
    hidden->Owner().SetActive(true);

    effect->SetEffect(Type::Gray);
    const Ref<engine::Material> gray = ShaderManager::UI_GrayMaterial();
    EXPECT_EQ(outer->GetMaterial(), gray);
    EXPECT_EQ(inner->GetMaterial(), gray) << "past the destroyed entry";
    EXPECT_FALSE(hidden->GetMaterial());
    EXPECT_FALSE(later->GetMaterial());

    // A new reach applies to the graphics already collected: for None only the own graphic, which Init did not look
    // up for All.
    effect->ResetEffect();
    effect->SetImpactChildTp(Reach::None);
    EXPECT_EQ(effect->ImpactChildTp(), Reach::None);
    effect->SetEffect(Type::Light);
    EXPECT_FALSE(outer->GetMaterial());
    EXPECT_FALSE(inner->GetMaterial());
}

TEST_F(ImageEffectTest, OtherReachesLookUpTheOwnGraphicAtInit) {
    const auto table = [&](Reach reach) {
        const Ref<Image> own = rig.Add<Image>({0, 0, 10, 10});
        const Ref<Image> chosen = rig.Add<Image>({0, 0, 10, 10}, own);
        const Ref<Image> other = rig.Add<Image>({0, 0, 10, 10}, own);
        own->Owner().SetActive(false);
        const Ref<ImageEffect> effect = own->Owner().AddComponent<ImageEffect>();
        effect->impactChildType = reach;
        effect->ShowEffectType = Type::Light;
        effect->childs = {chosen, Ref<engine::Graphic>()};
        own->Owner().SetActive(true);
        return std::tuple{own->GetMaterial(), chosen->GetMaterial(), other->GetMaterial()};
    };
    const Ref<engine::Material> light = ShaderManager::UI_LightMaterial();
    const Ref<engine::Material> none;
    EXPECT_EQ(table(Reach::None), std::tuple(light, none, none));
    EXPECT_EQ(table(Reach::Some), std::tuple(light, light, none));
    EXPECT_EQ(table(Reach::All), std::tuple(light, light, light)) << "All collects anew";
}

TEST_F(ImageEffectTest, DestroyedItLeavesTheLastMaterials) {
    const Ref<ImageEffect> effect = ImageEffect::Get(&outer->Owner());
    effect->SetEffect(Type::Gray);
    engine::DestroyNow(effect);
    EXPECT_EQ(outer->GetMaterial(), ShaderManager::UI_GrayMaterial());
}

TEST(ImageEffect, WithoutTheEffectShaderTheGraphicsKeepTheDefault) {
    const test::CanvasRig rig;
    const Ref<Image> image = rig.Add<Image>({0, 0, 10, 10});
    const test::LogCapture log;
    ImageEffect::Get(&image->Owner())->SetEffect(Type::Gray);
    EXPECT_FALSE(image->GetMaterial());
}

}  // namespace
