/*
 * Runs the packer on small source trees and compares the folders it writes, both the loose content
 * and the application's archives. ReadFolder turns a folder into a map, which makes whole outputs
 * comparable in one step. Other tests check that faulty sources change nothing on disk, that
 * foreign folders are left alone, and that importers and asset kinds can be added. The version
 * list parser and the sound name conversion are tested directly.
 */
#include <gmock/gmock.h>

#include <map>

#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/zip.h"
#include "engine/packages/asset_kind.h"
#include "engine/packages/importer.h"
#include "engine/packages/sound_names.h"
#include "engine/packages/text_asset.h"
#include "engine/packages/version_list.h"
#include "support/engine/test_content.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Sources = test::TestContent::Sources;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Key;
using testing::ThrowsMessage;

// Maps the path relative to the folder to the file's bytes. The map sorts by name, so the order in
// which the file system lists entries has no effect; empty folders do not show.
std::map<std::string, std::string> ReadFolder(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) files[entry.path().lexically_relative(folder)] = Files::Read(entry.path());
    }
    return files;
}

const Sources kSources = {
    {"settings.json", "{}"},
    {"packages/Config/Loot.pakx/Loot.data.json", R"({"class": "Loot", "gold": 3})"},
    {"files/Lua/_Main.lua", "print(1)"},
    {"sounds/music/é.mp3", "sound"},
};

TEST(Packer, ListsTheContentAndShipsItInEightArchives) {
    const test::TestContent content(kSources);
    const auto files = ReadFolder(content.ContentFolder());
    // Files lose their "files/" prefix, and sounds move to "Sound/" with é written as 00E9, its
    // UTF-16 code in hex.
    EXPECT_THAT(files, ElementsAre(Key("Config/Loot.pakx"), Key("Lua/_Main.lua"), Key("Sound/music/00E9.mp3"),
                                   Key("uires/uires"), Key("versionAssetMD5.txt")));

    const VersionList::Parsed list = VersionList::Parse(files.at("versionAssetMD5.txt"));
    // The list cannot contain its own checksum, hence one entry less than there are files.
    EXPECT_EQ(list.entries.size(), files.size() - 1);
    for (const VersionList::Entry& entry : list.entries) {
        EXPECT_EQ(entry.md5, Md5Hex(files.at(entry.name)));
        EXPECT_EQ(entry.size, std::ssize(files.at(entry.name)));
    }

    const auto application = ReadFolder(content.AppFolder());
    EXPECT_EQ(application.at("settings.json"), "{}");
    EXPECT_EQ(application.at("assetbundles_android/versionAssetMD5.txt"), files.at("versionAssetMD5.txt"));
    std::map<std::string, std::string> unpacked;
    for (int number = 1; number <= 8; ++number) {
        const auto archive =
            ZipReader::FromFile(fmt::format("{}/assetbundles_android{}.zip", content.AppFolder(), number));
        for (std::size_t i = 0; i < archive.Count(); ++i) unpacked[archive.At(i).name] = archive.Read(i);
    }
    // Together the archives hold exactly the loose content, including the version list.
    EXPECT_EQ(unpacked, files);
}

TEST(Packer, TheSameSourcesGiveTheSameBytesAtAnyTime) {
    const test::TestContent first(kSources);
    // An archive's dates are local time, so another zone stands in for another moment.
    setenv("TZ", "FAR-11", 1);
    // Makes the C library read TZ again. In POSIX notation FAR-11 lies eleven hours ahead of UTC.
    tzset();
    // The sources are also written in reverse, so neither their order nor the clock may leave a
    // trace in the output.
    const test::TestContent second(Sources(kSources.rbegin(), kSources.rend()));
    EXPECT_EQ(ReadFolder(first.ContentFolder()), ReadFolder(second.ContentFolder()));
    EXPECT_EQ(ReadFolder(first.AppFolder()), ReadFolder(second.AppFolder()));
}

