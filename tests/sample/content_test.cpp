// Checks the sample as the build leaves it: the application folder that the client starts from, and the folder that
// the update server serves.

#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/io/files.h"
#include "engine/io/json.h"
#include "engine/io/md5.h"
#include "engine/io/zip.h"

namespace {

namespace fs = std::filesystem;
namespace Files = engine::Files;
using testing::ElementsAre;
using testing::Pair;

// These constants are initialised at start-up in the order in which they are written, so kSample
// has to stay above the two paths that are built from it.
const fs::path kSample = MIREL_SAMPLE_FOLDER;
const fs::path kApp = kSample / "app";
const fs::path kUpdate = kSample / "update";
const std::string kPlatformFolder = "assetbundles_android";
const std::string kListName = "versionAssetMD5.txt";

// What a list row says about a file. The size is signed so that it compares directly with
// std::ssize.
struct Listed {
    std::string md5;
    std::int64_t size = 0;
};

// An empty text passes too, so the caller has to check the length as well. Capitals fail, because
// digests are compared as plain text later.
bool IsLowerHex(std::string_view text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

/// A version list, read strictly: each line is a name, a lower-case MD5 and a decimal size, and each name is new.
std::map<std::string, Listed> ReadList(const fs::path& file) {
    std::map<std::string, Listed> listed;
    std::istringstream text(Files::Read(file));
    for (std::string row; std::getline(text, row);) {
        // In a row such as "Lua/Main.lua,<32 digits>,120" the first comma is at 12 and the second
        // at 45, so the digest is the 32 characters from 13 and the size is what follows 45.
        const std::size_t first = row.find(',');
        // Without a comma, first is npos and first + 1 wraps to 0. This search then fails as well
        // and nothing throws; the row is rejected below.
        const std::size_t second = row.find(',', first + 1);
        const std::string_view line(row);
        const std::string_view md5 = line.substr(first + 1, second - first - 1);
        // With no second comma, second + 1 would wrap to 0 and take the whole row as the size, so
        // the size is left empty and the row fails.
        const std::string_view size = second == row.npos ? "" : line.substr(second + 1);
        // A third comma, a space or a carriage return at the end of the row lands in the size and
        // fails its digit check.
        const bool valid = first > 0 && first != row.npos && md5.size() == 32 && IsLowerHex(md5) && !size.empty() &&
                           size.find_first_not_of("0123456789") == size.npos;
        EXPECT_TRUE(valid) << file << ": " << row;
        // Skipping a bad row after reporting it keeps text without digits away from std::stoll,
        // which would throw.
        if (!valid) continue;
        const Listed entry{std::string(md5), std::stoll(std::string(size))};
        // On a repeated name try_emplace keeps the first entry and returns false, which is
        // reported as a failure.
        EXPECT_TRUE(listed.try_emplace(row.substr(0, first), entry).second) << row;
    }
    return listed;
}

/// No name may reach outside the folder that it is written into.
bool StaysInside(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.front() == '\\' || name.find('\0') != std::string::npos) {
        return false;
    }
    // Splits the name at both kinds of slash and refuses a part that is exactly "..". So "a/../b"
    // fails at its second part, while "a..b" is one part and passes. A slash at the end gives a
    // last empty part with start equal to the size, which compare still accepts.
    for (std::size_t start = 0; start <= name.size();) {
        // For the last part the search returns npos, the largest value there is, and the minimum
        // turns that into the end of the name.
        const std::size_t end = std::min(name.find_first_of("/\\", start), name.size());
        if (name.compare(start, end - start, "..") == 0) return false;
        start = end + 1;
    }
    return true;
}

// Compares in both directions: files that the list lacks or describes differently, then rows
// without a file.
void ExpectMatches(const std::map<std::string, Listed>& list, const std::map<std::string, std::string>& files) {
    for (const auto& [name, bytes] : files) {
        const auto found = list.find(name);
        if (found == list.end()) {
            // This passes for the list itself, which may be left out of its own rows, and fails
            // for another unlisted file.
            EXPECT_EQ(name, kListName) << "not listed";
            continue;
        }
        EXPECT_EQ(found->second.md5, engine::Md5Hex(bytes)) << name;
        EXPECT_EQ(found->second.size, std::ssize(bytes)) << name;
    }
    for (const auto& [name, entry] : list) EXPECT_TRUE(files.contains(name)) << name << " is listed but missing";
}

std::map<std::string, std::string> FilesBelow(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Directories are passed over. The keys are relative and use forward slashes on all
        // platforms, so that they can equal the names in a list.
        if (entry.is_regular_file())
            files[entry.path().lexically_relative(folder).generic_string()] = Files::Read(entry.path());
    }
    return files;
}

