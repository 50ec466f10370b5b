#pragma once

#include <string>
#include <vector>

#include "engine/animation/bone_track.h"
#include "engine/render/mesh_data.h"

// A model as plain data, in our own space and with every index checked. Names are never empty, differ from those of
// their neighbours, and hold neither "/" nor "#", so that they can stand in paths and references.

namespace engine {

struct ModelMesh {
    std::string name;
    MeshData data;
    /// The name of each sub-mesh's material; empty for none.
    std::vector<std::string> materials;
};

struct ModelNode {
    std::string name;
    /// From the model's root, which is no node itself.
    std::string path;
    /// An earlier node, or -1.
    int parent = -1;
    Vector3 position;
    Quaternion rotation;
    Vector3 scale = Vector3::one;
    int mesh = -1;
    /// The nodes that bend its mesh.
    std::vector<int> bones;
};

struct ModelClip {
    std::string name;
    std::vector<BoneTrack> tracks;
};

struct ModelData {
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelClip> clips;
};

}  // namespace engine
