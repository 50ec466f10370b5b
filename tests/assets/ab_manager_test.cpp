/*
 * Exercises the reference-counted package records of ABManager on real package files built for
 * each test. CheckABInfo hands out a record and counts a holder, RemoveABInfo gives the hold back,
 * and an idle record is unloaded after ten seconds. Asynchronous loads move on only when the tests
 * step frames, and they share a limited number of slots, so many tests end by checking that the
 * count of running loads is back at 0. Time is advanced by hand, which lets the idle periods be
 * tested to a tenth of a second.
 */
#include <filesystem>

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/ab_manager.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/packages/manifest.h"
#include "engine/packages/package.h"
#include "engine/packages/package_file.h"

namespace {

using ABManager::ABInfo;

// Steps frames until the record has stopped loading. True says only that the load has ended, not
// that it succeeded: a record of an absent file gets there too.
bool Loaded(const std::shared_ptr<ABInfo>& info) {
    return test::StepUntil([&] { return !info->IsLoading(); });
}

TEST(ABManager, OpensWithDependenciesAndUnloadsEachTenSecondsAfterItsLastHolder) {
    const test::GameContent content(test::BagSources());
    ABManager::Initialize();
    const auto bag = ABManager::CheckABInfo("uires/prefab/Bag.pakx", true);
    ASSERT_EQ(bag->Dependencies().size(), 1u);
    const auto notes = bag->Dependencies().front();
    EXPECT_EQ(notes->ResName(), "uires/notes.pakx");
    // The one holder is the dependent package, which keeps the notes loaded for as long as it is
    // loaded itself.
    EXPECT_EQ(notes->RefCount(), 1);
    EXPECT_FALSE(bag->resObject());

    ASSERT_TRUE(Loaded(bag));
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
    const auto tmpl = bag->GetResObject<engine::SceneObject>("");
    ASSERT_TRUE(tmpl);
    EXPECT_EQ(tmpl->GetComponent<test::NoteHolder>()->note->Bytes(), "hello");
    EXPECT_FALSE(bag->GetResObject<engine::Object>("Bag")) << "a kind matches exactly";

    ABManager::RemoveABInfo(bag);
    EXPECT_EQ(ABManager::IdleCount(), 1);
    // 9 seconds are inside the idle time, and the 1.1 that follow bring it to 10.1, just past the
    // limit.
    test::Advance(9);
    EXPECT_TRUE(ABManager::Find("uires/prefab/Bag.pakx"));
    test::Advance(1.1);
    EXPECT_FALSE(ABManager::Find("uires/prefab/Bag.pakx"));
    // The local pointer keeps the record itself alive, but unloading has taken its bundle away.
    EXPECT_FALSE(bag->assetBundle());
    EXPECT_TRUE(ABManager::Find("uires/notes.pakx")) << "the dependency's own ten seconds start now";
    test::Advance(10.1);
    EXPECT_FALSE(ABManager::Find("uires/notes.pakx"));
}

// Asking again within the idle time cancels the unloading and returns the same record with the
// same object, although this request is asynchronous and the first was blocking.
TEST(ABManager, AnIdlePackageAskedForAgainIsReusedAsItWasLeft) {
    const test::GameContent content(test::BagSources());
    ABManager::Initialize();
    const auto plain = ABManager::CheckABInfo("uires/prefab/Plain.pakx", false);
    const auto first = plain->GetResObject(nullptr, "Plain");
    ABManager::RemoveABInfo(plain);
    test::Advance(5);
    const auto again = ABManager::CheckABInfo("uires/prefab/Plain.pakx", true);
    EXPECT_EQ(again, plain);
    EXPECT_EQ(again->RefCount(), 1);
    EXPECT_EQ(ABManager::IdleCount(), 0);
    EXPECT_EQ(again->GetResObject(nullptr, "Plain"), first);
    // More than ten seconds pass while the record is held, so the earlier release no longer has an
    // effect.
    test::Advance(11);
    EXPECT_TRUE(ABManager::Find("uires/prefab/Plain.pakx"));

    // Each release at 0 or below starts the idle time again.
    ABManager::RemoveABInfo(again);
    test::Advance(5);
    ABManager::RemoveABInfo(again);
    EXPECT_EQ(again->RefCount(), -1);
    // 5 + 6 = 11 seconds after the first release the package is still there, because the second
    // one restarted the time. It goes 6 + 4.1 = 10.1 seconds after the second.
    test::Advance(6);
    EXPECT_TRUE(ABManager::Find("uires/prefab/Plain.pakx"));
    test::Advance(4.1);
    EXPECT_FALSE(ABManager::Find("uires/prefab/Plain.pakx"));
}

// A blocking request for a package that is already loading takes over the running load, including
// that of the dependency, and returns when everything is ready. Both requests count as holders of
// the one record.
TEST(ABManager, ABlockingRequestFinishesWhatIsInFlightAndStaysBlocking) {
    const test::GameContent content(test::BagSources());
    ABManager::Initialize();
    const auto async = ABManager::CheckABInfo("uires/prefab/Bag.pakx", true);
    test::Step();  // the open of the dependency is in flight, the package waits for it
    const auto blocking = ABManager::CheckABInfo("uires/prefab/Bag.pakx", false);
    EXPECT_EQ(blocking, async);
    EXPECT_FALSE(blocking->AsyncLoad());
    EXPECT_FALSE(blocking->Dependencies().front()->AsyncLoad());
    EXPECT_FALSE(blocking->IsLoading());
    EXPECT_TRUE(blocking->GetResObject<engine::SceneObject>(""));
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
    EXPECT_EQ(blocking->RefCount(), 2);
}

TEST(ABManager, FortyDependenciesLoadThroughThirtySlots) {
    test::TestContent::Sources sources;
    std::string notes;
    // Builds one package for each note and, alongside, the list of references to them, such as
    // "uires/n0.pakx#N0", with a comma before each but the first.
    for (int i = 0; i < 40; ++i) {
        sources.emplace_back(fmt::format("packages/uires/n{}.pakx/N{}.txt", i, i), std::to_string(i));
        notes += fmt::format("{}\"uires/n{}.pakx#N{}\"", i ? ", " : "", i, i);
    }
    sources.emplace_back("packages/uires/prefab/Many.pakx/Many.template.json",
                         R"({"components": [{"class": "NoteHolder", "notes": [)" + notes + "]}]}");
    // The first dependency needs a package of its own, which is still reading its assets when it is asked for.
    sources.emplace_back("packages/uires/deep.pakx/D.txt", "deep");
    // This template is never loaded by name. Its reference is there to make the first dependency
    // depend on the deep package.
    sources.emplace_back("packages/uires/n0.pakx/Hold.template.json",
                         R"({"components": [{"class": "NoteHolder", "note": "uires/deep.pakx#D"}]})");
    const test::GameContent content(sources);
    ABManager::Initialize();
    const auto deep = ABManager::CheckABInfo("uires/deep.pakx", true);
    ASSERT_TRUE(test::StepUntil([&] { return engine::Package::Find("uires/deep.pakx") != nullptr; }));
    ASSERT_TRUE(deep->IsLoading()) << "the open has ended and the asset read begins";

    // The later dependencies take every slot, so the first one waits, and only polling them all frees the slots.
    std::vector<std::shared_ptr<ABInfo>> early;
    // Counting starts at 1 to leave out n0, the dependency that has to be kept waiting.
    for (int i = 1; i <= ABManager::maxAsyncLoads; ++i)
        early.push_back(ABManager::CheckABInfo(fmt::format("uires/n{}.pakx", i), true));
    const auto many = ABManager::CheckABInfo("uires/prefab/Many.pakx", true);
    EXPECT_LE(ABInfo::TotalAsyncLoadCount(), ABManager::maxAsyncLoads);
    ASSERT_TRUE(Loaded(many));
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
    const auto holder = many->GetResObject<engine::SceneObject>("")->GetComponent<test::NoteHolder>();
    ASSERT_EQ(holder->notes.size(), 40u);
    // The content of the last note shows that the references kept their order although the
    // packages loaded in a different one.
    EXPECT_EQ(holder->notes[39]->Bytes(), "39");
    EXPECT_FALSE(deep->IsLoading());
    // The record reached through two levels of dependencies is the one asked for at the start, not
    // a second one for the same package.
    EXPECT_EQ(many->Dependencies().front()->Dependencies().front(), deep);
}

TEST(ABManager, MissingFilesAndManifestGiveRecordsWithoutAssets) {
    const test::GameContent content(test::TestContent::Sources{{"packages/Other/a.pakx/a.txt", "a"}});
    // Takes away the manifest, so the manager has no dependencies to read.
    std::filesystem::remove(content.Path("uires/uires"));
    const test::LogCapture log;
    ABManager::Initialize();
    // The second call must not read and report the manifest again; the count of one error below
    // depends on that.
    ABManager::Initialize();
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(log.Has("uires/uires"));

    // The two requests use different names so that the blocking one does not simply find the
    // record the asynchronous one left.
    for (const bool async : {true, false}) {
        const auto absent = ABManager::CheckABInfo(async ? "uires/absent" : "uires/gone", async);
        ASSERT_TRUE(Loaded(absent));
        EXPECT_FALSE(absent->assetBundle());
        EXPECT_FALSE(absent->resObject());
        EXPECT_FALSE(absent->GetResObject(nullptr, ""));
        EXPECT_TRUE(absent->Dependencies().empty());
    }
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
}

// A package whose dependency cannot be opened still finishes its own load and gets its bundle. The
// failed one ends its load too, without a bundle, and gives its slot back.
TEST(ABManager, ADamagedDependencyLeavesItsDependentLoadingAndOthersUntouched) {
    const test::GameContent content(test::BagSources());
    engine::Files::Write(content.Path("uires/notes.pakx"), "not a package");
    ABManager::Initialize();
    const auto bag = ABManager::CheckABInfo("uires/prefab/Bag.pakx", true);
    const auto plain = ABManager::CheckABInfo("uires/prefab/Plain.pakx", true);
    ASSERT_TRUE(Loaded(bag));
    ASSERT_TRUE(Loaded(plain));
    EXPECT_FALSE(bag->Dependencies().front()->assetBundle());
    EXPECT_TRUE(bag->assetBundle());
    EXPECT_TRUE(plain->GetResObject<engine::SceneObject>(""));
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
}

TEST(ABManager, ACircleInTheManifestIsLoggedAndLeftOut) {
    const test::GameContent content(
        test::TestContent::Sources{{"packages/uires/a/A.txt", "a"}, {"packages/uires/b/B.txt", "b"}});
    // Replaces the manifest with one in which a needs b and b needs a. Starting from a, the link
    // from b back to a is the one left out, so b ends up with no dependencies and a still loads.
    const engine::PackageFile manifest{"uires/uires", {engine::Manifest::Store({{"a", {"b"}}, {"b", {"a"}}})}};
    engine::Files::Write(content.Path("uires/uires"), manifest.Encode());
    const test::LogCapture log;
    ABManager::Initialize();
    const auto a = ABManager::CheckABInfo("uires/a", false);
    ASSERT_EQ(a->Dependencies().size(), 1u);
    EXPECT_TRUE(a->Dependencies().front()->Dependencies().empty());
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(a->GetResObject(nullptr, "A"));
}

TEST(ABManager, UnloadingWhileOpeningGivesTheSlotBack) {
    const test::GameContent content(test::BagSources());
    ABManager::Initialize();
    const auto plain = ABManager::CheckABInfo("uires/prefab/Plain.pakx", true);
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 1);
    // No frame has been stepped since the request, so the load cannot have ended by itself. The
    // slot must be free at once, or abandoned loads would use up the slots for good.
    plain->Unload(false);
    EXPECT_EQ(ABInfo::TotalAsyncLoadCount(), 0);
    EXPECT_FALSE(plain->resObject());
}

}  // namespace