TEST(SampleContent, TheArchivesHoldExactlyTheListedFilesInsideThePlatformFolder) {
    const auto list = ReadList(kApp / kPlatformFolder / kListName);
    ASSERT_FALSE(list.empty());
    for (const auto& [name, entry] : list) EXPECT_TRUE(StaysInside(name)) << name;

    // Archives are numbered from 1 and the count stops at the first number that is absent. If one
    // were missing in the middle, the later ones would not be read and their files would be
    // reported as listed but missing.
    int archives = 0;
    while (Files::Exists((kApp / (kPlatformFolder + std::to_string(archives + 1) + ".zip")).string())) ++archives;
    EXPECT_GE(archives, 8);

    std::map<std::string, std::string> unpacked;
    for (int number = 1; number <= archives; ++number) {
        const auto archive =
            engine::ZipReader::FromFile((kApp / (kPlatformFolder + std::to_string(number) + ".zip")).string());
        for (std::size_t i = 0; i < archive.Count(); ++i) {
            const std::string name = archive.At(i).name;
            EXPECT_TRUE(StaysInside(name)) << name;
            // A second entry with the same name is not stored; emplace returns false and the check
            // fails.
            EXPECT_TRUE(unpacked.emplace(name, archive.Read(i)).second) << name << " is in two archives";
        }
    }
    ExpectMatches(list, unpacked);
    // The packed list must equal the loose one byte for byte. If no archive holds it, at() throws,
    // which also fails the test.
    EXPECT_EQ(unpacked.at(kListName), Files::Read(kApp / kPlatformFolder / kListName));
}

TEST(SampleContent, TheUpdateChangesOneFileAddsOneAndRemovesOne) {
    const auto packaged = ReadList(kApp / kPlatformFolder / kListName);
    const auto served = ReadList(kUpdate / kListName);
    ExpectMatches(served, FilesBelow(kUpdate));

    std::vector<std::pair<std::string, std::string>> differences;
    // A file counts as changed when its digest differs; the sizes have already been checked
    // against the served files above.
    for (const auto& [name, entry] : served) {
        const auto before = packaged.find(name);
        if (before == packaged.end()) {
            differences.emplace_back("added", name);
        } else if (before->second.md5 != entry.md5) {
            differences.emplace_back("changed", name);
        }
    }
    for (const auto& [name, entry] : packaged) {
        if (!served.contains(name)) differences.emplace_back("removed", name);
    }
    // Sorting puts the pairs in the order added, changed, removed, which the matcher expects. It
    // also demands exactly three of them, so a second change would fail.
    std::sort(differences.begin(), differences.end());
    EXPECT_THAT(differences,
                ElementsAre(Pair("added", testing::_), Pair("changed", testing::_), Pair("removed", testing::_)));
}

TEST(SampleContent, TheApplicationNeedsNoContentToStart) {
    const engine::Value settings = engine::Json::Parse(Files::Read(kApp / "settings.json"));
    EXPECT_FALSE(settings["updateUrl"].AsText().empty());
    // A switch has to be a real boolean that is false; a 0 or the text "false" fails at IsBool.
    for (const char* off : {"isPlatform", "isDevelopmentPattern", "isNotNeedToMd5"}) {
        EXPECT_TRUE(settings[off].IsBool() && !settings[off].AsBool()) << off;
    }
    EXPECT_FALSE(settings["gameServer"].AsText().empty());
    EXPECT_NE(settings["pswCode"].AsInteger(), 0);
    for (const char* account : {"accountUrl", "insideTestAccountUrl"}) EXPECT_FALSE(settings[account].AsText().empty());
    for (const char* key : {"accountKey", "insideTestAccountKey"}) EXPECT_GE(settings[key].AsText().size(), 11u) << key;

    const engine::Value application = engine::Json::Parse(Files::Read(kApp / "application.json"));
    EXPECT_EQ(application["sortingLayers"].At(0).AsText(), "Scene");
    EXPECT_EQ(application["layers"]["5"].AsText(), "UI");
    EXPECT_EQ(application["layers"]["8"].AsText(), "Terrain");
    std::vector<std::string> scenes;
    for (const engine::Value& scene : application["scenes"].Items()) scenes.push_back(scene.AsText());
    // Further scenes may be listed, and the order does not matter.
    EXPECT_THAT(scenes, testing::IsSupersetOf({"UpdateAssets", "LoginStage"}));
}

TEST(SampleContent, TheScriptsDefineWhatTheHostCalls) {
    // The added line break lets a function on the very first line match the search below.
    // Definitions must start at the beginning of a line, so an indented or local function is not
    // found, and the bracket after the name keeps "Main" from matching "MainLoop".
    const std::string main = "\n" + Files::Read(kUpdate / "Lua/Main.lua");
    for (const char* function :
         {"Main", "OnApplicationFocus", "OnApplicationPause", "OnReceiveProcMsg", "OnNetConnectStateChange",
          "OnNetReConnectStateChange", "OnNetReconnecting", "OnSceneStartLoad", "OnSceneLoaded", "OnObjUseSkill",
          "OnObjMobUseSkill", "OnLevelWasLoaded", "OnApplicationQuit"}) {
        EXPECT_NE(main.find(std::string("\nfunction ") + function + '('), main.npos) << function;
    }
    // The music is WAV data under the names that the game plays.
    for (const char* music : {"Sound/music/beijing04.mp3", "Sound/music/denglu.mp3"}) {
        // A RIFF file starts with these four letters, so real MP3 data would fail in spite of the
        // file extension.
        EXPECT_EQ(Files::Read(kUpdate / music).substr(0, 4), "RIFF") << music;
    }
}

}  // namespace
