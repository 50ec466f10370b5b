#include "asset_fixture.h"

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

GameContent::GameContent(const Sources& sources) : TestContent(sources) {
    engine::Application::SetDataFolder(DataFolder());
}

}  // namespace test