TEST(Packer, NamesTheFileAndFieldOfAFaultAndKeepsEarlierOutput) {
    // Puts the component on a child "Lid" of template C, which is why the messages give the place
    // as C/Lid.
    const auto chest = [](const std::string& component) {
        return Sources{
            {"packages/p/C.template.json", R"({"children": [{"name": "Lid", "components": [{)" + component + "}]}]}"}};
    };
    const auto loot = [](const std::string& next) { return R"({"class": "Loot", "next": ")" + next + "\"}"; };
    // Pairs the sources with a part of the expected message. They join kSources: "files/Config"
    // clashes with the folder of Config/Loot.pakx. In the circle case no asset leads back to
    // itself: A needs B and B needs C, but A and C share a package, so the two packages need each
    // other.
    const std::pair<Sources, const char*> cases[] = {
        {chest(R"("class": "Crate")"), "packages/p/C.template.json: C/Lid.class: unknown class \"Crate\""},
        {chest(R"("class": "Loot")"), "\"Loot\" is no component"},
        {chest(R"("class": "Chest", "colour": 1)"), "C/Lid.Chest.colour"},
        {chest(R"("class": "Chest", "lid": "Hinge")"), "C/Lid.Chest.lid: there is no object \"Hinge\""},
        {chest(R"("class": "Chest", "loot": "Config/Loot.pakx#Gems")"), "Chest.loot: \"Config/Loot.pakx#Gems\""},
        {chest(R"("class": "Chest", "loot": "nowhere#Gems")"), "Chest.loot: \"nowhere#Gems\""},
        {{{"packages/p/C.template.json", R"({"layer": "Lava"})"}}, "C.layer: unknown layer"},
        {{{"packages/p/C.template.json", "{"}}, "packages/p/C.template.json: "},
        {{{"packages/p/A.data.json", R"({"class": "Chest"})"}}, "\"Chest\" is no asset"},
        {{{"packages/p/A.data.json", loot("#B")}, {"packages/p/B.data.json", loot("#A")}}, "leads back"},
        {{{"packages/uires/a/A.data.json", loot("Config/Loot.pakx#Loot")}}, "not in uires/"},
        {{{"packages/uires/a/A.data.json", loot("uires/b#B")},
          {"packages/uires/a/C.data.json", R"({"class": "Loot"})"},
          {"packages/uires/b/B.data.json", loot("uires/a#C")}},
         "uires/a: its dependencies form a circle"},
        {{{"packages/p/notes.doc", ""}}, "packages/p/notes.doc: nothing uses"},
        {{{"files/a,b.lua", ""}}, "files/a,b.lua: a name with a comma"},
        {{{"files/Config", ""}}, "clashes"},
        {{{"application.json", R"({"scenes": ["Start"]})"}}, "no built-in scene \"Start\""},
    };
    for (const auto& testCase : cases) {
        const test::TestContent content(kSources);
        // Taken after a successful pack; the failed one must leave these files as they are, byte
        // for byte.
        const auto before = ReadFolder(content.DataFolder());
        EXPECT_THAT([&] { content.Pack(testCase.first); }, ThrowsMessage<std::exception>(HasSubstr(testCase.second)));
        EXPECT_EQ(ReadFolder(content.DataFolder()), before);
    }
}

TEST(Packer, ReplacesOnlyItsOwnOutput) {
    const test::TempDir folder;
    folder.Write("source/files/a", "a");
    folder.Write("letters/mine", "dear");
    const auto packInto = [&](const char* out) { pack::Pack({folder.Path() / "source", folder.Path() / out}); };
    // Refused because the folder holds something that is not the packer's output; the next one
    // because it lies inside the source.
    EXPECT_ANY_THROW(packInto("letters"));
    EXPECT_ANY_THROW(packInto("source/files/out"));
    EXPECT_EQ(folder.Read("letters/mine"), "dear");

    // The platform folder names the application's archives, and may lead nowhere else.
    for (const char* platform : {"", "..", "../letters"}) {
        EXPECT_THAT(
            [&] {
                pack::Pack({.source = folder.Path() / "source",
                            .content = folder.Path() / "out",
                            .application = folder.Path() / "app",
                            .platformFolder = platform});
            },
            ThrowsMessage<std::runtime_error>(HasSubstr("--platform-folder")));
    }
    // The platform folder is checked before anything is written, so neither output folder may
    // exist.
    EXPECT_FALSE(fs::exists(folder.Path() / "app"));
    EXPECT_FALSE(fs::exists(folder.Path() / "out"));
    EXPECT_EQ(ReadFolder(folder.Path() / "letters").size(), 1);

    packInto("out/");
    fs::rename(folder.Path() / "source/files/a", folder.Path() / "source/files/b");
    // The folder may be replaced now, as an earlier pack made it. The renamed file must not leave
    // its old name behind.
    packInto("out");
    EXPECT_THAT(ReadFolder(folder.Path() / "out"),
                ElementsAre(Key("b"), Key("uires/uires"), Key("versionAssetMD5.txt")));
}

// Yields two assets per file: one from its own bytes, and one ending in "Too" from the file that
// the setting "with" names. No test mentions this object or the next; constructing them is what
// makes them known to the packer and the loader.
const Importer greetingImporter{".greeting", [](Import& import) {
                                    const std::string other = import.readFile(import.settings["with"].AsText());
                                    import.assets.push_back({"loud", import.name, {}, import.bytes});
                                    import.assets.push_back({"loud", import.name + "Too", {}, other});
                                }};
// The last function prepares the stored bytes and the one before it builds the asset from them.
// The any_cast needs exactly the std::string that was put in, or it throws.
const AssetKind loudKind{
    "loud",
    [](AssetLoad& load) -> Ref<Object> { return MakeAsset<TextAsset>(std::any_cast<std::string>(load.prepared)); },
    [](const StoredAsset& stored) -> std::any { return stored.bytes + "!"; }};

TEST(Packer, AnImporterGetsSettingsAndOtherFilesAndMayGiveSeveralAssets) {
    const test::TestContent content({
        {"packages/b.pak/a.greeting", "A"},
        {"packages/b.pak/b.greeting", "B"},
        {"packages/b.pak/b.greeting.json", R"({"with": "own.raw"})"},
        {"packages/b.pak/own.raw", "own"},
        {"packages/b.pak/default.greeting.json", R"({"with": "../_parts/shared.raw"})"},
        {"packages/_parts/shared.raw", "shared"},
    });
    std::vector<std::string> texts;
    for (const Ref<Object>& asset : content.Open("b.pak")->LoadAll()) texts.push_back(asset.As<TextAsset>()->Bytes());
    // b has settings of its own and reads own.raw; a has none, so default.greeting.json applies
    // and leads to the shared file. The "!" shows that the bytes went through the preparing step.
    EXPECT_THAT(texts, ElementsAre("B!", "own!", "A!", "shared!"));
}

TEST(VersionList, ReportsEveryLineThatIsNoEntryWithItsNumber) {
    const auto list =
        VersionList::Parse("a,11, 5\r\n\nb,22\nc,d,33,1\nbig,44,2147483648\n \r\ntorn,55,\ne/f,66,+7\n<html>");
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].size, 5);
    EXPECT_EQ(list.entries[0].line, "a,11, 5\r");
    EXPECT_EQ(list.entries[1].name, "e/f");
    std::vector<std::pair<int, std::string>> bad;
    for (const VersionList::BadLine& line : list.badLines) bad.emplace_back(line.number, line.line);
    EXPECT_THAT(bad, ElementsAre(std::pair(3, "b,22"), std::pair(4, "c,d,33,1"), std::pair(5, "big,44,2147483648"),
                                 std::pair(7, "torn,55,"), std::pair(9, "<html>")))
        << "blank lines are neither";
}

TEST(SoundNames, EachUtf16UnitBecomesFourDigits) {
    // 音 is one unit, 97F3, while 😀 lies beyond 16 bits and becomes the pair D83D DE00. ASCII
    // stays, and the double slash shrinks to one.
    EXPECT_EQ(ConvertChsToAscii("音//a😀.mp3/"), "97F3//aD83DDE00.mp3/");
}

}  // namespace
}  // namespace engine
