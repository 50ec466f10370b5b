/*
 * Wraps Bullet's shapes for line casts and overlap tests. Place puts rotation and position into
 * the Bullet object and hands the scale to Resize, which sizes the shape and tells whether it can
 * be hit; from that come the world bounds. Cast cuts the line down to those bounds, turns it into
 * the object's local space, lets the shape's CastLocally find the hit and turns that back.
 * Overlaps compares the bounds first and then asks one shared Bullet world about the pair. Place
 * has to run before either of them.
 */
#include "engine/physics/collision_shape.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <map>

#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace engine {

struct CollisionShape::Object : btCollisionObject {};

namespace {

/// Room around the bounds, so that a line cut down to them still starts outside the shape.
constexpr float kBoundsMargin = 0.05f;

btVector3 ToBullet(Vector3 v) {
    return {v.x, v.y, v.z};
}

Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

/// The stretch of a ray, as distances from its origin, that lies within bounds.
std::optional<std::pair<float, float>> Crossing(const Ray& ray, float length, const Bounds& bounds) {
    // Narrows the stretch axis by axis. A ray from 0 along x with length 100, against a center of
    // 10 and extents of 1, has its middle at 10 and half at 1, and so goes from 0..100 to 9..11.
    float enter = 0;
    float leave = length;
    for (int axis = 0; axis < 3; ++axis) {
        const float offset = bounds.center[axis] - ray.origin[axis];
        // A ray that runs parallel to this pair of sides has no distance to divide out: it lies
        // between them all the way or misses.
        if (ray.direction[axis] == 0) {
            if (std::abs(offset) > bounds.extents[axis]) return std::nullopt;
            continue;
        }
        const float middle = offset / ray.direction[axis];
        const float half = bounds.extents[axis] / std::abs(ray.direction[axis]);
        enter = std::max(enter, middle - half);
        leave = std::min(leave, middle + half);
    }
    // Bounds behind the origin end with `leave` below zero and so give nothing.
    return enter < leave ? std::optional(std::pair(enter, leave)) : std::nullopt;
}

std::optional<CollisionShape::Hit> CastAt(const btCollisionObject& object, Vector3 from, Vector3 to) {
    const btTransform start(btQuaternion::getIdentity(), ToBullet(from));
    const btTransform end(btQuaternion::getIdentity(), ToBullet(to));
    btCollisionWorld::ClosestRayResultCallback result(start.getOrigin(), end.getOrigin());
    // The object's own transform is not used: the identity is passed in its place, so the line,
    // the hit and the normal are all in the object's local space.
    btCollisionWorld::rayTestSingle(start, end, const_cast<btCollisionObject*>(&object), object.getCollisionShape(),
                                    btTransform::getIdentity(), result);
    if (!result.hasHit()) return std::nullopt;
    return CollisionShape::Hit{LerpUnclamped(from, to, result.m_closestHitFraction),
                               FromBullet(result.m_hitNormalWorld)};
}

class BoxShape final : public CollisionShape {
public:
    BoxShape(Vector3 center, Vector3 size) : CollisionShape(center), size(size) {}

private:
    bool Resize(Vector3 scale) override {
        // A negative scale mirrors the box, which changes nothing about it: size 2 with scale -3
        // gives a half of 3, not -3.
        half = ToBullet(Scale(size, scale) / 2).absolute();
        box.emplace(half);
        // Bullet gives a box a margin by default. Without it, the bounds follow the half size
        // exactly.
        box->setMargin(0);
        object->setCollisionShape(&*box);
        return true;
    }

    /// The general cast at a convex shape only comes near the surface, and actors stand on boxes.
    std::optional<Hit> CastLocally(Vector3 from, Vector3 to) const override {
        // Also an input: btRayAabb looks no further along the line than this share, so it has to
        // start at 1.
        btScalar share = 1;
        btVector3 normal;
        // A line that starts inside the box does not hit it.
        const bool hit = !TestPointAgainstAabb2(-half, half, ToBullet(from)) &&
                         btRayAabb(ToBullet(from), ToBullet(to), -half, half, share, normal);
        if (!hit) return std::nullopt;
        const Vector3 axis = FromBullet(normal);
        // The normal is turned to face the start of the line: for a line along +x, (1, 0, 0)
        // becomes (-1, 0, 0).
        return Hit{LerpUnclamped(from, to, share), Dot(axis, to - from) > 0 ? -axis : axis};
    }

