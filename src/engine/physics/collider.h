#pragma once

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/shapes.h"

namespace engine {

class CollisionShape;
class Mesh;

/// A shape that line casts hit and triggers notice, while it is enabled. It follows its object's transform.
class Collider : public Behaviour {
public:
    static void Describe(Fields<Collider>& fields);

    ~Collider() override;

    /// A trigger reports its contacts to the TriggerListeners on both objects. Line casts hit it too.
    bool IsTrigger() const { return isTrigger; }
    void SetTrigger(bool value) { isTrigger = value; }

    /// The shape where it stands now, or null if there is nothing to hit. For the physics' own use.
    const CollisionShape* PlacedShape();

protected:
    Collider();

    /// Call when a value has changed that CreateShape reads.
    void DropShape();

private:
    /// Null if there is nothing to hit.
    virtual std::unique_ptr<CollisionShape> CreateShape() const = 0;

    void OnEnable() final;
    void OnDisable() final;
    void OnLayerChanged() final;

    bool isTrigger = false;
    std::unique_ptr<CollisionShape> shape;
    /// The transform's version when the shape was placed; 0 asks for a new shape.
    std::uint32_t placedVersion = 0;
    /// The layer under which the collider is listed, or -1.
    int listedLayer = -1;
};

class BoxCollider : public Collider {
public:
    static void Describe(Fields<BoxCollider>& fields);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    Vector3 Size() const { return size; }
    void SetSize(Vector3 value);

private:
    std::unique_ptr<CollisionShape> CreateShape() const override;

    Vector3 center;
    Vector3 size = Vector3::one;
};

/// It stays round: the largest of its object's scales applies.
class SphereCollider : public Collider {
public:
    static void Describe(Fields<SphereCollider>& fields);

    Vector3 Center() const { return center; }
    void SetCenter(Vector3 value);
    float Radius() const { return radius; }

private:
    std::unique_ptr<CollisionShape> CreateShape() const override;

    Vector3 center;
    float radius = 0.5f;
};

/// Both sides of a mesh's triangles, as they are at the first cast. Without a mesh of its own it takes that of the
/// MeshFilter beside it.
class MeshCollider : public Collider {
public:
    static void Describe(Fields<MeshCollider>& fields);

    const Ref<Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(Ref<Mesh> value);

private:
    std::unique_ptr<CollisionShape> CreateShape() const override;

    Ref<Mesh> mesh;
};

}  // namespace engine
