/*
 * Packs images, shaders, materials and templates, loads them back and checks pixels, texture
 * coordinates and a drawn frame. Textures get one white pixel in a corner, so that a flipped or
 * shifted image cannot pass unnoticed. The drawing test first steps without a GL context and opens
 * a screen afterwards, so assets must be usable before they can be drawn.
 */
#include "engine/render/environment.h"
#include "engine/render/sprite.h"
#include "support/engine/pixels.h"
#include "support/engine/test_content.h"

using namespace engine;
using namespace test;
using testing::HasSubstr;

namespace {

/// Of one colour, but for a white bottom-left pixel.
std::string Png(int width, int height, Color color) {
    Bitmap pixels(width, height, ToColor32(color));
    pixels.At(0, 0) = ToColor32(Color::white);
    return pixels.EncodePng();
}

// Writes a colour only if the keyword ADD is on. It samples one fixed point, taken from
// _MainTex_ST, so a frame shows whether keyword, vector, texture and colour all arrived.
constexpr char kShader[] = R"(shader Unlit/Two Tone
    tag WATERMODE Simple
    keywords ADD
    texture _MainTex
    color _Extra 0 0 0 0
    [vertex]
    void main() { gl_Position = ClipPosition(); }
    [fragment]
    void main() {
    #ifdef ADD
        o_Color = texture(_MainTex, _MainTex_ST.zw) + _Extra;
    #endif
    })";

TEST(BitmapTest, FilesKeepTheRightWayUpAndDamagedOnesAreRefused) {
    Bitmap pixels(32, 32, ToColor32(Color::blue.WithAlpha(0.5f)));
    // Shifted down by 16, the red covers rows 0 to 15; row 30 stays blue and row 2 is red, as y
    // counts from the bottom.
    pixels.Paste(Bitmap(32, 32, ToColor32(Color::red)), 0, -16);
    const std::string png = pixels.EncodePng();
    EXPECT_THAT(Bitmap::Decode(png).At(5, 30), IsColorAndAlpha(Color::blue.WithAlpha(0.5f), 0));
    EXPECT_THAT(Bitmap::Decode(pixels.EncodeJpeg()).At(5, 2), IsColorAndAlpha(Color::red, 8));

    std::string huge = png;
    // A PNG's width is at bytes 16 to 19, high byte first. Setting byte 17 turns 32 into 65536 +
    // 32 = 65568.
    huge[17] = 1;
    for (const std::string& bad : {std::string(), std::string("GIF89a"), png.substr(0, 50), huge}) {
        EXPECT_THROW(Bitmap::Decode(bad), BitmapError);
    }
}

TEST(RenderAssetsTest, ImagesAndAtlasesGiveTexturesAndSprites) {
    const TestContent content({
        {"packages/art/hero.png", Png(8, 4, Color::red)},
        {"packages/art/hero.png.json",
         R"({"filter": 0, "sprite": {"border": [2, 1, 0, 0]}, "sprites": [{"name": "face", "rect": [4, 0, 4, 4]}]})"},
        {"packages/art/sky.cube.png", Png(12, 2, Color::blue)},
        {"packages/art/_wide.png", Png(30, 5, Color::green)},
        {"packages/art/_tall.png", Png(7, 20, Color::cyan)},
        {"packages/art/sheet.atlas.json", R"({"sprites": ["_wide.png", {"file": "_tall.png", "name": "tall"}]})"},
    });
    const Ref<Package> art = content.Open("art");
    const Ref<Sprite> hero = art->Load<Sprite>("hero");
    EXPECT_EQ(hero->GetTexture(), art->Load<Texture2D>("hero"));
    EXPECT_EQ(hero->GetTexture()->GetSampling().filter, TextureFilter::Point);
    // The border takes 2 of 8 columns on the left and 1 of 4 rows at the bottom, which leaves 0.25
    // to 1 both ways.
    EXPECT_EQ(hero->InnerUv(), (Rect{0.25f, 0.25f, 0.75f, 0.75f}));
    EXPECT_EQ(art->Load<Sprite>("face")->OuterUv(), (Rect{0.5f, 0, 0.5f, 1}));
    // The strip of 12 by 2 holds six faces of 2 by 2.
    EXPECT_EQ(art->Load<CubeMap>("sky")->Width(), 2);

    const Bitmap& sheet = art->Load<Texture2D>("sheet")->Pixels();
    const PixelRect tall = RoundToPixels(art->Load<Sprite>("tall")->GetRect());
    const PixelRect wide = RoundToPixels(art->Load<Sprite>("_wide")->GetRect());
    EXPECT_EQ(sheet.Cut(tall).EncodePng(), Png(7, 20, Color::cyan));
    EXPECT_EQ(sheet.Cut(wide).EncodePng(), Png(30, 5, Color::green));
    // This pixel lies diagonally outside the sprite. The atlas repeats the border colours around
    // it, so that filtering at the rim does not mix in a neighbour.
    EXPECT_THAT(sheet.At(tall.x - 1, tall.y + tall.height), IsColor(Color::cyan));
}

