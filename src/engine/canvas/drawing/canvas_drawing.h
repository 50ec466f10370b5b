#pragma once

namespace engine {

class Camera;
class Canvas;

/// Hands the batches of all canvases to the cameras.
namespace CanvasDrawing {

/// Batches what the canvases show now; once a frame, after the canvas update.
void Prepare();

/// How far the canvas's root lies in front of the camera, which orders canvases of the same sorting order.
float DistanceOf(const Canvas& canvas, const Camera& camera);

}  // namespace CanvasDrawing
}  // namespace engine
