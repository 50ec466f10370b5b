#pragma once

#include "engine/core/fields.h"
#include "engine/core/scene_object.h"

// The settings of a stored template describe its root object; every member may be absent:
//
//     {"name": "Door", "active": true, "tag": "Gate", "layer": "Static",
//      "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//      "components": [{"class": "Door", "leaf": "Frame/Leaf", "material": "#oak"}],
//      "children": [...]}
//
// An object without a layer has its parent's. A reference without "#" is a path from the root, which is "" itself.
// A scene's settings are {"objects": [...]}, and its paths begin with the name of a root object.

namespace engine {

inline constexpr std::string_view kTemplateKind = "template";
inline constexpr std::string_view kSceneKind = "scene";
inline constexpr std::string_view kDataKind = "data";

/// Builds a template; `name` serves when the root has none. Throws FieldError.
Ref<SceneObject> LoadTemplate(const Value& root, const std::string& name, LoadContext& context);

/// The registered class that a stored component or data asset names. Throws FieldError.
const ClassInfo& StoredClass(const Value& record);
/// Sets the object's fields from the other members of that record. Throws FieldError.
void LoadStoredFields(Object& object, const Value& record, LoadContext& context);

}  // namespace engine
