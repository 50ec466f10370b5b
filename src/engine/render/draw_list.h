#pragma once

#include <array>
#include <optional>
#include <vector>

#include "engine/core/layers.h"
#include "engine/core/ref.h"
#include "engine/math/shapes.h"
#include "engine/render/render_state.h"

namespace engine {

class Camera;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class Texture;

/// The one order of drawing, field by field. Items that agree in all of them draw in the order in which they were
/// added.
struct DrawOrder {
    /// From SortingLayers::Rank.
    int sortingLayer = 0;
    int sortingOrder = 0;
    int queue = RenderQueues::kTransparent;
    /// From DrawList::DepthOf.
    float depth = 0;
    int hierarchy = 0;
};

/// A rectangle in the plane z = 0 of some space. Drawing is cut to the upright box round it on the screen.
struct ClipArea {
    Rect rect;
    Matrix4 toWorld;
};

/// One sub-mesh with one material. What it points to must stay as it is until the camera has drawn.
struct DrawItem {
    const Mesh* mesh = nullptr;
    std::size_t subMesh = 0;
    const Material* material = nullptr;
    Matrix4 localToWorld;
    DrawOrder order;
    /// The object's layer, which decides whether the light reaches it.
    int layer = 0;

    /// Takes the place of the material's "_MainTex".
    const Texture* mainTexture = nullptr;
    /// Laid over the material's values.
    const PropertyBlock* properties = nullptr;
    /// The matrices of a skinned mesh.
    const Texture* bones = nullptr;

    std::optional<ClipArea> clip;
    /// Takes the place of the shader's.
    std::optional<StencilState> stencil;
    /// False for what only marks the stencil buffer.
    bool writesColor = true;

    /// Whether it has a material, and a sound mesh with something in that sub-mesh.
    bool IsDrawable() const;
};

class DrawList;

/// Whatever cameras draw: a renderer or a canvas.
class DrawSource {
public:
    DrawSource() = default;
    DrawSource(const DrawSource&) = delete;
    virtual ~DrawSource() { StopDrawing(); }

    /// Adds what this camera sees. It may be asked twice for one picture, and must run no game code.
    virtual void Submit(DrawList& list) = 0;

protected:
    // Between these two calls every camera asks it. Both are harmless when repeated.
    void StartDrawing();
    void StopDrawing();

private:
    int sourceIndex = -1;
};

/// What one camera is about to draw.
class DrawList {
public:
    const Camera& GetCamera() const { return *camera; }
    bool SeesLayer(int layer) const { return (cullingMask & Layers::Bit(layer)) != 0; }
    /// False when the box, in world space, lies wholly outside the view.
    bool Sees(const Bounds& bounds) const;
    /// How far a world point lies in front of the camera.
    float DepthOf(Vector3 point) const { return Dot(depthRow, ToVector4(point, 1)); }

    /// Ignores an item that is not drawable.
    void Add(const DrawItem& item);
    /// Has the renderer's before-draw event raised for this camera.
    void RequestHook(Renderer& renderer);

    /// Starts over, asks every source and sorts.
    void Gather(const Camera& viewer);
    std::vector<Ref<Renderer>> TakeHooks();
    const std::vector<const DrawItem*>& InOrder() const { return sorted; }

private:
    const Camera* camera = nullptr;
    LayerMask cullingMask = 0;
    /// The faces of the view, with their normals pointing in.
    std::array<Vector4, 6> planes;
    Vector4 depthRow;
    std::vector<DrawItem> items;
    std::vector<const DrawItem*> sorted;
    std::vector<Ref<Renderer>> hooks;
};

}  // namespace engine