    Vector3 size;
    btVector3 half;
    std::optional<btBoxShape> box;
};

class SphereShape final : public CollisionShape {
public:
    SphereShape(Vector3 center, float radius) : CollisionShape(center), radius(radius) {}

private:
    bool Resize(Vector3 scale) override {
        const btVector3 radii = ToBullet(scale * radius).absolute();
        // A radius of 0.5 with scales 1, -4 and 2 gives 0.5, 2 and 1, of which 2 is used.
        sphere.setUnscaledRadius(radii[radii.maxAxis()]);
        object->setCollisionShape(&sphere);
        return sphere.getRadius() > 0;
    }

    std::optional<Hit> CastLocally(Vector3 from, Vector3 to) const override {
        // The center is the local origin, so the length of `from` is its distance from the center.
        // As with the box, a line from inside hits nothing.
        return Length(from) > sphere.getRadius() ? CastAt(*object, from, to) : std::nullopt;
    }

    float radius;
    btSphereShape sphere{1};
};

/// A copy of a mesh's triangles, with the tree that finds them.
struct TriangleTree {
    // Bullet's index array points into the two vectors and copies nothing, so they must come first
    // among the members and stay unchanged, and the tree must not be copied or moved. The
    // compressed form packs the part and the triangle number into 31 bits, so it is used only
    // while the triangles fit into what the part leaves.
    TriangleTree(std::vector<Vector3> points, std::vector<int> corners)
        : positions(std::move(points)),
          indices(std::move(corners)),
          triangles(static_cast<int>(indices.size() / 3), indices.data(), 3 * sizeof(int),
                    static_cast<int>(positions.size()), &positions[0].x, sizeof(Vector3)),
          shape(&triangles, indices.size() / 3 < (1u << (31 - MAX_NUM_PARTS_IN_BITS))) {}

    static std::shared_ptr<TriangleTree> Of(const Mesh& mesh) {
        // Shapes of the same mesh and version share one tree, which lives as long as one of them
        // holds it. The map itself is never destroyed, so shapes can still be made while other
        // statics are torn down.
        static auto* const trees = new std::map<std::pair<int, std::uint32_t>, std::weak_ptr<TriangleTree>>;
        std::erase_if(*trees, [](const auto& entry) { return entry.second.expired(); });
        // This adds an empty entry for a new key. If no tree comes of it, the entry counts as
        // expired and the next call erases it.
        std::weak_ptr<TriangleTree>& known = (*trees)[{mesh.InstanceId(), mesh.Version()}];
        if (!known.expired()) return known.lock();

        if (!mesh.IsSound() || mesh.Data().topology != Topology::Triangles) return nullptr;
        const std::vector<Vector3>& positions = mesh.Data().positions;
        std::vector<int> indices;
        for (const auto& corners : mesh.Data().subMeshes) indices.insert(indices.end(), corners.begin(), corners.end());
        // One position that is not finite would spoil the bounds from which the tree is built.
        if (indices.size() < 3 || !std::all_of(positions.begin(), positions.end(), IsFinite<Vector3>)) return nullptr;

        auto tree = std::make_shared<TriangleTree>(positions, std::move(indices));
        known = tree;
        return tree;
    }

    std::vector<Vector3> positions;
    std::vector<int> indices;
    btTriangleIndexVertexArray triangles;
    btBvhTriangleMeshShape shape;
};

class TriangleShape final : public CollisionShape {
public:
    // Needs a tree that is not null. The scaled shape serves the bounds and the overlap test, the
    // unscaled object the casts.
    explicit TriangleShape(std::shared_ptr<TriangleTree> triangles)
        : CollisionShape(Vector3::zero), tree(std::move(triangles)), scaled(&tree->shape, {1, 1, 1}) {
        unscaled.setCollisionShape(&tree->shape);
    }

private:
    bool Resize(Vector3 newScale) override {
        scale = newScale;
        scaled.setLocalScaling(ToBullet(scale));
        object->setCollisionShape(&scaled);
        // CastLocally divides by each scale, so a shape flattened to zero must not count as solid.
        return scale.x * scale.y * scale.z != 0;
    }

