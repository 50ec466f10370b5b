/*
 * Packs small sources or builds package files by hand, then opens, loads, copies and unloads them.
 * References between assets are written as text and resolved on loading, so the order in which
 * packages are opened and closed matters throughout. Releases and callbacks take effect as the
 * tests step frames, and a log capture shows which faults were reported.
 */
#include <gmock/gmock.h>

#include "engine/core/layers.h"
#include "engine/core/scenes.h"
#include "engine/io/files.h"
#include "engine/io/zip.h"
#include "engine/packages/manifest.h"
#include "engine/packages/package_requests.h"
#include "engine/packages/resources.h"
#include "sample_classes.h"
#include "support/engine/test_content.h"

namespace engine {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A reference is "package#asset", and without a package it means the asset's own one. The chest
// needs the loot package, while the purse finds its text beside it under the same name.
const test::TestContent::Sources kChestSources = {
    {"packages/uires/loot/Purse.data.json", R"({"class": "Loot", "gold": 7, "note": "#Purse"})"},
    {"packages/uires/loot/Purse.txt", "for you"},
    {"packages/uires/chest.pak/Box.template.json", R"({"components": [{"class": "Chest"}]})"},
    {"packages/uires/chest.pak/Chest.template.json", R"({
        "layer": "Water",
        "components": [{"class": "Chest", "loot": "uires/loot#Purse", "lid": "Body/Lid", "inner": "#Box"}],
        "children": [{"name": "Body", "children": [{"name": "Lid", "active": false, "position": [0, 2, 0]}]}]
    })"},
};

// Checks that a copy has kept its assets and that its lid is its own child, not the template's.
// Just the root names a layer, so the lid's 4 shows that children take over their parent's layer.
void ExpectWhole(const SceneObject& object) {
    const Ref<Chest> chest = object.GetComponent<Chest>();
    EXPECT_EQ(chest->loot->gold, 7);
    EXPECT_EQ(chest->loot->note->Bytes(), "for you");
    EXPECT_EQ(chest->inner->Name(), "Box");
    EXPECT_EQ(chest->lid, object.GetTransform().Find("Body/Lid"));
    EXPECT_EQ(chest->lid->LocalPosition().y, 2);
    EXPECT_EQ(chest->lid->Owner().Layer(), 4);
    EXPECT_FALSE(chest->lid->Owner().ActiveSelf());
}

TEST(Package, ACopyOutlivesItsPackagesAndTakesItsAssetsWithIt) {
    const test::TestContent content(kChestSources);
    EXPECT_THAT(content.Open("uires/uires")->Load<Manifest>()->DirectDependencies("chest.pak"), ElementsAre("loot"));
    // Lets objects left over from packing go first, so that the count is a fair baseline for the
    // end of the test.
    test::Step(2);
    const std::size_t objectsBefore = AllObjects().size();

    // Must be open before the chest is loaded, or the reference to the purse would stay empty.
    const Ref<Package> loot = content.Open("uires/loot");
    const Ref<Package> chest = content.Open("uires/chest.pak");
    // The front asset is Chest, although the sources list Box before it; ExpectWhole would fail on
    // Box.
    const Ref<SceneObject> copy = Instantiate(*chest->LoadAll().front().As<SceneObject>());
    chest->Unload(true);
    loot->Unload(true);
    Package::UnloadUnusedAssets();
    test::Step(2);

    // The reference itself turns empty once its package is unloaded, while the copy still holds
    // what it uses.
    EXPECT_FALSE(chest);
    ExpectWhole(*copy);
    Destroy(copy);
    test::Step(4);
    // With the copy gone nothing uses the purse, its text or the inner box any more, so the count
    // is back where it began.
    EXPECT_EQ(AllObjects().size(), objectsBefore);
}

TEST(Package, AssetsThatWereNotReleasedStayUntilTheUnusedGo) {
    const test::TestContent content(kChestSources);
    const Ref<Package> package = content.Open("uires/loot");
    package->LoadAll();
    package->Unload(false);
    // Unload(false) closes the package but leaves its loaded assets alive, and passing frames
    // alone do not remove them.
    test::Step(4);
    EXPECT_EQ(AllObjectsOf<Loot>().size(), 1u);

    Package::UnloadUnusedAssets();
    test::Step(2);
    EXPECT_TRUE(AllObjectsOf<Loot>().empty());
}

TEST(Package, OpensOnAWorkerAndFinishesEarlyWhenAsked) {
    const test::TestContent content(kChestSources);
    const auto loot = Package::OpenAsync(content.Path("uires/loot"));
    const auto chest = Package::OpenAsync(content.Path("uires/chest.pak"));
    int completions = 0;
    loot->Then([&] { ++completions; });

    // Asking for the result before the request is done finishes the opening on the spot.
    const Ref<Package> early = loot->Result();
    ASSERT_TRUE(early);
    // The callback still waits for a step. It then runs once, and the request gives the same
    // package as before.
    EXPECT_EQ(completions, 0);
    ASSERT_TRUE(test::StepUntil([&] { return loot->IsDone() && chest->IsDone(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(loot->Result(), early);

    auto assets = chest->Result()->LoadAllAsync();
    ASSERT_TRUE(test::StepUntil([&] { return assets->IsDone(); }));
    ASSERT_EQ(assets->Result().size(), 2u);
    const Ref<SceneObject> copy = Instantiate(*assets->Result().front().As<SceneObject>());
    // Drops the request and with it the list of loaded assets, so that the copy alone keeps what
    // it needs.
    assets.reset();
    chest->Result()->Unload(true);

    // Unloading overtakes a running load: the request must still finish, with an empty list, or
    // whoever waits for it would wait forever.
    const auto overtaken = early->LoadAllAsync();
    early->Unload(true);
    ASSERT_TRUE(test::StepUntil([&] { return overtaken->IsDone(); }));
    EXPECT_TRUE(overtaken->Result().empty());
    Package::UnloadUnusedAssets();
    test::Step(2);
    // By now both packages are closed and the unused assets are swept, yet the copy is complete.
    ExpectWhole(*copy);
}

TEST(Package, AReferenceIntoAClosedPackageStaysEmpty) {
    const test::TestContent content(kChestSources);
    const test::LogCapture log;
    // The loot package was never opened. The chest loads all the same, with an empty field and a
    // log entry that names the reference.
    const Ref<SceneObject> chest = content.Open("uires/chest.pak")->Load<SceneObject>("Chest");
    EXPECT_FALSE(chest->GetComponent<Chest>()->loot);
    EXPECT_TRUE(log.Has("uires/loot#Purse"));
}

TEST(Package, AReferenceToNoAssetOfTheFieldsKindNamesTheKind) {
    // Both names exist in the package but belong to the wrong kind: "#Note" is a text where a Loot
    // is needed, "#Chest" a template where a TextAsset is.
    const Value chest = Value::Record({{"class", "Chest"}, {"loot", "#Note"}});
    const Value loot = Value::Record({{"class", "Loot"}, {"note", "#Chest"}});
    const PackageFile file{"p",
                           {{"template", "Chest", Value::Record({{"components", Value::List({chest})}})},
                            {"data", "Loot", loot},
                            {"text", "Note", {}, "note"}}};
    const test::LogCapture log;
    const Ref<Package> package = Package::Open(file);
    EXPECT_FALSE(package->Load<SceneObject>("Chest")->GetComponent<Chest>()->loot);
    EXPECT_FALSE(package->Load<Loot>("Loot")->note);
    EXPECT_TRUE(log.Has("p: \"#Note\" names no asset of the kind that the field needs (Loot)"));
    EXPECT_TRUE(log.Has("p: \"#Chest\" names no asset of the kind that the field needs (TextAsset)"));
}

TEST(Package, AssetsOfOneNameAreToldApartInAnyOrderOfLoading) {
    // The data refers to "#A" and is itself what the template, the first asset of that name, refers to.
    const Value chest = Value::Record({{"class", "Chest"}, {"loot", "#A"}});
    // The field's type decides which "A" is meant: Chest::loot takes the data, Loot::note the
    // text. Loading the template therefore loads the data, and that the text, without looping
    // back.
    const PackageFile file{"same",
                           {{"template", "A", Value::Record({{"components", Value::List({chest})}})},
                            {"data", "A", Value::Record({{"class", "Loot"}, {"note", "#A"}})},
                            {"text", "A", {}, "note"}}};
    const test::LogCapture log;
    const Ref<Package> package = Package::Open(file);
    EXPECT_NO_THROW(package->Check(1));
    EXPECT_EQ(package->Load<SceneObject>("A")->GetComponent<Chest>()->loot->note->Bytes(), "note");
    EXPECT_TRUE(log.entries.empty());
}

TEST(Package, ADamagedFileGivesNoneAndAReason) {
    // The base for two of the faults below: one cuts its end off, the other falsifies a size in
    // it.
    const std::string sound = PackageFile{"p", {{"text", "t", {}, std::string(5000, 'x')}}}.Encode();
    std::string absurd = sound;
    constexpr std::size_t kSizeInDirectoryEntry = 24;
    // A zip's central directory entry starts with PK 1 2 and holds the unpacked size at offset 24,
    // low byte first. The new bytes read 0x7ffffff0, almost 2 GiB for a text of 5000 bytes.
    absurd.replace(absurd.rfind("PK\x01\x02") + kSizeInDirectoryEntry, 4, "\xf0\xff\xff\x7f");
    const auto withIndex = [](const char* index) { return MakeZip({{"index.json", index}}); };

    const test::TempDir folder;
    // Pairs a path with a part of the expected reason. Cutting 30 bytes removes the zip's end
    // record, which takes 22, and "hollow" has an index entry whose bytes are not in the archive.
    const std::pair<std::string, const char*> cases[] = {
        {folder.Path() / "absent", "absent"},
        {folder.Write("empty", ""), "zip"},
        {folder.Write("cut", sound.substr(0, sound.size() - 30)), "zip"},
        {folder.Write("absurd", absurd), "claims"},
        {folder.Write("torn", withIndex(R"({"format": 1, "ass)")), "index.json"},
        {folder.Write("newer", withIndex(R"({"format": 2, "name": "p", "assets": []})")), "format"},
        {folder.Write("nameless", withIndex(R"({"format": 1, "name": "p", "assets": [3]})")), "lacks"},
        {folder.Write("hollow",
                      withIndex(R"({"format": 1, "name": "p", "assets": [{"kind": "", "name": "", "bytes": "0"}]})")),
         "missing"},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path);
        std::string error;
        EXPECT_FALSE(Package::Open(path, &error));
        EXPECT_THAT(error, HasSubstr(reason));

        // Opening on a worker must report a failure as a finished request with an empty result and
        // the same words.
        const auto request = Package::OpenAsync(path);
        ASSERT_TRUE(test::StepUntil([&] { return request->IsDone(); }));
        EXPECT_FALSE(request->Result());
        EXPECT_EQ(request->Error(), error);
    }
}

TEST(Package, AFaultyAssetIsLoggedOnceAndLeftOut) {
    const test::LogCapture log;
    const Ref<Package> package = Package::Open(PackageFile{"p", {{"hologram", "a"}, {"text", "b"}}});
    package->LoadAll();
    // The second pass neither tries to report the unknown kind again nor drops the sound text.
    EXPECT_EQ(package->LoadAll().size(), 1u);
    EXPECT_EQ(log.Errors().size(), 1u);
}

TEST(Resources, TheApplicationBringsLayersResourcesAndItsFirstScene) {
    const test::TestContent content({
        {"application.json", R"({"layers": {"8": "Terrain"}, "sortingLayers": ["Back", "Default"],
                                 "scenes": ["Start", "Town"]})"},
        {"resources/Maps/town.txt", "grid"},
        {"resources/Loot/Key.data.json", R"({"class": "Loot", "gold": 1})"},
        {"resources/Scenes/Town.scene.json", "{}"},
        {"resources/Scenes/Start.scene.json", R"({"objects": [
            {"name": "Root", "components": [{"class": "Chest", "loot": "#Loot/Key", "lid": "Ground"}]},
            {"name": "Ground", "layer": "Terrain"}]})"},
        {"packages/cave.object/Cave.scene.json", R"({"objects": [{"name": "Rock"}]})"},
    });
    // Clears the names, so that "Terrain" can be known as layer 8 from application.json alone.
    Layers::SetNames({});
    std::vector<std::pair<int, std::string>> loaded;
    // Added before mounting, because the first scene is loaded in the steps that follow and would
    // otherwise be missed.
    Scenes::OnLoaded().Add([&](int index, const std::string& name) { loaded.emplace_back(index, name); });

    Resources::Mount(content.AppFolder());
    test::Step(2);
    // The chest's lid names "Ground", which comes later in the scene's list, so references are
    // resolved once the objects exist.
    const Ref<Chest> chest = SceneObject::Find("Root")->GetComponent<Chest>();
    EXPECT_EQ(chest->loot, Resources::Load("Loot/Key"));
    EXPECT_EQ(&chest->lid->Owner(), SceneObject::Find("Ground").Get());
    EXPECT_EQ(chest->lid->Owner().Layer(), 8);
    // The rank is the position in sortingLayers, counted from 0: "Back" is 0, "Default" 1.
    EXPECT_EQ(SortingLayers::Rank("Default"), 1);

    // A destroyed resource is loaded afresh on the next request instead of being handed out dead.
    DestroyNow(Resources::Load("Maps/town"));
    EXPECT_EQ(Resources::Load<TextAsset>("Maps/town")->Bytes(), "grid");
    EXPECT_FALSE(Resources::Load("maps/town"));

    // A scene is no asset, so the list is empty, but opening the package is what makes "Cave"
    // loadable below.
    EXPECT_TRUE(content.Open("cave.object")->LoadAll().empty());
    Scenes::Load("Town");
    const auto cave = Scenes::Load("Cave", SceneMode::Additive);
    ASSERT_TRUE(test::StepUntil([&] { return cave->IsDone(); }));
    EXPECT_TRUE(SceneObject::Find("Rock"));
    // Scenes of the application have their place in its list as index; one from a package has -1.
    EXPECT_THAT(loaded, ElementsAre(testing::Pair(0, "Start"), testing::Pair(1, "Town"), testing::Pair(-1, "Cave")));

    // A damaged archive must stop the mount with a message that names the file.
    Files::Write(content.AppFolder() + "/resources.pak", "junk");
    EXPECT_THAT([&] { Resources::Mount(content.AppFolder()); },
                testing::ThrowsMessage<std::exception>(HasSubstr("resources.pak")));
}

}  // namespace
}  // namespace engine
