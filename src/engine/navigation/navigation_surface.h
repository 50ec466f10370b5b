#pragma once

#include "engine/core/behaviour.h"
#include "engine/navigation/navigation_mesh.h"

namespace engine {

/// Brings a navigation mesh into a scene: it answers from this component's creation to its destruction, wherever the
/// object stands and even if it is switched off meanwhile. Where meshes overlap, the newest one answers.
class NavigationSurface : public Behaviour {
public:
    static void Describe(Fields<NavigationSurface>& fields);

    Ref<NavigationMesh> mesh;

private:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace engine
