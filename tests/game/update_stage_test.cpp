/*
 * Drives UpdateAssetStage frame by frame against a loopback server and checks the files on disk,
 * the requests the server saw and the log. A typical test builds a rig, sets a fault on the host
 * or in the folders, starts a stage and runs it to a named state. The state "stop" is where the
 * stage ends, also after an incomplete update, while a server list it cannot use keeps it in
 * "csompareMD5". The rig has to exist before the stage, since it sets the folders and the address
 * the stage works with. The last two tests skip the server and call the stage's methods directly.
 */
#include <gmock/gmock.h>

#include "engine/canvas/controls/slider.h"
#include "engine/canvas/text/text.h"
#include "engine/core/scene_object.h"
#include "engine/device/preferences.h"
#include "engine/device/settings.h"
#include "engine/device/stand_in_phone.h"
#include "engine/io/files.h"
#include "engine/io/md5.h"
#include "engine/io/zip.h"
#include "engine/packages/version_list.h"
#include "game/game_center.h"
#include "game/update/update_asset_stage.h"
#include "game/update/update_asset_view.h"
#include "update_rig.h"

namespace {

using engine::Ref;
using engine::SceneObject;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;
using Action = VersionAsset::ActionType;

const std::string kChanged = "Config/changed.bytes";
const std::string kAdded = "Lua/新 #1?.lua";
const std::string kRemoved = "Config/removed.bytes";
const std::string kList = "versionAssetMD5.txt";
// Names the files already installed. The tests find it in the platform folder after an incomplete
// update, where the next start can use it.
const std::string kResume = "tempAssetMD5.txt";

/// Runs the stage until it reaches the state; the address of the list is known from the start.
void RunUntil(const UpdateAssetStage& stage, const std::string& state) {
    GameCenter::OnMd5UrlInited(engine::Settings::GetString("updateUrl"));
    ASSERT_TRUE(test::StepUntil([&] { return test::StateOf(stage) == state; })) << "stuck in " << test::StateOf(stage);
}

/// A few more frames, for what a state does while it stays.
void Linger() {
    test::Step(30);
}

// Throws when the machine has no current state, where the stage's StateOf gives an empty string.
const std::string& StateOf(const GameCenter& root) {
    return root.stateMachine->CurrentStates().at(0)->name;
}

TEST(UpdateAssetStage, AFirstStartExtractsDownloadsWhatDiffersAndEndsEqualToTheServer) {
    test::UpdateRig rig;
    const Ref<SceneObject> screen = SceneObject::Create("Screen");
    // The run changes scenes, and the view and its text are still needed for the checks at the
    // end.
    screen->KeepAcrossScenes();
    const Ref<UpdateAssetView> view = screen->AddComponent<UpdateAssetView>();
    view->slider = screen->AddComponent<engine::Slider>();
    view->text = SceneObject::Create("Text")->AddComponent<engine::Text>();
    view->text->Owner().KeepAcrossScenes();

    engine::Settings::Set("isPlatform", false);
    // The address is reported before the root exists, so the stage does not have to wait for it.
    GameCenter::OnMd5UrlInited(rig.host.Url());
    const Ref<GameCenter> root = SceneObject::Create("Root")->AddComponent<GameCenter>();
    test::Step();
    ASSERT_EQ(StateOf(*root), "updateAsset");
    const Ref<UpdateAssetStage> stage = GameCenter::curGameStage.As<UpdateAssetStage>();
    ASSERT_TRUE(stage);
    EXPECT_EQ(test::StateOf(*stage), "awake");

    ASSERT_TRUE(test::StepUntil([&] { return StateOf(*root) == "login"; }));
    // Equal maps show three things at once: the new bytes are in place, the removed file is gone,
    // and the stored list is the server's.
    EXPECT_EQ(rig.LocalFiles(), rig.host.Expected());
    // One request for the list and one for each file that differs. The removed file needs none,
    // and a retry would show up as an extra element.
    EXPECT_THAT(rig.host.Requests(), UnorderedElementsAre(kList, kChanged, kAdded));
    EXPECT_THAT(rig.StrayFiles(), ElementsAre());
    EXPECT_TRUE(UpdateAssetStage::HasDecompressionAsset());
    EXPECT_EQ(view->slider->NormalizedValue(), 1);
    // The work has three entries, one changed, one added and one removed, but a removal is no
    // download, so the count ends at 2 of 3.
    EXPECT_THAT(view->text->GetText(), HasSubstr("M 文件个数 2 /3 文件名 ："));
}

TEST(UpdateAssetStage, ALaterStartExtractsNothingAndLoadsWhatTheListsDisagreeOnOrTheDiskLacksAgain) {
    test::UpdateRig rig;
    RunUntil(*rig.StartStage(), "stop");
    const std::string part = "Lua/Part03.lua";
    // As long as the original "-- part 3\n", 10 bytes, so a check of the size does not notice the
    // edit. Part05 below gets 6 bytes and is noticed.
    engine::Files::Write(rig.PlatformFolder() / part, "-- edit 3\n");
    // These the lists agree on too, but one is gone and one has another size.
    engine::Files::Remove(rig.PlatformFolder() / "Lua/Part04.lua");
    engine::Files::Write(rig.PlatformFolder() / "Lua/Part05.lua", "edited");

    // Starts after the first run, whose own message about the finished extraction must not count
    // here.
    test::LogCapture log;
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_FALSE(log.Has("解压资源完成"));
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / part), "-- edit 3\n") << "the lists agree on it";
    // Once for each start: the server's list is compared with the packaged one, which still
    // differs on these two files after a complete update.
    EXPECT_EQ(rig.host.Count(kChanged), 2);
    EXPECT_EQ(rig.host.Count(kAdded), 2);
    EXPECT_THAT(rig.host.Requests(), testing::IsSupersetOf({"Lua/Part04.lua", "Lua/Part05.lua"}));
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / "Lua/Part05.lua"), "-- part 5\n");
}

