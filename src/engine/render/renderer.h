#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"

namespace engine {

/// Draws geometry with one material for each sub-mesh; further materials draw the last sub-mesh again. An empty slot
/// draws nothing. A derived class that overrides the enable or disable hook calls this one's.
class Renderer : public Behaviour, public DrawSource {
public:
    static void Describe(Fields<Renderer>& fields);

    const std::vector<Ref<Material>>& SharedMaterials() const { return sharedMaterials; }
    /// The first one, or none.
    Ref<Material> SharedMaterial() const;
    // Both release the copies.
    void SetSharedMaterials(std::vector<Ref<Material>> materials);
    void SetSharedMaterial(Ref<Material> material);

    /// The renderer's own copies of its shared materials: made at the first call, and drawn from then on. A copy that
    /// is destroyed gives way to its shared material. A copy of the renderer starts without them.
    std::vector<Ref<Material>> MaterialCopies();
    /// None for a slot that is empty or does not exist.
    Ref<Material> MaterialCopy(std::size_t slot = 0);
    /// Lets go of the copies, which live on only while something else refers to them.
    void ReleaseMaterialCopies() { copies.clear(); }

    /// Values that this renderer alone lays over all its materials.
    PropertyBlock& Properties() { return properties; }

    const std::string& SortingLayer() const { return sortingLayer; }
    void SetSortingLayer(std::string name) { sortingLayer = std::move(name); }
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int order) { sortingOrder = order; }

    // Stored only: the engine draws no shadows by itself.
    bool CastsShadows() const { return castShadows; }
    void SetCastsShadows(bool value) { castShadows = value; }
    void SetReceivesShadows(bool value) { receiveShadows = value; }

    /// Encloses what it draws.
    virtual Bounds WorldBounds() const = 0;

    /// Raised for each camera that sees this renderer, before that camera draws anything. Subscribers may render
    /// other cameras.
    Event<Camera&> onWillDraw;

protected:
    struct Geometry {
        /// Null draws nothing.
        const Mesh* mesh = nullptr;
        Matrix4 localToWorld;
        const Texture* bones = nullptr;
    };

    /// Asked only when the camera sees the bounds. The mesh may be rebuilt for each camera.
    virtual Geometry GeometryFor(const Camera& camera) = 0;

    void OnEnable() override { StartDrawing(); }
    void OnDisable() override { StopDrawing(); }

private:
    void Submit(DrawList& list) final;
    void MakeCopies();

    std::vector<Ref<Material>> sharedMaterials;
    std::vector<Ref<Material>> copies;
    PropertyBlock properties;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    bool castShadows = true;
    bool receiveShadows = true;
};

}  // namespace engine
