#pragma once

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector.h"
#include "engine/physics/collider.h"

/// Walking ground for the movement and path tests.
namespace test {

/// A square of 40 by 40 from the origin, on the layer "Terrain", with a baked navigation mesh. A wall at x 18 to 20
/// runs from z 0 to z 30, so that a way from one side to the other has at least four corners. A ramp rises along x
/// over x 30 to 40, z 32 to 40. An island at x 50 to 60, z 0 to 10, 5 high, has a mesh of its own that no path from
/// the square reaches.
class Yard {
public:
    Yard();
    ~Yard();
    Yard(const Yard&) = delete;

    /// A box collider on the layer, "Block" by default.
    engine::Ref<engine::BoxCollider> PutBlock(engine::Vector3 center, engine::Vector3 size,
                                              const char* layer = "Block") const;
    /// An object with the component, placed at the point; it goes with the yard.
    template <class T>
    engine::Ref<T> Put(engine::Vector3 position, const char* name = "walker") const {
        const engine::Ref<engine::SceneObject> object = engine::SceneObject::Create(name);
        object->GetTransform().SetParent(&root->GetTransform());
        object->GetTransform().SetPosition(position);
        return object->AddComponent<T>();
    }
    /// The height of the ground at (x, z), worked out from the boxes' placement.
    float GroundHeight(float x, float z) const;

    engine::Ref<engine::SceneObject> root;
    engine::Ref<engine::BoxCollider> ramp;

    static constexpr engine::Vector3 kUnreachable{55, 5, 5};
};

}  // namespace test
