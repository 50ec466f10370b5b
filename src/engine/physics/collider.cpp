/*
 * Keeps each collider's shape in step with its transform and its entry in the collision world in
 * step with its layer. Shapes are made lazily: setters only mark the shape as outdated, and the
 * next PlacedShape builds and places it. Being enabled or disabled, or changing layer, adds or
 * removes the collider in the world's lists.
 */
#include "engine/physics/collider.h"

#include "engine/core/class_info.h"
#include "engine/physics/collision_shape.h"
#include "engine/physics/collision_world.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

MIREL_REGISTER(Collider);
MIREL_REGISTER(BoxCollider);
MIREL_REGISTER(SphereCollider);
MIREL_REGISTER(MeshCollider);

Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::Describe(Fields<Collider>& fields) {
    fields.Add("isTrigger", &Collider::isTrigger);
}

const CollisionShape* Collider::PlacedShape() {
    const std::uint32_t version = GetTransform().WorldVersion();
    if (version != placedVersion) {
        if (placedVersion == 0) shape = CreateShape();
        if (shape) shape->Place(GetTransform());
        // Set even if there is no shape, so that creating one is not tried again until DropShape.
        placedVersion = version;
    }
    return shape && shape->IsSolid() ? shape.get() : nullptr;
}

void Collider::DropShape() {
    // The old shape lives on until PlacedShape replaces it, so several changes in a row cost one
    // rebuild.
    placedVersion = 0;
}

void Collider::OnEnable() {
    listedLayer = Owner().Layer();
    CollisionWorld::Get().Add(*this, listedLayer);
}

void Collider::OnDisable() {
    // The entry is under the remembered layer, whatever the owner's layer is now. The -1 makes
    // OnLayerChanged do nothing while the collider is disabled.
    CollisionWorld::Get().Remove(*this, std::exchange(listedLayer, -1));
    CollisionWorld::Get().EndContactsOf(*this);
}

void Collider::OnLayerChanged() {
    if (listedLayer < 0) return;
    CollisionWorld::Get().Remove(*this, listedLayer);
    // Lists it again under the new layer. Unlike OnDisable, this ends no contacts.
    OnEnable();
}

void BoxCollider::Describe(Fields<BoxCollider>& fields) {
    fields.Base<Collider>().Add("center", &BoxCollider::center).Add("size", &BoxCollider::size);
}

void BoxCollider::SetCenter(Vector3 value) {
    center = value;
    DropShape();
}

void BoxCollider::SetSize(Vector3 value) {
    size = value;
    DropShape();
}

std::unique_ptr<CollisionShape> BoxCollider::CreateShape() const {
    return CollisionShape::Box(center, size);
}

void SphereCollider::Describe(Fields<SphereCollider>& fields) {
    fields.Base<Collider>().Add("center", &SphereCollider::center).Add("radius", &SphereCollider::radius);
}

void SphereCollider::SetCenter(Vector3 value) {
    center = value;
    DropShape();
}

std::unique_ptr<CollisionShape> SphereCollider::CreateShape() const {
    return CollisionShape::Sphere(center, radius);
}

void MeshCollider::Describe(Fields<MeshCollider>& fields) {
    fields.Base<Collider>().Add("mesh", &MeshCollider::mesh);
}

void MeshCollider::SetSharedMesh(Ref<Mesh> value) {
    mesh = std::move(value);
    DropShape();
}

std::unique_ptr<CollisionShape> MeshCollider::CreateShape() const {
    const Ref<MeshFilter> filter = GetComponent<MeshFilter>();
    // A mesh of its own comes first; with neither that nor a filter, the source is empty and there
    // is no shape.
    const Ref<Mesh> source = mesh || !filter ? mesh : filter->SharedMesh();
    return source ? CollisionShape::Triangles(*source) : nullptr;
}

}  // namespace engine
