/*
 * Draws small scenes into a window, reads the screen back and compares its pixels with expected
 * colours. A test calls OpenScreen first, builds its scene with the Make functions, and takes
 * pictures with DrawFrame. The matchers and CountPixels share one comparison, and turn the
 * expected colour into a Color32 beforehand, so a tolerance counts steps of the stored channels.
 */
#include "support/engine/pixels.h"

#include <cstdlib>

#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/io/files.h"
#include "engine/render/drawing.h"
#include "support/engine/harness.h"

using namespace engine;

// GoogleTest finds this by argument-dependent lookup, which is why it belongs to the namespace of
// Color32. A failed check then shows opaque red as #ff0000ff.
void engine::PrintTo(const Color32& color, std::ostream* out) {
    *out << fmt::format("#{:02x}{:02x}{:02x}{:02x}", color.r, color.g, color.b, color.a);
}

namespace test {
namespace {

bool IsNear(Color32 a, Color32 b, int tolerance, bool withAlpha) {
    // Each channel must keep to the tolerance by itself. With 3, (255, 3, 0) is near (255, 0, 0)
    // but (255, 4, 0) is not.
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           (!withAlpha || std::abs(a.a - b.a) <= tolerance);
}

MATCHER_P3(IsNearColor, expected, tolerance, withAlpha, "is near " + testing::PrintToString(expected)) {
    return IsNear(arg, expected, tolerance, withAlpha);
}

}  // namespace

void OpenScreen(int width, int height) {
    Window::Open({.width = width, .height = height});
    Screen::SetDisplaySize(width, height);
}

Bitmap DrawFrame(std::string_view name) {
    // Every picture moves the game's clock on by one frame, so two calls in a row can show
    // different moments of an animation.
    Step();
    Bitmap picture = Drawing::ReadScreen();
    if (!name.empty()) SavePicture(picture, name);
    return picture;
}

void SavePicture(const Bitmap& picture, std::string_view name) {
    // Without the variable nothing is encoded or written, so the call costs little in a normal
    // run.
    if (const char* folder = std::getenv("MIREL_PICTURES")) {
        Files::Write(fmt::format("{}/{}.png", folder, name), picture.EncodePng());
    }
}

testing::Matcher<Color32> IsColor(Color expected, int tolerance) {
    return IsNearColor(ToColor32(expected), tolerance, false);
}

testing::Matcher<Color32> IsColorAndAlpha(Color expected, int tolerance) {
    return IsNearColor(ToColor32(expected), tolerance, true);
}

int CountPixels(const Bitmap& picture, Color color, int tolerance) {
    const Color32 wanted = ToColor32(color);
    const Color32* end = picture.Data() + picture.Width() * picture.Height();
    // Alpha is left out here, as in IsColor.
    return static_cast<int>(
        std::count_if(picture.Data(), end, [&](Color32 pixel) { return IsNear(pixel, wanted, tolerance, false); }));
}

Ref<Camera> MakeCamera(float size) {
    const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform().SetPosition({0, 0, -10});
    camera->orthographic = true;
    camera->orthographicSize = size;
    return camera;
}

Ref<Material> MakeMaterial(Color color) {
    const Ref<Material> material = MakeAsset<Material>(Shader::Find(color.a < 1 ? "Engine/Sprite" : "Engine/Unlit"));
    material->SetMainColor(color);
    return material;
}

MeshData QuadData(float side) {
    const float half = side / 2;
    MeshData quad;
    // The corners run from the lower left by way of the upper left, at -1 and 1 for a side of 2.
    // The uvs follow the same order, so a change here must be made there too.
    quad.positions = {{-half, -half, 0}, {-half, half, 0}, {half, half, 0}, {half, -half, 0}};
    quad.normals.assign(4, Vector3::back);
    quad.uvs[0] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Two triangles share the diagonal from corner 0 to corner 2. Their winding decides which side
    // is the front, and has to agree with the normals, which point to -z.
    quad.subMeshes = {{0, 1, 2, 2, 3, 0}};
    return quad;
}

Ref<MeshRenderer> MakeQuad(Ref<Material> material, Vector3 position, float side) {
    const Ref<SceneObject> object = SceneObject::Create("Quad");
    object->GetTransform().SetPosition(position);
    // Each quad gets a mesh of its own, while the material is the caller's and may serve several
    // quads.
    object->AddComponent<MeshFilter>()->SetSharedMesh(MakeAsset<Mesh>(QuadData(side)));
    const Ref<MeshRenderer> renderer = object->AddComponent<MeshRenderer>();
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

}  // namespace test
