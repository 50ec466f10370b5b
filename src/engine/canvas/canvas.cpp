/*
 * Keeps each canvas's place in the tree of canvases, and fits root canvases to their camera. Every
 * canvas caches its parent canvas; changes in the hierarchy arrive through the hooks, which
 * refresh that cache, the shared list of active roots and the marks on drawn content. Scale and
 * camera are read from the root, sorting from the nearest canvas that overrides it. `FitToCamera`
 * sets the scale first, then the placement and size that depend on it.
 */
#include "engine/canvas/canvas.h"

#include "engine/canvas/canvas_scaler.h"
#include "engine/canvas/drawing/canvas_content.h"
#include "engine/canvas/roles.h"
#include "engine/core/class_info.h"
#include "engine/device/screen.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

constexpr float kMinScaleFactor = 0.01f;

// Plain pointers that own nothing; `UpdateRootList` adds and removes them.
std::vector<Canvas*> activeRoots;

/// The height of the camera's view at this distance, in world units.
float ViewHeight(const Camera& camera, float distance) {
    if (camera.orthographic) return 2 * camera.orthographicSize;
    // The field of view is the full vertical angle in degrees: 60 at a distance of 100 gives a
    // height of about 115.5.
    return 2 * distance * std::tan(camera.fieldOfView * kDegToRad / 2);
}

}  // namespace

MIREL_REGISTER(Canvas);

void Canvas::Describe(Fields<Canvas>& fields) {
    fields.Add("renderMode", &Canvas::renderMode)
        .Add("worldCamera", &Canvas::worldCamera)
        .Add("planeDistance", &Canvas::planeDistance)
        .Add("overrideSorting", &Canvas::overrideSorting)
        .Add("sortingLayer", &Canvas::sortingLayer)
        .Add("sortingOrder", &Canvas::sortingOrder);
}

Canvas::Canvas() : content(std::make_unique<CanvasContent>(*this)) {}

Canvas::~Canvas() = default;

Ref<Canvas> Canvas::On(const SceneObject& object) {
    for (Component* component : object.Components()) {
        auto* canvas = dynamic_cast<Canvas*>(component);
        // A dying canvas is passed over, so a search made during its destruction goes on to the
        // next one above.
        if (canvas && !canvas->IsDying()) return canvas;
    }
    return {};
}

Ref<Canvas> Canvas::Above(const Transform& transform) {
    for (const Transform* node = &transform; node; node = node->Parent().Get()) {
        if (Ref<Canvas> canvas = On(node->Owner())) return canvas;
    }
    return {};
}

// Answers from the cache, and searches again only when the cached canvas has gone since. An id of
// 0 means that none was found, and is taken as it is.
Ref<Canvas> Canvas::ParentCanvas() const {
    // A canvas that was never active goes without a hook.
    if (parentCanvas.Id() != 0 && !parentCanvas && !IsDestroyed()) FindParent();
    return parentCanvas;
}

Canvas& Canvas::RootCanvas() const {
    const Ref<Canvas> above = ParentCanvas();
    return above ? above->RootCanvas() : const_cast<Canvas&>(*this);
}

Canvas& Canvas::SortingCanvas() const {
    const Ref<Canvas> above = overrideSorting ? nullptr : ParentCanvas();
    return above ? above->SortingCanvas() : const_cast<Canvas&>(*this);
}

bool Canvas::IsShown() const {
    const Ref<Canvas> above = ParentCanvas();
    return IsActiveAndEnabled() && (!above || above->IsShown());
}

// Written to this canvas alone, while the getter answers for the root. On a nested canvas the mode
// has no effect until it becomes a root itself.
void Canvas::SetRenderMode(RenderMode mode) {
    renderMode = mode;
    FitToCamera();
}

Ref<Camera> Canvas::WorldCamera() const {
    return RootCanvas().worldCamera;
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
    worldCamera = camera;
    FitToCamera();
}

void Canvas::SetScaleFactor(float factor) {
    // Infinity and NaN become 1, while 0 and negative factors become 0.01. `FitToCamera` divides
    // by the result, so it must stay above 0.
    const float usable = std::isfinite(factor) ? std::max(factor, kMinScaleFactor) : 1;
    if (std::exchange(scaleFactor, usable) != usable) TellTree();
}

void Canvas::SetReferencePixelsPerUnit(float pixels) {
    if (pixels > 0 && std::exchange(referencePixelsPerUnit, pixels) != pixels) TellTree();
}

void Canvas::SetOverrideSorting(bool value) {
    if (std::exchange(overrideSorting, value) != value) MarkBothSides();
}

