#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/render_state.h"

/// The only code of the renderer that speaks GL. It remembers the context's state and changes only what differs.
/// Everything here needs an open window, but for destructors.
namespace engine::gpu {

/// A framebuffer and its size.
struct Surface {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;

    PixelRect Area() const { return {0, 0, width, height}; }
};

/// Forgets what the device remembers of the context, so that it speaks to a new one as GL makes it. The window
/// calls it whenever it makes or drops its context.
void ForgetContext();

Surface ScreenSurface();

/// While it lives, clearing and drawing go to one viewport of a surface. There is one at a time.
class Pass {
public:
    Pass(const Surface& surface, const PixelRect& viewport);
    ~Pass();
    Pass(const Pass&) = delete;

    void ClearColor(Color color);
    void ClearDepthAndStencil();
    /// Cuts what follows to this part of the viewport.
    void Clip(const PixelRect& area);
    void Apply(const RenderState& state, bool mirrored);

private:
    PixelRect viewport;
    PixelRect clip;
};

// These two are for use outside a pass.
Bitmap Read(const Surface& surface);
/// Copies an area onto the bottom-left corner of another surface.
void Copy(const Surface& from, const PixelRect& area, const Surface& to);

}  // namespace engine::gpu
