/*
 * Builds the content that the asset tests load: package sources as pairs of path and text,
 * scene-assembly JSON, and a component whose references make one template depend on another
 * package. A GameContent packs such sources and then points the application at the result, so it
 * has to exist before a loader asks for a path.
 */
#include "asset_fixture.h"

#include <fmt/core.h>

#include "engine/core/class_info.h"
#include "engine/core/fields.h"
#include "engine/device/application.h"

namespace test {

void NoteHolder::Describe(engine::Fields<NoteHolder>& fields) {
    fields.Add("note", &NoteHolder::note).Add("notes", &NoteHolder::notes);
}

MIREL_REGISTER(NoteHolder);

TestContent::Sources BagSources() {
    return {
        {"packages/uires/notes.pakx/Hello.txt", "hello"},
        {"packages/uires/prefab/Bag.pakx/Bag.template.json",
         R"({"components": [{"class": "NoteHolder", "note": "uires/notes.pakx#Hello"}],
             "children": [{"name": "Pocket"}]})"},
        {"packages/uires/prefab/Plain.pakx/Plain.template.json", R"({"layer": 3})"},
    };
}

std::string AssemblyConfig(const std::string& name, const std::string& root, const std::vector<std::string>& textures,
                           const std::string& material) {
    std::string list;
    // The first name gets an opening quote alone and each later one a comma before it, so a and b
    // give "a", "b".
    for (const auto& texture : textures) list += (list.empty() ? "\"" : ", \"") + texture + "\"";
    // Doubled braces come out single. The last argument is the front of textures, so the list must
    // hold at least one name.
    return fmt::format(R"({{"class": "SceneConfigData", "Name": "{0}", "textureDataList": [{2}],
        "materialDataList": ["{3}"], "sceneAsset": {{"sceneName": "{1}", "gameObjectRelationship": {{
        "relationList": [{{"level": 0, "objName": "{1}", "instanceID": 1, "matNames": ["{3}"]}}]}}}},
        "materialAssetList": [{{"matName": "{3}", "materialRelationship": {{"matName": "{3}", "propertyPairList": [
            {{"type": 4, "propertyName": "_MainTex", "texName": "{4}"}},
            {{"type": 0, "propertyName": "_Color", "color": "#ff000080"}}]}}}}]}})",
                       name, root, list, material, textures.front());
}

GameContent::GameContent(const Sources& sources) : TestContent(sources) {
    engine::Application::SetDataFolder(DataFolder());
}

}  // namespace test
