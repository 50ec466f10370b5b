/*
 * Draws quads with changed materials and shaders and checks the resulting colours: copies,
 * property values, keywords, pass state, textures, and shader errors. Most tests use the fixture's
 * open screen and camera. The parser test draws nothing, and the reopened window test sets up its
 * own screen.
 */
#include <GLES3/gl3.h>

#include "drawing_fixture.h"
#include "engine/core/frame.h"
#include "engine/device/window.h"

using namespace engine;
using namespace test;
using testing::HasSubstr;
using testing::ThrowsMessage;

namespace {

using MaterialTest = DrawingTest;

TEST_F(MaterialTest, CopiesAreDrawnUntilSharedMaterialsComeBack) {
    const auto shared = MakeMaterial(Color::red);
    shared->SetName("skin");
    const auto own = MakeQuad(shared, {-0.5f, 0, 0});
    MakeQuad(shared, {0.5f, 0, 0});
    // The second slot is empty on purpose: its copy must be empty too, without disturbing the
    // first.
    own->SetSharedMaterials({shared, nullptr});

    // Each of these must drop the copies: assigning the shared list again, releasing the copies,
    // or destroying the copy itself. The loop makes a new copy each time and expects red once it
    // is gone.
    const std::function<void()> waysBack[] = {
        [&] { own->SetSharedMaterials(own->SharedMaterials()); },
        [&] { own->ReleaseMaterialCopies(); },
        [&] { DestroyNow(own->MaterialCopy()); },
    };
    for (const auto& bringSharedBack : waysBack) {
        own->MaterialCopy()->SetMainColor(Color::green);
        // A second request returns the same copy, still named with a single suffix and still
        // green.
        EXPECT_EQ(own->MaterialCopy()->Name(), "skin (Instance)");
        EXPECT_FALSE(own->MaterialCopies().at(1));
        const Bitmap frame = DrawFrame();
        EXPECT_THAT(frame.At(16, 32), IsColor(Color::green));
        EXPECT_THAT(frame.At(48, 32), IsColor(Color::red));
        bringSharedBack();
        EXPECT_THAT(DrawFrame().At(16, 32), IsColor(Color::red));
    }

    // These values belong to the renderer and override the material for it alone, so the neighbour
    // sharing the material stays red.
    own->Properties().SetColor("_Color", Color::blue);
    const Bitmap frame = DrawFrame();
    EXPECT_THAT(frame.At(16, 32), IsColor(Color::blue));
    EXPECT_THAT(frame.At(48, 32), IsColor(Color::red));

    DestroyNow(shared);
    EXPECT_EQ(CountPixels(DrawFrame(), Color::black), 64 * 64);
}

TEST_F(MaterialTest, PropertiesOutliveTheShaderAndFallBackOnItsDefaults) {
    const auto material = MakeMaterial(Color::red);
    MakeQuad(material);
    // The current shader has no such property, so HasProperty is false, but the material keeps the
    // value for a shader that does.
    material->SetInt("_Steps", 1);
    material->SetMatrix("_Turn", Matrix4::TRS({}, {}, {0.5f, 1, 1}));
    EXPECT_FALSE(material->HasProperty("_Steps"));
    EXPECT_TRUE(material->HasProperty("_MainTex_ST"));

    material->SetShader(Painting("_Turn * vec4(_Color.r, _Amount, _Steps, 1)",
                                 "color _Color\nfloat _Amount 0.25\nint _Steps\nmatrix _Turn")
                            ->GetShader());
    // Looking up an unknown name yields no shader, and setting that leaves the current one in
    // place.
    material->SetShader(Shader::Find("No/Such"));
    EXPECT_EQ(material->GetFloat("_Amount"), 0.25f);
    // The matrix halves the kept red to 0.5, `_Amount` comes from the shader's default, and
    // `_Steps` is the 1 set before the shader knew it.
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor({0.5f, 0.25f, 1}));
}

TEST_F(MaterialTest, KeywordsAndTheLevelOfDetailSelectWhatIsDrawn) {
    // The line breaks inside the expression are needed because preprocessor directives must start
    // on their own line.
    const auto material =
        Painting("vec4(0)\n#ifdef A\n+ vec4(1, 0, 0, 0)\n#endif\n#ifdef B\n+ vec4(0, 0, 1, 0)\n#endif\n",
                 "keywords A B\nlod 200\nfallback Engine/Unlit");
    MakeQuad(material);
    material->SetKeyword("A", true);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::red));
    Shader::SetGlobalKeyword("B", true);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::magenta));
    material->SetKeyword("A", false);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::blue));
    // The shader asks for level 200, so a maximum of 100 rules it out and its fallback draws in
    // plain white.
    Shader::SetMaxLod(100);
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::white));
}

