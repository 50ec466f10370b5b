#pragma once

#include "engine/render/effects/facing_renderer.h"

namespace engine {

/// The base of lines and trails: a band through points. Width, colour and the texture's u change evenly along its
/// length, from the first point to the last.
class RibbonRenderer : public FacingRenderer {
public:
    static void Describe(Fields<RibbonRenderer>& fields);

    Bounds WorldBounds() const final;

    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::white;
    Color endColor = Color::white;

private:
    /// Appends the points, in world space.
    virtual void CollectPoints(std::vector<Vector3>& points) const = 0;

    void Build(const View& view, MeshData& data) final;
    /// Without repeats; valid until the next call.
    const std::vector<Vector3>& Points() const;
};

}  // namespace engine
