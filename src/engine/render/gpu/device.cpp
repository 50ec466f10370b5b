/*
 * Drives the GL context through a remembered copy of its state, so that most settings are sent
 * only where the wanted value differs. A `Pass` binds a surface and confines work to its viewport,
 * `Apply` sets the state for drawing, and the destructor lifts what would hinder clears and copies
 * outside. The copy holds only while these settings are changed through the functions here, and
 * `ForgetContext` has to reset it when the context is replaced.
 */
#include "engine/render/gpu/device.h"

#include <GLES3/gl3.h>

#include <utility>

#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/render/gpu/geometry.h"
#include "engine/render/gpu/program.h"
#include "engine/render/gpu/texture.h"

namespace engine::gpu {
namespace {

/// What a new context is set to, once `PrepareContext` has brought its depth settings in line.
constexpr RenderState kNewContext{.cull = CullMode::Off, .depthTest = Comparison::Always};

/// What the context is set to.
RenderState current = kNewContext;
// False as in a new context, where counter-clockwise faces are the front.
bool clockwiseIsFront = false;
bool prepared = false;

GLenum ToGl(Comparison comparison) {
    // Indexed by the enum's value, so the order has to follow its declaration; the same goes for
    // the two tables below.
    constexpr GLenum table[] = {GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return table[static_cast<int>(comparison)];
}

GLenum ToGl(StencilOp operation) {
    constexpr GLenum table[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT};
    return table[static_cast<int>(operation)];
}

GLenum ToGl(BlendFactor factor) {
    constexpr GLenum table[] = {GL_ZERO,      GL_ONE,
                                GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR,
                                GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA,
                                GL_DST_COLOR, GL_ONE_MINUS_DST_COLOR,
                                GL_DST_ALPHA, GL_ONE_MINUS_DST_ALPHA};
    return table[static_cast<int>(factor)];
}

void Switch(GLenum capability, bool on) {
    on ? glEnable(capability) : glDisable(capability);
}

/// Stores the wanted value and tells whether it differed.
template <class T>
bool Change(T& held, const T& wanted) {
    return !(std::exchange(held, wanted) == wanted);
}

void SetColorMask(std::uint8_t mask) {
    // From the lowest bit up: red, green, blue, alpha. A mask of 0b0111 leaves alpha unwritten.
    if (Change(current.colorMask, mask)) glColorMask(mask & 1, (mask >> 1) & 1, (mask >> 2) & 1, (mask >> 3) & 1);
}

void SetDepth(Comparison test, bool write) {
    // Both values are stored before either result is used; with the calls joined by `||`, a
    // changed test would keep the write flag from being stored.
    const bool testChanged = Change(current.depthTest, test);
    const bool writeChanged = Change(current.depthWrite, write);
    if (testChanged) glDepthFunc(ToGl(test));
    if (writeChanged) glDepthMask(write);
    // GL writes no depth while its test is off.
    if (testChanged || writeChanged) Switch(GL_DEPTH_TEST, write || test != Comparison::Always);
}

void SetBlend(const BlendState& blend) {
    if (!Change(current.blend, blend)) return;
    // A state equal to the default switches blending off.
    Switch(GL_BLEND, blend != BlendState{});
    glBlendFuncSeparate(ToGl(blend.source), ToGl(blend.destination), ToGl(blend.sourceAlpha),
                        ToGl(blend.destinationAlpha));
}

void SetStencil(const StencilState& stencil) {
    if (!Change(current.stencil, stencil)) return;
    Switch(GL_STENCIL_TEST, stencil != StencilState{});
    glStencilFunc(ToGl(stencil.compare), stencil.reference, 0xFF);
    // Only pixels that pass both the stencil and the depth test change the stencil.
    glStencilOp(GL_KEEP, GL_KEEP, ToGl(stencil.pass));
}

/// Brings the two depth settings in which a new context differs from `current` in line.
void PrepareContext() {
    if (std::exchange(prepared, true)) return;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_ALWAYS);
}

}  // namespace

// The depth settings of a new context wait until the next pass, which finds `prepared` false
// again.
void ForgetContext() {
    current = kNewContext;
    clockwiseIsFront = false;
    prepared = false;
    Texture::ForgetBindings();
    Program::ForgetUse();
    Geometry::ForgetBinding();
}

Surface ScreenSurface() {
    return {Window::Framebuffer(), Screen::Width(), Screen::Height()};
}

Pass::Pass(const Surface& surface, const PixelRect& area) : viewport(area), clip(area) {
    PrepareContext();
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(area.x, area.y, area.width, area.height);
    // A clear heeds the scissor but not the viewport, so without this it would reach the whole
    // surface.
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
}

Pass::~Pass() {
    // The window clears and copies whole surfaces between passes.
    glDisable(GL_SCISSOR_TEST);
    SetColorMask(0xF);
}

void Pass::ClearColor(Color color) {
    // A clear obeys the colour mask, which the last draw may have narrowed.
    SetColorMask(0xF);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void Pass::ClearDepthAndStencil() {
    // A clear leaves depth alone while depth writing is off; the test stays as it was.
    SetDepth(current.depthTest, true);
    glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

void Pass::Clip(const PixelRect& area) {
    // Drawing cannot be let out of the viewport: with one from 0 to 100, an area from 50 to 150 is
    // cut to 50 to 100.
    if (Change(clip, Intersection(area, viewport))) glScissor(clip.x, clip.y, clip.width, clip.height);
}

void Pass::Apply(const RenderState& state, bool mirrored) {
    SetBlend(state.blend);
    SetDepth(state.depthTest, state.depthWrite);
    SetColorMask(state.colorMask);
    SetStencil(state.stencil);
    // Mirroring reverses the winding on the screen, so the front side has to swap with it.
    if (Change(clockwiseIsFront, !mirrored)) glFrontFace(clockwiseIsFront ? GL_CW : GL_CCW);
    if (Change(current.cull, state.cull)) {
        Switch(GL_CULL_FACE, state.cull != CullMode::Off);
        glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    }
    if (Change(current.offset, state.offset)) {
        Switch(GL_POLYGON_OFFSET_FILL, state.offset != DepthOffset{});
        glPolygonOffset(state.offset.factor, state.offset.units);
    }
}

Bitmap Read(const Surface& surface) {
    Bitmap pixels(surface.width, surface.height);
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    // GL delivers the bottom row first.
    glReadPixels(0, 0, surface.width, surface.height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.Data());
    return pixels;
}

void Copy(const Surface& from, const PixelRect& area, const Surface& to) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    // Both rectangles have the same size, so nothing is scaled.
    glBlitFramebuffer(area.x, area.y, area.x + area.width, area.y + area.height, 0, 0, area.width, area.height,
                      GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

}  // namespace engine::gpu