TEST(RenderAssetsTest, ATemplateDrawsWithItsMaterialAndBringsItsEnvironment) {
    const TestContent content({
        {"packages/shaders/two_tone.shader", kShader},
        {"packages/pond/water.png", Png(4, 4, Color::blue)},
        {"packages/pond/water.material.json",
         R"({"shader": "shaders#Unlit/Two Tone", "keywords": ["ADD"], "tags": {"WATERMODE": "Reflective"},
             "textures": {"_MainTex": "#water"}, "vectors": {"_MainTex_ST": [1, 1, 0.9, 0.9]},
             "colors": {"_Extra": "#ff0000"}})"},
        {"packages/pond/Pond.template.json",
         R"({"components": [{"class": "MeshRenderer", "materials": [null, "#water"]},
                            {"class": "SceneEnvironment", "environment": {"fog": {"enabled": true}}}]})"},
    });
    Step();  // frees what the packer has loaded
    // Confirms that the shader is gone, so that finding it below proves that opening the package
    // brings it.
    EXPECT_FALSE(Shader::Find("Unlit/Two Tone"));
    content.Open("shaders");
    EXPECT_TRUE(Shader::Find("Unlit/Two Tone"));

    const Ref<Package> package = content.Open("pond");
    const Ref<SceneObject> pond = Instantiate(*package->Load<SceneObject>());
    // The template has a renderer but no mesh, so the test supplies one.
    pond->AddComponent<MeshFilter>()->SetSharedMesh(MakeAsset<Mesh>(QuadData()));
    package->Unload(true);
    MakeCamera();
    Step();  // without a GL context
    // "#water" names both an image and a material; the renderer got the material, whose tag
    // overrides the shader's "Simple".
    EXPECT_EQ(pond->GetComponent<Renderer>()->MaterialCopy(1)->Tag("WATERMODE"), "Reflective");

    OpenScreen();
    // The sample point (0.9, 0.9) is far from the white pixel, so blue plus the red of _Extra
    // gives magenta.
    EXPECT_THAT(DrawFrame().At(32, 32), IsColor(Color::magenta));
    EXPECT_TRUE(Environment::Current().fog.enabled);
    DestroyNow(pond);
    // The environment applies as long as the object that carries it exists.
    EXPECT_FALSE(Environment::Current().fog.enabled);
}

TEST(RenderAssetsTest, ThePackerNamesFaultySources) {
    // File name, content and a part of the expected message.
    const std::array<std::string, 3> cases[] = {
        {"a.png", Png(4, 4, Color::red).substr(0, 45), "damaged image"},
        {"a.cube.png", Png(4, 4, Color::red), "six squares"},
        {"a.shader", "cull sideways", "line 1"},
        {"a.material.json", R"({"shader": "Nope"})", "Nope"},
        {"a.material.json", R"({"shader": "Engine/Lit", "floats": {"_Cutoff": "x"}})", "floats._Cutoff"},
    };
    for (const auto& fault : cases) {
        const TestContent::Sources sources{{"packages/p/" + fault[0], fault[1]}};
        // TestContent packs in its constructor, so the error surfaces while it is being built.
        EXPECT_THAT([&] { TestContent content(sources); }, testing::ThrowsMessage<std::exception>(HasSubstr(fault[2])));
    }
}

}  // namespace
