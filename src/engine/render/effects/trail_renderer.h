#pragma once

#include "engine/render/effects/ribbon_renderer.h"

namespace engine {

/// A band from its object back along the way that it has come. Disabling it clears it.
class TrailRenderer final : public RibbonRenderer {
public:
    static void Describe(Fields<TrailRenderer>& fields);

    /// The trail begins anew from where the object is after the next updates.
    void Clear() { marks.clear(); }

    /// Game seconds until a piece of the trail is gone.
    float lifetime = 1;
    /// How far the object moves before the band gets another point.
    float minDistance = 0.1f;

private:
    struct Mark {
        Vector3 position;
        /// When the object was last here.
        double time;
    };

    void OnLateUpdate() override;
    void OnDisable() override;
    void CollectPoints(std::vector<Vector3>& points) const override;

    /// Oldest first.
    std::vector<Mark> marks;
};

}  // namespace engine