TEST(UpdateAssetStage, NamesThatLeadOutsideThePlatformFolderChangeNothingThere) {
    test::UpdateRig rig;
    // The archive keeps the packaged list beside the two bad names, because the list is checked on
    // disk further down.
    rig.SetArchive(8, engine::MakeZip({{"../outside.txt", "zip"},
                                       {"Lua\\..\\..\\outside.txt", "zip"},
                                       {kList, engine::Files::Read(rig.content.Path(kList))}}));
    // Both lines have the form of an entry, with name, digest and size, so it is the name that
    // gets them refused.
    rig.host.SetList(test::ListOf(rig.host.Expected()) + "../outside.txt,0cc175b9c0f1b6a831c399e269772661,1\n" +
                     "/outside.txt,0cc175b9c0f1b6a831c399e269772661,1\n");
    test::LogCapture log;
    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "stop");

    EXPECT_THAT(rig.StrayFiles(), ElementsAre());
    EXPECT_EQ(rig.host.Count("../outside.txt") + rig.host.Count("outside.txt"), 0);
    // Two entries of the archive and two lines of the list.
    EXPECT_EQ(log.Count("leads outside"), 4);
    EXPECT_FALSE(UpdateAssetStage::HasDecompressionAsset()) << "an entry failed, so the next start extracts again";
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kList), engine::Files::Read(rig.content.Path(kList)))
        << "an incomplete update keeps the packaged list";
    // The added file was downloaded all the same, and the resume list remembers it for the next
    // start.
    EXPECT_THAT(engine::Files::Read(rig.PlatformFolder() / kResume), HasSubstr(kAdded));
}

TEST(UpdateAssetStage, ATruncatedArchiveLeavesTheMarkUnsetAndTheOthersExtracted) {
    test::UpdateRig rig;
    const std::string second = engine::Files::Read(rig.content.AppFolder() + "/assetbundles_android2.zip");
    // A zip keeps its directory at its end, so the first half has lost it.
    rig.SetArchive(2, second.substr(0, second.size() / 2));
    std::string later;
    // Counts down and overwrites, so `later` ends as the first entry of the lowest numbered
    // archive after 2 that is not empty. If 3 is empty and 4 is not, it comes from 4.
    for (int number = 8; number > 2; --number) {
        const auto archive =
            engine::ZipReader::FromFile(fmt::format("{}/assetbundles_android{}.zip", rig.content.AppFolder(), number));
        if (archive.Count() > 0) later = archive.At(0).name;
    }

    test::LogCapture log;
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_FALSE(UpdateAssetStage::HasDecompressionAsset());
    EXPECT_TRUE(log.Has("not extracted completely"));
    EXPECT_TRUE(log.Has("Unpacking failed: "));
    EXPECT_TRUE(log.Has(fmt::format("The packaged archive {}/assetbundles_android2.zip was not extracted whole",
                                    rig.content.AppFolder())));
    EXPECT_TRUE(engine::Files::Exists(rig.PlatformFolder() / later));
    EXPECT_THAT(rig.StrayFiles(), ElementsAre()) << "the copies of the archives are gone";
}

