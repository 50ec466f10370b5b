#pragma once

#include <memory>
#include <string>

#include "engine/canvas/canvas_behaviour.h"

namespace engine {

class CanvasContent;

/// Draws the graphics below it, in sibling order. Switching it off hides them, with the canvases nested in it.
///
/// A root canvas decides camera and scale for all that are nested in it. A nested one is drawn as a part of its parent
/// unless it overrides sorting.
class Canvas final : public CanvasBehaviour {
public:
    enum class RenderMode {
        /// It places and sizes itself to fill its camera's view, and only that camera draws it.
        ScreenSpaceCamera = 1,
        /// An object like any other, drawn by every camera that sees its layer.
        WorldSpace = 2,
    };

    static void Describe(Fields<Canvas>& fields);
    Canvas();
    ~Canvas() override;

    /// The object's own canvas, unless that is being destroyed.
    static Ref<Canvas> On(const SceneObject& object);
    /// The nearest canvas on this transform's object or above it, switched on or not.
    static Ref<Canvas> Above(const Transform& transform);

    bool IsRootCanvas() const { return !ParentCanvas(); }
    Ref<Canvas> ParentCanvas() const;
    Canvas& RootCanvas() const;
    /// The nearest canvas from this one upward that is a root or overrides sorting.
    Canvas& SortingCanvas() const;
    /// Whether it and all canvases above it are active and enabled.
    bool IsShown() const;

    // These getters answer for the root canvas.
    RenderMode GetRenderMode() const { return RootCanvas().renderMode; }
    void SetRenderMode(RenderMode mode);
    Ref<Camera> WorldCamera() const;
    void SetWorldCamera(const Ref<Camera>& camera);
    /// Screen pixels to a unit of the canvas; always above 0.
    float ScaleFactor() const { return RootCanvas().scaleFactor; }
    void SetScaleFactor(float factor);
    /// A sprite of this many pixels per unit has one pixel to a unit of the canvas.
    float ReferencePixelsPerUnit() const { return RootCanvas().referencePixelsPerUnit; }
    void SetReferencePixelsPerUnit(float pixels);

    bool OverrideSorting() const { return overrideSorting; }
    void SetOverrideSorting(bool value);
    // These getters answer for the sorting canvas.
    const std::string& SortingLayerName() const { return SortingCanvas().sortingLayer; }
    void SetSortingLayerName(std::string name) { sortingLayer = std::move(name); }
    int SortingOrder() const { return SortingCanvas().sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    /// Applies a root canvas's scaler and fits it to its camera. Every canvas update does this.
    void FitToCamera();

    // For the canvas system's own classes.

    /// The root canvases that are active and enabled, oldest first; valid until a canvas changes.
    static const std::vector<Canvas*>& ActiveRoots();
    /// Notes that graphics, masks, groups or canvases have come, gone or changed places at this transform.
    static void MarkStructureChanged(const Transform& where);
    /// What a sorting canvas draws.
    CanvasContent& Content() const { return *content; }

private:
    /// What a root canvas was last placed for.
    struct Stand {
        Vector4 positionAndScale;
        Quaternion rotation;
        std::uint32_t worldVersion = 0;

        bool operator==(const Stand& other) const;
    };

    void OnAttached() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnParentChanged() override;
    void OnCanvasChanged() override;

    void StandBeforeCamera(float height);
    void FindParent() const;
    void UpdateRootList();
    void MarkBothSides();
    void TellTree();

    RenderMode renderMode = RenderMode::WorldSpace;
    Ref<Camera> worldCamera;
    float planeDistance = 100;  // how far before the camera it stands
    bool overrideSorting = false;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;

    float scaleFactor = 1;
    float referencePixelsPerUnit = 100;
    mutable Ref<Canvas> parentCanvas;
    Stand lastStand;
    bool listedAsRoot = false;
    std::unique_ptr<CanvasContent> content;
};

}  // namespace engine
