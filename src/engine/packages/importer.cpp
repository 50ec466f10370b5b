/*
 * Keeps a list of the importers that have been constructed and picks one by file name. The list
 * holds plain pointers, so an importer must outlive its lookups.
 */
#include "engine/packages/importer.h"

namespace engine {
namespace {

// Local to the function, so it exists before the first importer registers, whichever source file
// is initialised first.
std::vector<const Importer*>& Importers() {
    static std::vector<const Importer*> importers;
    return importers;
}

}  // namespace

Importer::Importer(std::string_view suffix, std::function<void(Import&)> run) : suffix(suffix), run(std::move(run)) {
    Importers().push_back(this);
}

Importer::Importer(std::string_view suffix, std::string_view kind)
    : Importer(suffix, [kind, isJson = suffix.ends_with(".json")](Import& import) {
          import.assets.push_back({std::string(kind), import.name, import.settings, isJson ? "" : import.bytes});
      }) {}

const Importer* Importer::For(std::string_view fileName) {
    const Importer* best = nullptr;
    for (const Importer* importer : Importers()) {
        // Strictly longer, so of two equal suffixes the first registered wins.
        if (fileName.ends_with(importer->suffix) && (!best || importer->suffix.size() > best->suffix.size())) {
            best = importer;
        }
    }
    return best;
}

}  // namespace engine