TEST(UpdateAssetStage, AMissingArchiveOrListIsNamedWithTheReason) {
    {
        // The inner block ends the first rig before the second is built, since both write the same
        // global folders and settings.
        test::UpdateRig rig;
        rig.SetArchive(3, "");
        test::LogCapture log;
        RunUntil(*rig.StartStage(), "stop");
        EXPECT_FALSE(UpdateAssetStage::HasDecompressionAsset());
        EXPECT_TRUE(log.Has(
            fmt::format("The packaged archive {}/assetbundles_android3.zip is missing, so the content is incomplete",
                        rig.content.AppFolder())));
    }
    test::UpdateRig rig;
    rig.host.Hide(kList);
    test::LogCapture log;
    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "csompareMD5");
    // The state is entered before the answer is in, so the log line needs further frames.
    ASSERT_TRUE(test::StepUntil([&] { return log.Has("加载Server versionAssetMD5.txt出错"); }));
    EXPECT_TRUE(log.Has(rig.host.Url() + "/" + kList + ": HTTP status 404"));
}

TEST(UpdateAssetStage, AFileWithWrongBytesIsAskedForFiveTimesAndNeverWritten) {
    test::UpdateRig rig;
    rig.host.Garble(kChanged);
    RunUntil(*rig.StartStage(), "stop");
    // One request and four repeats, after which the file is given up and the extracted bytes stay.
    EXPECT_EQ(rig.host.Count(kChanged), 5);
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kChanged), "old bytes");
    EXPECT_NE(engine::Files::Read(rig.PlatformFolder() / kList), rig.host.Expected().at(kList));
    EXPECT_THAT(engine::Files::Read(rig.PlatformFolder() / kResume), HasSubstr(kAdded));
}

// The bytes served are right and only the case of the listed digest differs, yet the file is
// treated like a garbled one. This pins the comparison as case sensitive.
TEST(UpdateAssetStage, AnUpperCaseDigestInTheListNeverMatches) {
    test::UpdateRig rig;
    std::string list = rig.host.Expected().at(kList);
    const std::string digest = engine::Md5Hex("new bytes");
    std::string upper = digest;
    for (char& c : upper) c = static_cast<char>(std::toupper(c));
    // If the list lacked the digest, find would give npos and replace would throw, so the test
    // cannot pass on an unchanged list.
    list.replace(list.find(digest), digest.size(), upper);
    rig.host.SetList(list);
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_EQ(rig.host.Count(kChanged), 5);
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kChanged), "old bytes");
}

