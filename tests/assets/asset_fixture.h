#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/packages/text_asset.h"
#include "support/engine/test_content.h"

namespace test {

/// A component whose notes lie in other packages, so that its template depends on them.
class NoteHolder : public engine::Behaviour {
public:
    static void Describe(engine::Fields<NoteHolder>& fields);

    engine::Ref<engine::TextAsset> note;
    std::vector<engine::Ref<engine::TextAsset>> notes;
};

/// "uires/prefab/Bag.pakx", a template that needs the text of "uires/notes.pakx", and "uires/prefab/Plain.pakx",
/// which needs nothing.
TestContent::Sources BagSources();

/// A scene-assembly configuration of the final object `name`, whose root object `root` has a renderer that takes the
/// material `material`, which in turn takes the first of `textures` as its main texture and a colour.
std::string AssemblyConfig(const std::string& name, const std::string& root, const std::vector<std::string>& textures,
                           const std::string& material);

/// Content packed from the sources, which the game finds in its data folder.
class GameContent : public TestContent {
public:
    explicit GameContent(const Sources& sources);
};

}  // namespace test
