#pragma once

#include "engine/core/ref.h"

namespace engine {

class Material;

/// The shared materials on the built-in shader "UI/Default".
namespace DefaultMaterials {

const Ref<Material>& Graphic();
/// For the graphic of a stencil mask: it leaves out the pixels at which the texture is transparent.
const Ref<Material>& Mask();

}  // namespace DefaultMaterials
}  // namespace engine