// Each row adds one bad entry to an otherwise good update. Failed downloads are repeated up to
// five requests, while a file that arrives but cannot be put in place is requested once.
TEST(UpdateAssetStage, AFileThatCannotBeLoadedOrInstalledIsLeftOutAndTheUpdateEnds) {
    using Host = test::UpdateHost;
    // `fault` is the host's method to call with the name, or null where the name itself is the
    // trouble. `requests` counts requests for exactly that name.
    struct Case {
        std::string name;
        void (Host::*fault)(const std::string&);
        int requests;
        std::string logged;
    };
    // The names without a fault clash with what is extracted: "Lua" is already a folder,
    // "Lua/Part01.lua/below" needs a folder where a file lies, and "Config/" ends as a folder's
    // name does.
    const Case cases[] = {
        {kAdded, &Host::Hide, 5, "cannot be downloaded and is left out"},
        {kAdded, &Host::Break, 5, "cannot be downloaded and is left out"},
        {kAdded, &Host::Cut, 5, "cannot be downloaded and is left out"},
        {"Lua", nullptr, 1, "Lua cannot be installed"},
        {"Lua/Part01.lua/below", nullptr, 1, "Lua/Part01.lua/below cannot be installed"},
        {"Config/", nullptr, 1, "Config/ cannot be installed"},
        // The client's library drops the dot segment, so the server is asked for "Lua/" and answers 404.
        {"Lua/.", nullptr, 0, "Lua/. cannot be downloaded"},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        test::UpdateRig rig;
        test::FileMap files = rig.ServerFiles();
        files[row.name] = "-- added\n";
        // Serving again rebuilds the list, so the added entry has the right digest and size and
        // does not fail for those.
        rig.host.Serve(files);
        if (row.fault) (rig.host.*row.fault)(row.name);
        test::LogCapture log;
        const Ref<UpdateAssetStage> stage = rig.StartStage();
        RunUntil(*stage, "stop");

        EXPECT_EQ(rig.host.Count(row.name), row.requests);
        EXPECT_TRUE(log.Has(row.logged));
        EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kChanged), "new bytes") << "the others are in place";
        EXPECT_NE(engine::Files::Read(rig.PlatformFolder() / kList), rig.host.Expected().at(kList))
            << "an incomplete update does not store the server's list";
        EXPECT_THAT(engine::Files::Read(rig.PlatformFolder() / kResume), HasSubstr(kChanged));
        EXPECT_THAT(rig.StrayFiles(), ElementsAre());
        // The stage's object survives scene changes, so it has to be destroyed here or it would
        // run on beside the next row's stage.
        engine::DestroyNow(&stage->Owner());
    }
}

TEST(UpdateAssetStage, AnAnswerLongerThanItsListedSizeFailsAtOnce) {
    test::UpdateRig rig;
    // The flood has no end and no length, so the download can end only because the client stops at
    // the listed size.
    rig.host.Flood(kChanged);
    test::LogCapture log;
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_EQ(rig.host.Count(kChanged), 5);
    // Once for each of the five attempts; 9 is the size of "new bytes".
    EXPECT_EQ(log.Count("longer than the 9 bytes expected"), 5);
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kChanged), "old bytes");
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kAdded), "-- added\n");
}

TEST(UpdateAssetStage, AListCutShortRemovesWithALogLineAndTheWholeListBringsTheContentBack) {
    test::UpdateRig rig;
    const std::string whole = rig.host.Expected().at(kList);
    std::size_t end = 0;
    // Each round moves `end` just past the next line end, so after ten rounds the text before it
    // is the first ten lines.
    for (int line = 0; line < 10; ++line) end = whole.find('\n', end) + 1;
    rig.host.SetList(whole.substr(0, end));
    {
        test::LogCapture log;
        RunUntil(*rig.StartStage(), "stop");
        const std::size_t left = rig.LocalFiles().size();
        EXPECT_EQ(left, 10u + 1) << "the files of the cut list and the list";
        // The packaged files and their list were on disk before, and `left` of them remain. The
        // difference is the number removed, each with its own log line.
        EXPECT_EQ(log.Count("is no longer on the update server's list and has been removed"),
                  static_cast<int>(rig.PackagedFiles().size() + 1 - left));
    }
    rig.host.SetList(whole);
    test::LogCapture log;
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_EQ(rig.LocalFiles(), rig.host.Expected());
    // The file the server lacks went in the first run already, so this run has nothing to remove.
    EXPECT_FALSE(log.Has("removed"));
}

