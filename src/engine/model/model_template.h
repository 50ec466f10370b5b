#pragma once

#include "engine/core/fields.h"
#include "engine/model/model_data.h"

namespace engine {

// The assets that a model gives are named after it.
std::string MeshAssetName(const std::string& modelName, const ModelMesh& mesh);
std::string ClipAssetName(const std::string& modelName, const ModelClip& clip);

/// What a source says about a model; docs/content.md has an example.
struct ModelSettings {
    static void Describe(Fields<ModelSettings>& fields);

    /// By path, what to add to an object of the template, in a template's own terms.
    Value objects;
    /// By the file's name for a material, a reference or null. Without an entry it is "#" and that name.
    Value materials;
    /// By name, the stored fields of a clip.
    Value clips;
    std::string defaultClip;
    /// If set, the nodes and their clip player go into a child of this name. An effect's root restarts its children.
    std::string holder;
};

/// The stored template of a model: its nodes below one root, with their renderers and a clip player.
/// Throws FieldError where the settings name something that the model lacks.
Value DescribeModel(const std::string& name, const ModelData& model, const ModelSettings& settings);

}  // namespace engine
