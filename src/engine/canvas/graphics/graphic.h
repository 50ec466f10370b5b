#pragma once

#include "engine/canvas/canvas_behaviour.h"
#include "engine/canvas/graphics/canvas_renderer.h"

namespace engine {

/// Something that a canvas draws and that pointers can hit; by itself, a rectangle of one colour. Masks clip every
/// graphic. Setters only mark it dirty: it is rebuilt in the next canvas update, once.
class Graphic : public CanvasBehaviour {
public:
    static void Describe(Fields<Graphic>& fields);

    /// The shared material of the graphics that have none, on the shader "UI/Default".
    static const Ref<Material>& DefaultMaterial();

    /// How many graphics have been rebuilt since the start of the run.
    static std::int64_t TotalRebuilds();

    Color GetColor() const { return color; }
    void SetColor(Color value);
    /// Empty while it draws with the default material.
    const Ref<Material>& GetMaterial() const { return material; }
    void SetMaterial(const Ref<Material>& value);
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    /// The texture to draw with: that of the material if there is one, else white.
    virtual Ref<Texture> MainTexture() const;
    /// Whether something that it shows has been destroyed. It then draws nothing.
    virtual bool HasLostContent() const { return false; }
    /// Sizes the rectangle to the content, if the graphic has such a size.
    virtual void SetNativeSize() {}

    // Marks on a graphic that is not active are dropped, since enabling it sets them all.
    virtual void SetVerticesDirty();
    virtual void SetMaterialDirty();
    virtual void SetLayoutDirty();
    void SetAllDirty();

    /// The graphic's own hit test, for a screen point that lies in its rectangle. The filters are asked afterwards.
    virtual bool Raycast(Vector2 screenPoint, const Ref<Camera>& camera);

    CanvasRenderer& GetRenderer() { return renderer; }
    const CanvasRenderer& GetRenderer() const { return renderer; }

    // Those of its root canvas; 1 and 100 without one.
    float CanvasScaleFactor() const;
    float ReferencePixelsPerUnit() const;

    void Rebuild(RebuildPhase phase) override;

protected:
    /// Fills the empty `mesh`.
    virtual void OnPopulateMesh(VertexHelper& mesh);
    /// Populates, runs the object's mesh modifiers, and hands the result to the renderer.
    virtual void UpdateGeometry();
    /// Hands the material and MainTexture() to the renderer.
    virtual void UpdateMaterial();

    /// Collapses the anchors and gives the rectangle this size.
    void ApplyNativeSize(Vector2 size);

    void OnEnable() override;
    void OnDisable() override;
    void OnRectSizeChanged() override;
    void OnParentChanged() override;
    void OnCanvasChanged() override;

private:
    /// The canvas's scale factor and reference pixels per unit.
    Vector2 CanvasDensity() const;

    Color color = Color::white;
    Ref<Material> material;
    bool raycastTarget = true;

    CanvasRenderer renderer;
    Vector2 knownDensity;
    bool verticesDirty = false;
    bool materialDirty = false;
};

}  // namespace engine
