#pragma once

#include <vector>

#include "pack/source_tree.h"

namespace pack {

/// Opens all the packages together and loads every asset, as the client would. That finds unknown classes and fields
/// and dangling references, and gives each package its dependencies.
void CheckByLoading(std::vector<SourcePackage>& packages, Faults& faults);

/// The package that lists the dependencies of the checked packages in its folder. One that the client could not
/// follow, because it leads out of that folder or in a circle, is a fault.
engine::PackageFile MakeManifest(const std::vector<SourcePackage>& packages, Faults& faults);

}  // namespace pack
