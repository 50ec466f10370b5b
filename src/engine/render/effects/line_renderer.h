#pragma once

#include "engine/render/effects/ribbon_renderer.h"

namespace engine {

/// A band through given points.
class LineRenderer final : public RibbonRenderer {
public:
    static void Describe(Fields<LineRenderer>& fields);

    /// Throws std::out_of_range.
    void SetPosition(size_t index, Vector3 position) { positions.at(index) = position; }

    std::vector<Vector3> positions = {Vector3::zero, Vector3::forward};
    /// Otherwise the points move with the object.
    bool worldSpace = true;

private:
    void CollectPoints(std::vector<Vector3>& points) const override;
};

}  // namespace engine
