#pragma once

namespace engine {

class Camera;

/// Everything that one camera draws, from the before-draw hooks to the full-screen pass. Needs a GL context.
void DrawPicture(Camera& camera);

}  // namespace engine
