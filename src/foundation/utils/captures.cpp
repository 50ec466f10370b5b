/*
 * Writes pictures of the screen or of cameras to files, and scales a camera's projection. A camera
 * capture draws into a temporary texture, reads it back as a bitmap, then cuts, encodes and writes
 * that. The cameras' own targets are swapped out only while they draw.
 */
#include "foundation/utils/captures.h"

#include "engine/device/window.h"
#include "engine/io/files.h"
#include "engine/render/camera.h"
#include "engine/render/drawing.h"

using namespace engine;

namespace Utils {
namespace {

// Keeps the former target in `own`, so that the normal way out and the throwing one can both put
// it back.
void RenderInto(Camera& camera, const Ref<RenderTexture>& target) {
    const Ref<RenderTexture> own = std::exchange(camera.targetTexture, target);
    try {
        camera.Render();
    } catch (...) {
        camera.targetTexture = own;
        throw;
    }
    camera.targetTexture = own;
}

}  // namespace

void ScreenShot(const std::string& fullFileName) {
    Files::Write(fullFileName, Drawing::ReadScreen().EncodePng());
}

Bitmap RenderToBitmap(const std::vector<Ref<Camera>>& cameras, int width, int height, int depthBits) {
    // Checked before the texture is made: the smaller side catches zero and negatives, the larger
    // one the upper limit.
    if (std::min(width, height) < 1 || std::max(width, height) > Bitmap::kMaxSide) {
        throw BitmapError("a capture's size is out of range");
    }
    // The target goes at once on every way out, also when a camera fails to draw.
    struct Target {
        ~Target() { DestroyNow(texture); }
        Ref<RenderTexture> texture;
    } const target{MakeAsset<RenderTexture>(width, height, depthBits)};
    for (const Ref<Camera>& camera : cameras) RenderInto(*camera, target.texture);
    // The bitmap is made before `target` is destroyed, so the texture still exists while it is
    // read.
    return target.texture->ReadPixels();
}

bool CaptureCamera(const std::string& imageSavePath, const Ref<Camera>& camera, int x, int y, int width, int height) {
    if (!Window::IsOpen()) return false;
    try {
        Files::Write(imageSavePath, RenderToBitmap({camera}, width, height, 0).Cut({x, y, width, height}).EncodeJpeg());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void MirrorCamera(Camera& camera, Vector3 scale) {
    // Builds on the current projection, so calls add up: mirroring the same axis twice undoes it.
    camera.SetProjection(camera.Projection() * Matrix4::TRS(Vector3::zero, Quaternion::identity, scale));
}

}  // namespace Utils
