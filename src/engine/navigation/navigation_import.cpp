// The packer bakes a "*.navigation.json" into a navigation mesh, and a package loads that.

#include "engine/model/gltf_reader.h"
#include "engine/navigation/navigation_baker.h"
#include "engine/navigation/navigation_mesh.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"

namespace engine {
namespace {

// Written into the packed asset and registered for loading, so both sides must use the same text.
constexpr std::string_view kNavigationKind = "navigation";

// Inherits the bake settings, so the loaded source can be handed to BakeNavigation as it is.
struct NavigationSource : NavigationBakeSettings {
    static void Describe(Fields<NavigationSource>& fields) {
        fields.Add("models", &NavigationSource::models)
            .Add("agentRadius", &NavigationSource::agentRadius)
            .Add("agentHeight", &NavigationSource::agentHeight)
            .Add("maxStep", &NavigationSource::maxStep)
            .Add("maxSlope", &NavigationSource::maxSlope)
            .Add("cellSize", &NavigationSource::cellSize)
            .Add("cellHeight", &NavigationSource::cellHeight);
    }

    /// The glTF files that hold the ground and the obstacles, where they stand in the world.
    std::vector<std::string> models;
};

// Gathers all models into one list of triangles in world space, which is what the bake expects.
struct Triangles {
    // A parent must come before its children in `nodes`, as its placement is looked up while the
    // list is still growing. A mesh that two nodes use is added twice, once at each place.
    void Add(const ModelData& model) {
        std::vector<Matrix4> placements;
        for (const ModelNode& node : model.nodes) {
            const Matrix4 local = Matrix4::TRS(node.position, node.rotation, node.scale);
            placements.push_back(node.parent < 0 ? local : placements[node.parent] * local);
            if (node.mesh >= 0) Add(model.meshes[node.mesh].data, placements.back());
        }
    }

    void Add(const MeshData& mesh, const Matrix4& placement) {
        // Indices of a mesh count from its own first position. With 8 positions already here, its
        // corner 2 becomes 10.
        const auto first = static_cast<uint32_t>(positions.size());
        for (const Vector3 position : mesh.positions) positions.push_back(placement.MultiplyPoint(position));
        // Mirroring turns a face over, and only faces that look up can be walked on.
        const bool mirrored = placement.Determinant() < 0;
        // Reading the whole list backwards turns every triangle over: 0 1 2 3 4 5 becomes 5 4 3 2
        // 1 0. The triangles also change places, which does not matter to the bake.
        for (const std::vector<uint32_t>& corners : mesh.subMeshes) {
            const size_t count = corners.size();
            for (size_t i = 0; i < count; ++i) indices.push_back(first + corners[mirrored ? count - 1 - i : i]);
        }
    }

    std::vector<Vector3> positions;
    std::vector<uint32_t> indices;
};

// Merges every listed model before the one bake, so that an obstacle in one file cuts into the
// ground of another.
void ImportNavigation(Import& import) {
    NavigationSource source;
    LoadContext context;
    FieldsOf<NavigationSource>().Load(&source, import.settings, context);

    Triangles ground;
    for (const std::string& model : source.models) ground.Add(ReadGltf(import.readFile(model)));
    const NavigationPolygons polygons = BakeNavigation(ground.positions, ground.indices, source);
    import.assets.push_back({std::string(kNavigationKind), import.name, polygons.ToValue(), {}});
}

// Reads back the fields that ToValue wrote. The constructor of NavigationMesh then checks them and
// throws if they cannot be used.
Ref<Object> LoadNavigation(AssetLoad& load) {
    NavigationPolygons polygons;
    load.LoadSettings(polygons);
    return MakeAsset<NavigationMesh>(polygons);
}

const AssetKind navigationKind{kNavigationKind, &LoadNavigation};
const Importer navigationImporter{".navigation.json", &ImportNavigation};

}  // namespace
}  // namespace engine
