#pragma once

#include <memory>
#include <optional>

#include "engine/math/shapes.h"

namespace engine {

class Mesh;
class Transform;

/// A box, a sphere or triangles somewhere in the world: all that the engine knows of the collision library.
class CollisionShape {
public:
    struct Hit {
        Vector3 point;
        Vector3 normal;
    };

    static std::unique_ptr<CollisionShape> Box(Vector3 center, Vector3 size);
    static std::unique_ptr<CollisionShape> Sphere(Vector3 center, float radius);
    /// Shapes of one mesh share their search tree. Null for a mesh without usable triangles.
    static std::unique_ptr<CollisionShape> Triangles(const Mesh& mesh);

    virtual ~CollisionShape();

    void Place(const Transform& transform);
    /// False where its place or size is not finite, or it has been scaled to nothing.
    bool IsSolid() const { return solid; }

    /// The first hit within `length` of the ray's origin; its direction has length 1.
    std::optional<Hit> Cast(const Ray& ray, float length) const;
    /// Two sets of triangles never do.
    bool Overlaps(const CollisionShape& other) const;

protected:
    struct Object;

    explicit CollisionShape(Vector3 center);

    /// Gives the object its shape at this scale; false if nothing is left of it.
    virtual bool Resize(Vector3 scale) = 0;
    /// In the shape's own space: moved and turned with it, but not scaled.
    virtual std::optional<Hit> CastLocally(Vector3 from, Vector3 to) const = 0;

    std::unique_ptr<Object> object;

private:
    Vector3 center;
    Bounds bounds;
    bool solid = false;
};

}  // namespace engine