// A list that cannot be read in full must not be taken as a short one, since files absent from a
// list are removed from the disk.
TEST(UpdateAssetStage, AServerListWithALineThatIsNoEntryOrWithoutEntriesFails) {
    test::UpdateRig rig;
    const std::string whole = rig.host.Expected().at(kList);
    const std::pair<std::string, std::string> cases[] = {
        {"<!DOCTYPE html>\n<html><body>Not here</body></html>\n", "line 1 is no entry: \"<!DOCTYPE html>\""},
        {"", "it lists no file"},
        {"\n\r\n", "it lists no file"},
        {whole.substr(0, whole.find('\n') + 1) + "\nLua/Part01.lua,abc\n" + whole, "line 3 is no entry"},
        {whole + "Lua/Part01.lua,abc,1,2\n", fmt::format("line {} is no entry: \"Lua/Part01.lua,abc,1,2\"",
                                                         std::count(whole.begin(), whole.end(), '\n') + 1)},
    };
    for (const auto& [list, logged] : cases) {
        SCOPED_TRACE(logged);
        rig.host.SetList(list);
        test::LogCapture log;
        const Ref<UpdateAssetStage> stage = rig.StartStage();
        RunUntil(*stage, "csompareMD5");
        // No request is open any more, so the answer has been handled. The extra frames then show
        // that the stage stays where it is.
        ASSERT_TRUE(test::StepUntil([&] { return stage->pendings == 0; }));
        Linger();
        EXPECT_EQ(test::StateOf(*stage), "csompareMD5");
        EXPECT_TRUE(log.Has("加载Server versionAssetMD5.txt出错 " + logged));
        // The one more is the packaged list.
        EXPECT_EQ(rig.LocalFiles().size(), rig.PackagedFiles().size() + 1) << "nothing is removed";
        // One rig serves all the rows, so the old stage must be gone before the next one starts on
        // the same folders.
        engine::DestroyNow(&stage->Owner());
    }
}

TEST(UpdateAssetStage, TheResumeListSkipsOnlyFilesThatAreStillIntact) {
    test::UpdateRig rig;
    // Marks the content as extracted, so the stage leaves alone the files that are written by hand
    // below.
    engine::Preferences::SetInt("HasDecompressionAsset", 1);
    for (const auto& [name, bytes] : rig.PackagedFiles()) {
        engine::Files::Write(rig.PlatformFolder() / name, bytes);
    }
    engine::Files::Write(rig.PlatformFolder() / kChanged, "new bytes");
    // The added file is listed but was put back to other bytes since; the last line is torn.
    const std::string resume = engine::VersionList::Line(kChanged, "new bytes") +
                               engine::VersionList::Line(kAdded, "-- added\n") + "Lua/Part01.lua,abc";
    engine::Files::Write(rig.PlatformFolder() / kResume, resume);
    engine::Files::Write(rig.PlatformFolder() / kAdded, "stale");

    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "loadAsset");
    // Two files of 9 bytes are due and both are on the resume list, so their 18 bytes come off the
    // total, although one of them turns out stale later.
    EXPECT_EQ(stage->loadTotalSize, 0) << "never below 0";
    RunUntil(*stage, "stop");
    EXPECT_EQ(rig.host.Count(kChanged), 0);
    EXPECT_EQ(rig.host.Count(kAdded), 1);
    // The intact file counts as loaded without a request, and the stale one counts when its
    // download ends.
    EXPECT_EQ(stage->curHaveLoad, 2) << "the stale file is counted once";
    EXPECT_EQ(stage->TotalLoadSize(), stage->CurLoadedSize());
    EXPECT_EQ(rig.LocalFiles(), rig.host.Expected());
}

TEST(UpdateAssetStage, ACarrierNetworkDownloadsNothing) {
    test::UpdateRig rig;
    // Set before the stage starts, so it sees the carrier connection from its first frame.
    engine::StandInPhone::InstallNew()->connection = engine::ConnectionKind::Carrier;
    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "loadAsset");
    Linger();
    EXPECT_EQ(test::StateOf(*stage), "loadAsset");
    // The list is still fetched and compared; it is the downloads that wait.
    EXPECT_THAT(rig.host.Requests(), ElementsAre(kList));
}

TEST(UpdateAssetStage, WithoutAnAddressTheStageStopsAndAsksNoServer) {
    test::UpdateRig rig;
    // Has to follow the rig, whose constructor sets the host's address. RunUntil then reports this
    // value to the stage.
    engine::Settings::Set("updateUrl", "Fail");
    // What a run killed in the middle of a download leaves.
    engine::Files::Write(rig.PlatformFolder().string() + ".download/3.part", "half");
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_THAT(rig.host.Requests(), ElementsAre());
    EXPECT_THAT(rig.StrayFiles(), ElementsAre());
    EXPECT_TRUE(UpdateAssetStage::HasDecompressionAsset());
}