/// Four passes of a quarter's grey, each with its own mask, blending, culling or depth test, which together give
/// `kPassesColor`.
Ref<Material> PassesOfTheirOwnState() {
    const auto pass = [](std::string_view state) {
        return fmt::format(
            "[pass]\n{}\n[vertex]\nvoid main() {{ gl_Position = ClipPosition(); }}\n"
            "[fragment]\nvoid main() {{ o_Color = vec4(0.25); }}\n",
            state);
    };
    // The first pass writes 0.25 to red and green, the second adds 0.25 to green and blue. The
    // third culls the side facing the camera, and the fourth fails because its depth equals the
    // one already stored. A state leaking from one pass to the next changes the sum.
    return MakeAsset<Material>(Shader::FromText(pass("colorMask rg") + pass("blend one one\ncolorMask gb") +
                                                pass("blend one one\ncull front") +
                                                pass("blend one one\ndepthTest less")));
}

constexpr Color kPassesColor{0.25f, 0.5f, 0.25f};

TEST_F(MaterialTest, EachPassHasItsOwnState) {
    MakeQuad(PassesOfTheirOwnState());
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(kPassesColor));
}

// This is a plain TEST because the window is opened twice, so the loop does the fixture's work
// itself, including the check for GL errors.
TEST(MaterialOnAReopenedWindow, PassesKeepTheirStateInTheNewContext) {
    // What the first context was left set to is no guide to the second, which starts as GL makes it.
    for (int window = 0; window < 2; ++window) {
        if (window > 0) {
            Frame::Restart();
            Window::Close();
        }
        OpenScreen();
        const auto camera = MakeCamera();
        MakeQuad(PassesOfTheirOwnState());
        EXPECT_THAT(DrawFrame().At(32, 32), IsColor(kPassesColor)) << "window " << window;
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(MaterialTest, TexturesFollowTheirScaleOffsetAndLaterChanges) {
    Bitmap pixels(2, 2, ToColor32(Color::blue));
    pixels.At(0, 0) = ToColor32(Color::red);
    const auto texture = MakeAsset<Texture2D>(pixels, Sampling{TextureFilter::Point, TextureWrap::Repeat, true});
    const auto material = MakeMaterial(Color::white);
    material->SetMainTexture(texture);
    MakeQuad(material, {}, 2);
    EXPECT_THAT(DrawFrame().At(16, 16), IsColor(Color::red));

    material->SetTextureOffset("_MainTex", {0.5f, 0});
    material->SetTextureScale("_MainTex", {2, 1});
    // The 3 by 3 block overhangs the 2 by 2 texture, so only pixel (1, 1) turns green.
    texture->Paste(Bitmap(3, 3, ToColor32(Color::green)), 1, 1);
    const Bitmap frame = DrawFrame();
    // Column 24 has u of about 0.38, and 0.38 * 2 + 0.5 = 1.27 wraps to 0.27, the red texel.
    // Column 56 wraps to the same place, while column 8 gives 0.77, the other texel.
    EXPECT_THAT(frame.At(24, 16), IsColor(Color::red));
    EXPECT_THAT(frame.At(56, 16), IsColor(Color::red));
    EXPECT_THAT(frame.At(8, 48), IsColor(Color::green));

    // The new pixels have another size, so the texture's storage has to change along with its
    // contents.
    texture->SetPixels(Bitmap(3, 5, ToColor32(Color::cyan)));
    EXPECT_EQ(CountPixels(DrawFrame(), Color::cyan), 64 * 64);
}

TEST_F(MaterialTest, AShaderThatDoesNotCompileIsLoggedOnceAndDrawsNothing) {
    const auto broken = Painting("nonsense", "shader Broken");
    MakeQuad(broken, {-0.5f, 0, 0});
    MakeQuad(MakeMaterial(Color::red), {0.5f, 0, 0});
    // This extra frame tries the broken shader once more before the picture, and still only one
    // error may be logged.
    Step();
    EXPECT_EQ(CountPixels(DrawFrame(), Color::black), 64 * 64 - 32 * 32);
    EXPECT_FALSE(broken->GetShader()->IsSupported());
    EXPECT_THAT(log.Errors(), testing::ElementsAre(AllOf(HasSubstr("Broken"), HasSubstr("nonsense"), HasSubstr(":8"))));
}

TEST(ShaderSourceTest, NamesTheLineOfAFault) {
    const std::pair<const char*, const char*> cases[] = {
        {"\nblend one", "line 2: a word is missing"},
        {"cull sideways", "line 1: unexpected 'sideways'"},
        {"queue 3k", "unexpected '3k'"},
        {"float _A 1 2 3 4 5", "unexpected '5'"},
        {"stencil 256 equal keep", "unexpected '256'"},
        {"[vertex]\nvoid main() {}", "lacks"},
    };
    for (const auto& fault : cases) {
        EXPECT_THAT([&] { ShaderSource::Parse(fault.first); }, ThrowsMessage<ShaderError>(HasSubstr(fault.second)));
    }
}

}  // namespace
