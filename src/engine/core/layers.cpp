/*
 * Keeps layer names and sorting layer names in two lists for the whole process, where a name's
 * position is its number. Of two equal names, the earlier one is found.
 */
#include "engine/core/layers.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kWaterLayer = 4;

// The result has 32 entries whatever comes in: short lists are padded with empty names, long ones
// cut. {"A", "B"} gives "Default" at 0, "B" at 1 and "Water" at 4.
std::vector<std::string> WithFixedNames(std::vector<std::string> names) {
    names.resize(Layers::kCount);
    names[0] = "Default";
    names[kWaterLayer] = "Water";
    return names;
}

std::vector<std::string>& LayerNames() {
    static auto* const names = new std::vector(WithFixedNames({}));
    return *names;
}

std::vector<std::string>& SortingNames() {
    static auto* const names = new std::vector<std::string>{"Default"};
    return *names;
}

int IndexOf(const std::vector<std::string>& names, std::string_view name) {
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

}  // namespace

void Layers::SetNames(const std::vector<std::string>& names) {
    LayerNames() = WithFixedNames(names);
}

int Layers::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so a search for one would find a layer.
    return name.empty() ? -1 : IndexOf(LayerNames(), name);
}

void SortingLayers::SetNames(std::vector<std::string> names) {
    if (IndexOf(names, "Default") < 0) names.insert(names.begin(), "Default");
    SortingNames() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return SortingNames();
}

int SortingLayers::Rank(std::string_view name) {
    const int rank = IndexOf(SortingNames(), name);
    // SetNames() keeps "Default" in the list, so this is never -1. With {"Back", "Default"}, an
    // unknown name ranks 1.
    return rank >= 0 ? rank : IndexOf(SortingNames(), "Default");
}

}  // namespace engine