void Canvas::FitToCamera() {
    if (renderMode != RenderMode::ScreenSpaceCamera || !IsRootCanvas()) return;
    // The scaler comes first because the size below is divided by its factor: 1920 by 1080 pixels
    // at a factor of 2 make a canvas of 960 by 540 units.
    if (const auto* scaler = FirstActive<CanvasScaler>(Owner())) {
        SetScaleFactor(scaler->ComputeScaleFactor());
        SetReferencePixelsPerUnit(scaler->referencePixelsPerUnit);
    }

    RectTransform& rectangle = Rectangle();
    const Vector2 size = (worldCamera ? worldCamera->PixelArea().Size() : Screen::Size()) / scaleFactor;
    rectangle.SetAnchors(Vector2::zero, Vector2::zero);
    rectangle.SetPivot({0.5f, 0.5f});
    if (worldCamera && size.y > 0) StandBeforeCamera(size.y);
    rectangle.SetSizeDelta(size);
}

void Canvas::StandBeforeCamera(float height) {
    const Transform& eye = worldCamera->GetTransform();
    const Vector3 position = eye.Position() + eye.Forward() * planeDistance;
    // World units to a unit of the canvas. An orthographic size of 5 shows 10 world units, so a
    // canvas 500 high gets a scale of 0.02 and fills the view exactly.
    const float scale = ViewHeight(*worldCamera, planeDistance) / height;

    // Writing the same placement again would count as a move of every graphic.
    Transform& transform = GetTransform();
    // The current world version is part of the comparison, so the canvas is also placed again
    // after something else has moved it.
    const Stand wanted{ToVector4(position, scale), eye.Rotation(), transform.WorldVersion()};
    if (wanted == lastStand) return;

    const Vector3 outer = transform.Parent() ? transform.Parent()->LossyScale() : Vector3::one;
    // Takes the parent's scale out again: for 0.02 in the world under a parent scaled by 2, the
    // local scale is 0.01. A parent scale of 0 cannot be undone and gives 0.
    const auto within = [scale](float outerScale) { return outerScale != 0 ? scale / outerScale : 0; };
    transform.SetPosition(position);
    transform.SetRotation(wanted.rotation);
    transform.SetLocalScale({within(outer.x), within(outer.y), within(outer.z)});
    lastStand = wanted;
    // Read again after the writes above, which change the version themselves; with the earlier
    // number the next comparison would fail and place the canvas anew.
    lastStand.worldVersion = transform.WorldVersion();
}

bool Canvas::Stand::operator==(const Stand& other) const {
    return Identical(positionAndScale.XYZ(), other.positionAndScale.XYZ()) &&
           positionAndScale.w == other.positionAndScale.w && Identical(rotation, other.rotation) &&
           worldVersion == other.worldVersion;
}

const std::vector<Canvas*>& Canvas::ActiveRoots() {
    return activeRoots;
}

void Canvas::MarkStructureChanged(const Transform& where) {
    if (const Ref<Canvas> canvas = Above(where)) canvas->SortingCanvas().content->MarkStructureChanged();
}

void Canvas::OnAttached() {
    CanvasBehaviour::OnAttached();
    TellTree();
    MarkBothSides();
}

void Canvas::OnEnable() {
    UpdateRootList();
    MarkBothSides();
    FitToCamera();
}

void Canvas::OnDisable() {
    UpdateRootList();
    MarkBothSides();
}

void Canvas::OnDestroy() {
    TellTree();
    MarkBothSides();
}

void Canvas::OnParentChanged() {
    // Kept before `FindParent` overwrites it, so that the tree is told only if the parent canvas
    // really differs.
    const Ref<Canvas> before = parentCanvas;
    FindParent();
    if (parentCanvas != before) TellTree();
    MarkBothSides();
}

void Canvas::OnCanvasChanged() {
    // The order matters: whether this canvas belongs in the list of roots depends on the parent
    // just found.
    FindParent();
    UpdateRootList();
}

void Canvas::FindParent() const {
    const Ref<Transform> above = GetTransform().Parent();
    // The search starts at the parent transform, or the canvas would find itself.
    parentCanvas = above ? Above(*above) : nullptr;
}

void Canvas::UpdateRootList() {
    const bool belongs = IsActiveAndEnabled() && IsRootCanvas();
    // The flag mirrors membership in the list, so repeated calls neither add a canvas twice nor
    // mark its content without need.
    if (std::exchange(listedAsRoot, belongs) == belongs) return;
    content->MarkStructureChanged();
    if (belongs) {
        activeRoots.push_back(this);
    } else {
        std::erase(activeRoots, this);
    }
}

// A canvas may draw its graphics itself or leave them to the sorting canvas above. A change can
// move them from one to the other, so both have to collect again.
void Canvas::MarkBothSides() {
    content->MarkStructureChanged();
    if (const Ref<Canvas> above = ParentCanvas()) above->SortingCanvas().content->MarkStructureChanged();
}

void Canvas::TellTree() {
    for (const Ref<CanvasBehaviour>& behaviour : GetComponentsInChildren<CanvasBehaviour>(Inactive::Include)) {
        // A hook may destroy behaviours that are still to come in the list, hence the test before
        // each call.
        if (behaviour) Log::Guarded([&] { behaviour->OnCanvasChanged(); });
    }
}

}  // namespace engine
