/*
 * Answers the Navigation questions from the meshes of the live surfaces. A surface is in the
 * shared list from OnCreate to OnDestroy, and Ask tries the list in order until a mesh succeeds.
 * Each mesh answers alone, so a path never crosses from one to another.
 */
#include "engine/navigation/navigation_surface.h"

#include "engine/core/class_info.h"

namespace engine {
namespace {

/// Newest first.
std::vector<NavigationSurface*>& Surfaces() {
    // Never deleted, so a surface destroyed late at exit can still take itself out.
    static auto* surfaces = new std::vector<NavigationSurface*>;
    return *surfaces;
}

/// The first answer that is not a failure.
template <class Question>
auto Ask(Question question) -> decltype(question(std::declval<const NavigationMesh&>())) {
    for (const NavigationSurface* surface : Surfaces()) {
        if (!surface->mesh) continue;
        if (auto answer = question(*surface->mesh)) return answer;
    }
    // False or an empty optional, depending on the question.
    return {};
}

}  // namespace

MIREL_REGISTER(NavigationSurface);

void NavigationSurface::Describe(Fields<NavigationSurface>& fields) {
    fields.Add("mesh", &NavigationSurface::mesh);
}

void NavigationSurface::OnCreate() {
    Surfaces().insert(Surfaces().begin(), this);
}

void NavigationSurface::OnDestroy() {
    std::erase(Surfaces(), this);
}

bool Navigation::FindPath(Vector3 from, Vector3 to, std::vector<Vector3>& corners) {
    // Needed for when no surface has a mesh, as nothing else would clear old corners.
    corners.clear();
    return Ask([&](const NavigationMesh& mesh) { return mesh.FindPath(from, to, corners); });
}

std::optional<Vector3> Navigation::NearestPoint(Vector3 position, float radius) {
    return Ask([&](const NavigationMesh& mesh) { return mesh.NearestPoint(position, radius); });
}

std::optional<NavigationEdge> Navigation::ClosestEdge(Vector3 position) {
    return Ask([&](const NavigationMesh& mesh) { return mesh.ClosestEdge(position); });
}

}  // namespace engine
