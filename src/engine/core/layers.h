#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// One bit for each of the 32 layers.
using LayerMask = std::int32_t;
inline constexpr LayerMask kAllLayers = -1;

/// The names that the application gives its layers. "Default" is always 0 and "Water" 4.
namespace Layers {

inline constexpr int kCount = 32;

/// Names the layers in order; an empty name leaves its layer unnamed.
void SetNames(const std::vector<std::string>& names);
/// -1 for an unknown name.
int NameToLayer(std::string_view name);

/// No bit for a layer out of range, such as the -1 of an unknown name.
constexpr LayerMask Bit(int layer) {
    return layer >= 0 && layer < kCount ? static_cast<LayerMask>(1u << layer) : 0;
}

}  // namespace Layers

/// The application's sorting layers. "Default" always exists, and comes first unless it is listed.
namespace SortingLayers {

/// In drawing order.
void SetNames(std::vector<std::string> names);
const std::vector<std::string>& Names();
/// Its place in the drawing order; an unknown name has that of "Default".
int Rank(std::string_view name);

}  // namespace SortingLayers
}  // namespace engine
