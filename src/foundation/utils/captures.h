#pragma once

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/render/bitmap.h"

namespace engine {
class Camera;
}

namespace Utils {

/// Saves the whole screen as an opaque PNG. Throws engine::FileError.
void ScreenShot(const std::string& fullFileName);

/// Draws the cameras once, one over the other, into a picture of this size. Each gets its own target back, also when
/// this throws.
engine::Bitmap RenderToBitmap(const std::vector<engine::Ref<engine::Camera>>& cameras, int width, int height,
                              int depthBits);

/// Draws the camera at width x height, without depth, and saves as much of that from (x, y) on as a JPEG of the same
/// size. False when anything fails.
bool CaptureCamera(const std::string& imageSavePath, const engine::Ref<engine::Camera>& camera, int x, int y, int width,
                   int height);

/// Scales the projection; a negative component mirrors that axis.
void MirrorCamera(engine::Camera& camera, engine::Vector3 scale);

}  // namespace Utils
