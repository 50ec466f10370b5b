/*
 * Keeps the list of enabled cameras, draws them in the Draw phase and converts points between
 * world, viewport and screen. A camera enters the list in OnEnable and leaves it in OnDisable.
 * DrawCameras clears the screen, sorts a copy of the list by depth and calls Render, which makes
 * the camera current and hands over to DrawPicture. The conversions rest on WorldToCamera,
 * Projection and PixelArea, so a matrix that was set by hand affects them as well as the drawing.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/core/class_info.h"
#include "engine/core/frame.h"
#include "engine/core/log.h"
#include "engine/device/screen.h"
#include "engine/device/window.h"
#include "engine/render/camera_picture.h"
#include "engine/render/material.h"
#include "engine/render/painter.h"

namespace engine {
namespace {

// In the order of enabling, which decides which camera Main finds first. The pointers are raw, so
// OnDisable has to take each one out.
std::vector<Camera*> enabledCameras;
Ref<Camera> currentCamera;

// Equal depths fall back to the id, which keeps the order the same from frame to frame. NaN counts
// as 0, since it would break the ordering that std::sort relies on.
void ListByDepth(std::vector<Ref<Camera>>& list) {
    const auto key = [](const Ref<Camera>& camera) {
        return std::pair(std::isnan(camera->depth) ? 0 : camera->depth, camera.Id());
    };
    list.assign(enabledCameras.begin(), enabledCameras.end());
    std::sort(list.begin(), list.end(), [&](const Ref<Camera>& a, const Ref<Camera>& b) { return key(a) < key(b); });
}

/// What no viewport covers must not keep an earlier frame.
void ClearScreen() {
    Painter painter(nullptr, gpu::ScreenSurface().Area());
    painter.ClearColor(Color::black);
    painter.ClearDepthAndStencil();
}

void DrawCameras() {
    if (!Window::IsOpen()) return;
    ClearScreen();
    static std::vector<Ref<Camera>> cameras;
    // Rendering runs game code that may disable or destroy cameras, so the loop goes through a
    // copy made of references and tests each one again just before its turn. A camera that is
    // enabled meanwhile waits for the next frame.
    ListByDepth(cameras);
    for (const Ref<Camera>& camera : cameras) {
        if (camera && camera->IsActiveAndEnabled()) camera->Render();
    }
    cameras.clear();
}

const Frame::System drawCameras{Frame::Phase::Draw, &DrawCameras};

/// The subscribers that a run set go with it.
void ForgetDrawnHandlers() {
    Camera::OnDrawn().Clear();
}

const Frame::System forgetDrawnHandlers{Frame::Phase::Restart, &ForgetDrawnHandlers};

}  // namespace

MIREL_REGISTER(Camera);

void Camera::Describe(Fields<Camera>& fields) {
    fields.Add("depth", &Camera::depth)
        .Add("cullingMask", &Camera::cullingMask)
        .Add("eventMask", &Camera::eventMask)
        .Add("clearMode", &Camera::clearMode)
        .Add("backgroundColor", &Camera::backgroundColor)
        .Add("skyBox", &Camera::skyBox)
        .Add("viewport", &Camera::viewport)
        .Add("orthographic", &Camera::orthographic)
        .Add("fieldOfView", &Camera::fieldOfView)
        .Add("orthographicSize", &Camera::orthographicSize)
        .Add("nearPlane", &Camera::nearPlane)
        .Add("farPlane", &Camera::farPlane)
        .Add("drawsDepthTexture", &Camera::drawsDepthTexture)
        .Add("drawsDepthNormalsTexture", &Camera::drawsDepthNormalsTexture);
}

std::vector<Ref<Camera>> Camera::All() {
    std::vector<Ref<Camera>> cameras;
    ListByDepth(cameras);
    return cameras;
}

Ref<Camera> Camera::Main() {
    for (Camera* camera : enabledCameras) {
        if (camera->Owner().Tag() == "MainCamera") return camera;
    }
    return nullptr;
}

Ref<Camera> Camera::Current() {
    return currentCamera;
}

void Camera::SetCurrent(Ref<Camera> camera) {
    currentCamera = std::move(camera);
}

Event<Camera&>& Camera::OnDrawn() {
    static Event<Camera&> event;
    return event;
}

void Camera::OnEnable() {
    enabledCameras.push_back(this);
}

void Camera::OnDisable() {
    std::erase(enabledCameras, this);
}

Vector2 Camera::TargetSize() const {
    return targetTexture ? targetTexture->Size() : Screen::Size();
}

Rect Camera::PixelArea() const {
    const Vector2 size = TargetSize();
    return {viewport.x * size.x, viewport.y * size.y, viewport.width * size.x, viewport.height * size.y};
}

void Camera::SetPixelArea(const Rect& area) {
    const Vector2 size = TargetSize();
    viewport = {area.x / size.x, area.y / size.y, area.width / size.x, area.height / size.y};
}

float Camera::Aspect() const {
    if (customAspect) return *customAspect;
    const Rect area = PixelArea();
    // An empty area yields 1, so that the aspect never comes from a division by zero.
    return area.width > 0 && area.height > 0 ? area.width / area.height : 1;
}

Matrix4 Camera::WorldToCamera() const {
    if (customView) return *customView;
    const Transform& transform = GetTransform();
    // The object faces +z while camera space looks along -z, hence the mirrored axis: a point 5
    // units ahead gets z = -5.
    return Inverse(Matrix4::TRS(transform.Position(), transform.Rotation(), {1, 1, -1}));
}

Matrix4 Camera::Projection() const {
    if (customProjection) return *customProjection;
    if (!orthographic) return Matrix4::Perspective(fieldOfView, Aspect(), nearPlane, farPlane);
    const float halfWidth = orthographicSize * Aspect();
    return Matrix4::Ortho(-halfWidth, halfWidth, -orthographicSize, orthographicSize, nearPlane, farPlane);
}

Matrix4 Camera::ObliqueProjection(Vector4 plane) const {
    // The new far plane goes through the corner of the view that lies farthest from the new near plane.
    Matrix4 projection = Projection();
    const Vector4 corner = Inverse(projection) * Vector4{Sign(plane.x), Sign(plane.y), 1, 1};
    // On the plane the product with `scaled` is 0, so clip z equals -w, the near limit. At the
    // corner the product is 2 and w is 1, so z is 2 - 1 = 1, the far limit.
    const Vector4 scaled = plane * (2 / Dot(plane, corner));
    for (int column = 0; column < 4; ++column) projection(2, column) = scaled[column] - projection(3, column);
    return projection;
}

Vector3 Camera::WorldToViewportPoint(Vector3 point) const {
    const Vector3 inView = WorldToCamera().MultiplyPoint(point);
    const Vector4 clip = Projection() * ToVector4(inView, 1);
    if (clip.w == 0) return {0, 0, -inView.z};
    return {clip.x / clip.w / 2 + 0.5f, clip.y / clip.w / 2 + 0.5f, -inView.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 point) const {
    const Vector3 fraction = WorldToViewportPoint(point);
    const Rect area = PixelArea();
    return {area.x + fraction.x * area.width, area.y + fraction.y * area.height, fraction.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 point) const {
    const Rect area = PixelArea();
    const Vector2 clip{area.width > 0 ? (point.x - area.x) / area.width * 2 - 1 : 0,
                       area.height > 0 ? (point.y - area.y) / area.height * 2 - 1 : 0};
    // Solved for the known depth; going through the inverse projection would lose digits with a distant far plane.
    const Matrix4 projection = Projection();
    const Vector4 onAxis = projection * Vector4{0, 0, -point.z, 1};
    // Solves x * projection(0, 0) + onAxis.x = clip.x * w for x. With an orthographic half width
    // of 10, projection(0, 0) is 0.1 and w is 1, so clip.x = 0.5 gives x = 5. This needs a
    // projection in which x and y do not mix and w depends on depth alone.
    const Vector3 inView{(clip.x * onAxis.w - onAxis.x) / projection(0, 0),
                         (clip.y * onAxis.w - onAxis.y) / projection(1, 1), -point.z};
    return Inverse(WorldToCamera()).MultiplyPoint(inView);
}

Ray Camera::ScreenPointToRay(Vector2 point) const {
    const Vector3 start = ScreenToWorldPoint(ToVector3(point, nearPlane));
    return {start, Normalized(ScreenToWorldPoint(ToVector3(point, farPlane)) - start)};
}

void Camera::Render() {
    // The window is tested first, so that a closed one does not leave the flag set. The flag keeps
    // a hook that renders this same camera from recursing.
    if (!Window::IsOpen() || std::exchange(rendering, true)) return;
    const Ref<Camera> previous = std::exchange(currentCamera, this);
    Log::Guarded([this] { DrawPicture(*this); });
    // A handler that made another camera current keeps its choice.
    if (currentCamera == this) currentCamera = previous;
    rendering = false;
}

}  // namespace engine