TEST(UpdateAssetStage, ADamagedServerListKeepsTheStageWaiting) {
    test::UpdateRig rig;
    // One more than 2147483647, the largest 32-bit signed number, so the size does not fit and the
    // whole list is refused.
    rig.host.SetList(test::ListOf(rig.host.Expected()) + "big,0cc175b9c0f1b6a831c399e269772661,2147483648\n");
    test::LogCapture log;
    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "csompareMD5");
    ASSERT_TRUE(test::StepUntil([&] { return stage->pendings == 0; }));
    Linger();
    EXPECT_EQ(test::StateOf(*stage), "csompareMD5");
    EXPECT_TRUE(log.Has("加载Server versionAssetMD5.txt出错"));
}

TEST(UpdateAssetStage, ADownloadThatStallsForFiveRealSecondsIsTriedAgainAndThenLeftOut) {
    double now = 0;
    // Declared after `now` and so destroyed before it: the real clock is back before the variable
    // that the lambda refers to is gone.
    const test::Restore<decltype(UpdateAssetStage::realClock)> clock{UpdateAssetStage::realClock};
    UpdateAssetStage::realClock = [&] { return now; };
    test::UpdateRig rig;
    rig.host.Stall(kChanged);
    const Ref<UpdateAssetStage> stage = rig.StartStage();
    RunUntil(*stage, "loadAsset");
    for (int attempt = 1; attempt <= 5; ++attempt) {
        // Waits until the stalled download is the one still open and its next request has reached
        // the server, so the clock moves during the right attempt.
        ASSERT_TRUE(test::StepUntil([&] { return stage->pendings == 1 && rig.host.Count(kChanged) == attempt; }));
        // After 4.9 seconds of silence the download is still open. Another 0.2 makes 5.1, which is
        // past the limit of 5 and ends the attempt.
        now += 4.9;
        Linger();
        EXPECT_EQ(stage->pendings, 1);
        now += 0.2;
        Linger();
    }
    RunUntil(*stage, "stop");
    EXPECT_EQ(rig.host.Count(kChanged), 5);
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kChanged), "old bytes");
    EXPECT_EQ(engine::Files::Read(rig.PlatformFolder() / kAdded), "-- added\n");
}

TEST(UpdateAssetStage, ADevelopmentBuildNeitherExtractsNorDownloads) {
    test::UpdateRig rig;
    const Ref<Game> build = SceneObject::Create("Build")->AddComponent<Game>();
    build->Owner().KeepAcrossScenes();
    // Set before the stage exists, so the stage finds the flag when it starts.
    build->isDevelopmentPattern = true;
    RunUntil(*rig.StartStage(), "stop");
    // The mark is set although nothing was extracted, as the empty folder below shows.
    EXPECT_TRUE(UpdateAssetStage::HasDecompressionAsset());
    EXPECT_TRUE(rig.LocalFiles().empty());
    EXPECT_THAT(rig.host.Requests(), ElementsAre());
}

TEST(UpdateAssetStage, WithoutTheNeedForListsItStopsAfterTheExtraction) {
    test::UpdateRig rig;
    const Ref<Game> build = SceneObject::Create("Build")->AddComponent<Game>();
    build->Owner().KeepAcrossScenes();
    build->isNotNeedToMd5 = true;
    RunUntil(*rig.StartStage(), "stop");
    EXPECT_TRUE(UpdateAssetStage::HasDecompressionAsset());
    EXPECT_EQ(rig.LocalFiles().size(), rig.PackagedFiles().size() + 1) << "the packaged files and their list";
    EXPECT_THAT(rig.host.Requests(), ElementsAre());
    // RunUntil reported the address, but this stage stopped without asking for it, so the report
    // is still there.
    EXPECT_TRUE(GameCenter::HasSDKMd5UrlInited()) << "the report waits for a stage that asks";
}

