#pragma once

#include "engine/packages/package.h"

/// What ships inside the application: its layers, its own scenes and the built-in resources.
namespace engine::Resources {

/// The files in the application's folder.
inline constexpr std::string_view kDescriptionFile = "application.json";
inline constexpr std::string_view kPackageFile = "resources.pak";
/// What references call the package of built-in resources.
inline constexpr std::string_view kPackageName = "resources";

/// Names the layers, opens the built-in resources and requests the first scene, which the next frame loads. A folder
/// may lack either file; one that is damaged throws an exception that names it.
void Mount(const std::string& appFolder);

/// Sets the layers and sorting layers that the description lists, and gives its scenes. Throws FieldError.
std::vector<std::string> ApplyDescription(const Value& description);

/// The place of a scene among the application's own, or -1.
int SceneIndex(std::string_view name);

/// Blocking, by path without extension; none when there is no such resource that is a T. A resource stays loaded until
/// it is destroyed, and is made anew when it is asked for after that.
template <class T = Object>
Ref<T> Load(std::string_view path) {
    const Ref<Package> package = Package::Find(kPackageName);
    return package && !path.empty() ? package->Load<T>(path) : nullptr;
}

}  // namespace engine::Resources