    /// Scaling the line instead lets the cast follow it through the tree; the scaled shape would search its whole box.
    std::optional<Hit> CastLocally(Vector3 from, Vector3 to) const override {
        const Vector3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
        const std::optional<Hit> hit = CastAt(unscaled, Scale(from, inverse), Scale(to, inverse));
        if (!hit) return std::nullopt;
        // Points scale back directly, normals by the inverse, or they would not stay at right
        // angles to the surface: with scale (2, 1, 1), a normal of (0.71, 0.71, 0) becomes (0.45,
        // 0.89, 0).
        return Hit{Scale(hit->point, scale), Normalized(Scale(hit->normal, inverse))};
    }

    std::shared_ptr<TriangleTree> tree;
    btScaledBvhTriangleMeshShape scaled;
    btCollisionObject unscaled;
    Vector3 scale;
};

/// Knows the test for each pair of shapes. It holds no objects.
struct Tester {
    static btDefaultCollisionConstructionInfo SmallPools() {
        btDefaultCollisionConstructionInfo info;
        // Bullet reserves these pools up front. Only one pair is tested at a time, so small ones
        // do.
        info.m_defaultMaxPersistentManifoldPoolSize = info.m_defaultMaxCollisionAlgorithmPoolSize = 16;
        return info;
    }

    btDefaultCollisionConfiguration configuration{SmallPools()};
    btCollisionDispatcher dispatcher{&configuration};
    // It can do without a broadphase because no object is ever added to it; pairs are handed in
    // directly.
    btCollisionWorld world{&dispatcher, nullptr, &configuration};
};

struct AnyContact : btCollisionWorld::ContactResultCallback {
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet may also report points that are still apart, with a distance above zero. Those do
        // not count, while touching does.
        found |= point.getDistance() <= 0;
        return 0;
    }

    bool found = false;
};

}  // namespace

CollisionShape::CollisionShape(Vector3 center) : object(std::make_unique<Object>()), center(center) {}
CollisionShape::~CollisionShape() = default;

std::unique_ptr<CollisionShape> CollisionShape::Box(Vector3 center, Vector3 size) {
    return std::make_unique<BoxShape>(center, size);
}

std::unique_ptr<CollisionShape> CollisionShape::Sphere(Vector3 center, float radius) {
    return std::make_unique<SphereShape>(center, radius);
}

std::unique_ptr<CollisionShape> CollisionShape::Triangles(const Mesh& mesh) {
    std::shared_ptr<TriangleTree> tree = TriangleTree::Of(mesh);
    return tree ? std::make_unique<TriangleShape>(std::move(tree)) : nullptr;
}

void CollisionShape::Place(const Transform& transform) {
    const Quaternion turn = transform.Rotation();
    object->setWorldTransform(
        btTransform({turn.x, turn.y, turn.z, turn.w}, ToBullet(transform.TransformPoint(center))));
    // Comes before the bounds are read, since Resize is what gives the object its collision shape.
    solid = Resize(transform.LossyScale());

    btVector3 low;
    btVector3 high;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), low, high);
    bounds = Bounds::MinMax(FromBullet(low), FromBullet(high));
    // This also gives a flat mesh bounds with some depth; with none, Crossing would find `enter`
    // equal to `leave` and report a miss.
    bounds.extents += Vector3::one * kBoundsMargin;
    solid = solid && IsFinite(bounds.center) && IsFinite(bounds.extents);
}

std::optional<CollisionShape::Hit> CollisionShape::Cast(const Ray& ray, float length) const {
    // The game's lines are thousands of units long; cutting them down keeps the hit exact.
    const auto crossing = Crossing(ray, length, bounds);
    if (!crossing) return std::nullopt;
    const btTransform& place = object->getWorldTransform();
    const auto localPoint = [&](float distance) { return FromBullet(place.invXform(ToBullet(ray.PointAt(distance)))); };
    const std::optional<Hit> hit = CastLocally(localPoint(crossing->first), localPoint(crossing->second));
    if (!hit) return std::nullopt;
    // The point takes the whole transform, the normal only its rotation.
    return Hit{FromBullet(place * ToBullet(hit->point)), FromBullet(place.getBasis() * ToBullet(hit->normal))};
}

bool CollisionShape::Overlaps(const CollisionShape& other) const {
    if (!bounds.Intersects(other.bounds)) return false;
    // Made on first use and shared by all calls, which therefore must not run on several threads
    // at once.
    static auto* const tester = new Tester;
    AnyContact contact;
    // Bullet's default configuration has no test for two triangle meshes, so such a pair never
    // overlaps.
    tester->world.contactPairTest(object.get(), other.object.get(), contact);
    return contact.found;
}

}  // namespace engine