// Fills both lists by hand and checks the work that comes out, without a server. An entry is due
// when the digests differ, or when they agree but the local file is missing or has another size.
TEST(UpdateAssetStage, TheComparisonSetsTheServerAgainstThePackagedList) {
    const auto asset = [](std::string name, std::string md5, int size) {
        return VersionAsset{"", "", std::move(name), std::move(md5), size};
    };
    const Ref<UpdateAssetStage> stage = SceneObject::Create("Stage")->AddComponent<UpdateAssetStage>();
    // The lists agree on the first three; locally one of them is gone and one has another size.
    const VersionAsset server[] = {asset("same", "1", 10), asset("lost", "6", 5), asset("short", "7", 3),
                                   asset("changed", "2", 20), asset("new", "3", 40)};
    const VersionAsset packaged[] = {asset("gone", "4", 80), asset("changed", "5", 1), asset("same", "1", 10),
                                     asset("lost", "6", 5), asset("short", "7", 3)};
    for (const VersionAsset& entry : server) stage->serverVersionAssetList.Set(entry.assetName, entry);
    for (const VersionAsset& entry : packaged) stage->clientVersionAssetList.Set(entry.assetName, entry);
    const test::TempDir local;
    // Ends in a slash, because the stage puts the entry's name directly behind it.
    stage->toPath = local.Path().string() + "/";
    local.Write("same", std::string(10, 's'));
    // Two bytes where the lists say 3, so it is an update, while "lost" is not written at all and
    // becomes an addition.
    local.Write("short", "sh");
    const VersionAssetMap work = stage->GetNeedLoadAsset();
    std::vector<std::pair<std::string, Action>> actions;
    for (const auto& [name, entry] : work) actions.emplace_back(name, entry.actionType);
    // The server's entries come first in their own order, and the removals follow. "changed" is an
    // update although it is not on disk, because the packaged list knows its name.
    EXPECT_THAT(actions, ElementsAre(std::pair("lost", Action::ADD), std::pair("short", Action::UPDATE),
                                     std::pair("changed", Action::UPDATE), std::pair("new", Action::ADD),
                                     std::pair("gone", Action::DELETE)));
    // The server's sizes of what is to be loaded: 5 + 3 + 20 + 40. The 80 bytes of the removed
    // file do not count.
    EXPECT_EQ(stage->loadTotalSize, 68);
    // Entries that the server also has are taken out of the packaged list during the comparison,
    // so what remains is what has to be removed.
    EXPECT_EQ(stage->clientVersionAssetList.Keys(), std::vector<std::string>{"gone"});

    stage->clientVersionAssetList.Clear();
    EXPECT_EQ(stage->GetNeedLoadAsset().Count(), 5) << "without a packaged list everything is added";
    // Now "same" is loaded too, although the disk has it in the right size: 68 + 10.
    EXPECT_EQ(stage->loadTotalSize, 78);
    // The ".meta" line is left out, and the total starts afresh instead of adding to the 78: 7 + 1
    // = 8.
    EXPECT_EQ(stage->ReadVersionAssetMd5ForCheck("a.meta,1,5\nb,2,7\nc,3,1\n").size(), 2u);
    EXPECT_EQ(stage->loadTotalSize, 8);
    // The resumed entry is larger than the total of 8, which stops at 0 instead of going to -92.
    stage->tempDic.Set("x", asset("x", "9", 100));
    stage->CheckTempLoadSize();
    EXPECT_EQ(stage->loadTotalSize, 0);
    EXPECT_EQ(stage->curHaveLoad, 1);
}

TEST(UpdateAssetStage, TheProgressTextsShowMebibytesAndFiles) {
    const Ref<UpdateAssetStage> stage = SceneObject::Create("Stage")->AddComponent<UpdateAssetStage>();
    std::vector<std::string> texts;
    UpdateAssetStage::OnLoadCountUpdate.Add([&](const std::string& text) { texts.push_back(text); });
    stage->curHaveLoad = 3;
    stage->curLoadName = "a.pakx";
    stage->needLoadList.Set("a", {});
    // Setting the total of 3 MiB announces the first text, still without a file name because
    // nothing is loaded. Half a MiB then gives the second.
    stage->TotalLoadSize(3 << 20);
    stage->CurLoadedSize(1 << 19);
    // The same value again announces nothing, which is why two texts are expected from three
    // calls.
    stage->CurLoadedSize(1 << 19);
    EXPECT_THAT(texts, ElementsAre("0.00/3.00", "0.50M/3.00M 文件个数 3 /1 文件名 ：a.pakx"));
    // The event is static and its handler refers to the local `texts`, so it must be cleared
    // before the test returns.
    UpdateAssetStage::OnLoadCountUpdate.Clear();
}

}  // namespace
