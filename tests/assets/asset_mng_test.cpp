/*
 * Checks how the asset cache queues, shares, keeps and drops packages. Each test asks for small
 * text packages by path, either blocking or asynchronously, then steps frames or advances the
 * clock and compares the cache's counters with the callbacks that ran. A reference handed out
 * earlier must stay harmless after its entry has been disposed and reused. Failed loads have to
 * answer their callers and leave the cache able to go on.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include "asset_fixture.h"
#include "assets/asset_mng.h"
#include "engine/core/scene_object.h"
#include "engine/io/files.h"
#include "engine/packages/package.h"
#include "engine/packages/package_file.h"

namespace {

using Ref = std::shared_ptr<AssetMng::AssetResRef>;

class AssetMngTest : public testing::Test {
protected:
    // Twenty-five packages are five more than the cache loads at once, so the default content can
    // fill the queue. The content is built before the body runs, and the cache is first used after
    // the data folder is set.
    explicit AssetMngTest(const test::TestContent::Sources& sources = Texts(25)) : content(sources) {
        cache = engine::SceneObject::Create("AssetLoad")->AddComponent<AssetMng>();
        cache->Init();
        AssetMng::reportFailure = [this](const std::string& text) { reports.push_back(text); };
    }
    // The hook is static and captures this fixture, so it must be cleared before reports goes
    // away.
    ~AssetMngTest() override { AssetMng::reportFailure = nullptr; }

    static test::TestContent::Sources Texts(int count) {
        test::TestContent::Sources sources;
        for (int i = 0; i < count; ++i) sources.emplace_back(fmt::format("packages/Data/p{}.pakx/p{}.txt", i, i), "x");
        return sources;
    }
    // Gives the form of path that the cache takes as its key; the tests pass the same string to
    // Package::Find.
    static std::string Path(int i) { return AssetMng::GetPathWithoutExtension(fmt::format("Data/p{}.pakx", i)); }

    /// Counts the callbacks of each path.
    AssetMng::LoadCallback Count(int i) {
        return [this, i](const Ref&) { ++calls[i]; };
    }

    test::GameContent content;
    engine::Ref<AssetMng> cache;
    std::vector<std::string> reports;
    std::map<int, int> calls;
};

TEST_F(AssetMngTest, TwentyLoadsRunAtOnceAndBlockingRequestsOvertakeTheQueue) {
    std::vector<Ref> refs;
    // Paths 0 to 19 start at once and 20 to 24 wait, which gives the counts 20 and 5 below. No
    // callback may run before a frame has passed.
    for (int i = 0; i < 25; ++i) refs.push_back(cache->LoadAsset(Path(i), Count(i), true));
    EXPECT_EQ(cache->DownloadThreads(), 20);
    EXPECT_EQ(cache->PendingCount(), 5);
    EXPECT_TRUE(calls.empty());

    // Path 0 is already running and path 24 is last in the queue. Each blocking request finishes
    // the shared load, so the earlier callback and the new one both run before it returns: two
    // calls for each path.
    const Ref running = cache->LoadAsset(Path(0), Count(0), false);
    const Ref queued = cache->LoadAsset(Path(24), Count(24), false);
    EXPECT_EQ(calls[0], 2);
    EXPECT_EQ(calls[24], 2);
    EXPECT_EQ(running->GetAsset<engine::TextAsset>()->Bytes(), "x");
    EXPECT_TRUE(queued->asset());
    EXPECT_EQ(refs[24]->asset(), queued->asset());
    // Path 0 gave up its running slot and path 24 left the queue, hence 20 - 1 and 5 - 1. The free
    // slot is not refilled inside the request.
    EXPECT_EQ(cache->DownloadThreads(), 19);
    EXPECT_EQ(cache->PendingCount(), 4);

    ASSERT_TRUE(test::StepUntil([&] { return cache->ProcessingCount() == 0; }));
    // Spare frames give a callback that ran twice the chance to show up in the counts.
    test::Step(3);
    for (int i = 0; i < 25; ++i) EXPECT_EQ(calls[i], i == 0 || i == 24 ? 2 : 1) << i;
    EXPECT_EQ(cache->DownloadThreads(), 0);
    EXPECT_EQ(cache->CacheCount(), 25);
    for (const auto& ref : refs) EXPECT_TRUE(ref->Loaded());
}

TEST_F(AssetMngTest, ACachedPathAnswersInsideTheRequestAndGoesFifteenSecondsAfterItsLastReference) {
    const Ref first = cache->LoadAsset(Path(1), Count(1), false);
    bool inside = false;
    // The request is marked asynchronous, yet a cached path calls back before LoadAsset returns,
    // which is why the lambda may use locals by reference.
    const Ref second = cache->LoadAsset(
        Path(1), [&](const Ref& ref) { inside = ref->asset() == first->asset(); }, true);
    EXPECT_TRUE(inside);

    // Both references share one entry, so it turns idle when the second one goes. The clock then
    // stops at 14.9 seconds, just short of the delay, and at 15.1, just past it.
    first->Destroy();
    second->Destroy();
    EXPECT_TRUE(second->Destroyed());
    EXPECT_FALSE(second->asset());
    EXPECT_EQ(cache->IdleCount(), 1);
    test::Advance(14.9);
    EXPECT_EQ(cache->CacheCount(), 1);
    test::Advance(0.2);
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_FALSE(engine::Package::Find(Path(1)));

    // A request without a callback is turned down with a null reference, and an unload of a path
    // that is not cached answers false.
    EXPECT_FALSE(cache->LoadAsset(Path(1), nullptr, true));
    EXPECT_FALSE(cache->UnloadRes(Path(1), true));
}

TEST_F(AssetMngTest, AnImmediateUnloadOfACachedPathDisposesItsEntryAndTheCacheGoesOn) {
    const Ref held = cache->LoadAsset(Path(5), Count(5), false);
    ASSERT_TRUE(held->asset());
    EXPECT_TRUE(cache->UnloadRes(Path(5), true));
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_EQ(cache->IdleCount(), 0);
    EXPECT_FALSE(held->asset()) << "the reference left over answers no asset";
    EXPECT_FALSE(engine::Package::Find(Path(5)));
    EXPECT_FALSE(cache->UnloadRes(Path(5), true));

    // The disposed entry went back to the pool whole: it serves the next loads.
    const Ref again = cache->LoadAsset(Path(5), Count(5), false);
    const Ref other = cache->LoadAsset(Path(6), Count(6), false);
    EXPECT_EQ(again->GetAsset<engine::TextAsset>()->Bytes(), "x");
    EXPECT_TRUE(other->asset());
    // The path is loaded again, but the old reference belongs to the disposed entry and must not
    // come back to life with it.
    EXPECT_FALSE(held->asset());
    EXPECT_EQ(cache->CacheCount(), 2);

    // Without the immediate switch the entry waits its fifteen seconds.
    EXPECT_TRUE(cache->UnloadRes(Path(6), false));
    EXPECT_EQ(cache->IdleCount(), 1);
    test::Advance(15.1);
    // Path 6 has gone after its delay; path 5 is still referenced and stays.
    EXPECT_EQ(cache->CacheCount(), 1);
    EXPECT_TRUE(again->asset());
    held->Destroy();
}

TEST_F(AssetMngTest, ReferencesLeftWhenTheCacheIsClearedAnswerNoAssetOfAnotherPath) {
    const Ref kept = cache->LoadAsset(Path(2), Count(2), false);
    cache->ClearAllCache();
    // The second clearing finds nothing new, so the idle count stays at one: the entry must not be
    // listed twice.
    cache->ClearAllCache();
    EXPECT_EQ(cache->IdleCount(), 1);
    const Ref fresh = cache->LoadAsset(Path(2), Count(2), false);
    EXPECT_NE(fresh->asset(), nullptr);
    // The old entry of path 2 is disposed while a new entry for the same path is in use, so
    // removal has to go by the entry and not by the path alone.
    test::Advance(15.1);
    EXPECT_FALSE(kept->asset());
    EXPECT_FALSE(kept->Loaded());
    EXPECT_TRUE(fresh->asset()) << "the disposal of the old entry leaves the new one of that path";
    EXPECT_EQ(cache->CacheCount(), 1);

    // The pooled entry now serves another path; the old reference must not see it.
    const Ref other = cache->LoadAsset(Path(3), Count(3), false);
    EXPECT_TRUE(other->asset());
    EXPECT_FALSE(kept->asset());
    kept->Destroy();
    EXPECT_TRUE(other->asset());
}

// Nobody is left to answer when the load ends, so the callback is skipped and the entry goes
// without the fifteen seconds that a loaded one gets.
TEST_F(AssetMngTest, AnEntryWhoseOnlyReferenceGoesWhileLoadingIsDropped) {
    const Ref ref = cache->LoadAsset(Path(4), Count(4), true);
    ref->Destroy();
    ASSERT_TRUE(test::StepUntil([&] { return cache->ProcessingCount() == 0; }));
    EXPECT_EQ(cache->CacheCount(), 0);
    EXPECT_EQ(cache->DownloadThreads(), 0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(engine::Package::Find(Path(4)));
}

TEST_F(AssetMngTest, FailuresAreLoggedReportedAndAnsweredAndTheNextRequestTriesAgain) {
    const std::string empty = content.Path("Data/empty.pakx");
    // One package decodes but holds no asset, the other cannot be decoded at all; they take
    // different failure paths and log different texts.
    engine::Files::Write(empty, engine::PackageFile{"Data/empty.pakx", {}}.Encode());
    const std::string broken = content.Path("Data/broken.pakx");
    engine::Files::Write(broken, "not a package");
    const test::LogCapture log;
    const std::string absent = Path(99);
    // The same absent path is asked for in both modes. The failure must not be cached, so two
    // tries give two callbacks and two log lines further down.
    for (const bool async : {true, false}) {
        const Ref missing = cache->LoadAsset(absent, Count(99), async);
        // Loaded means that the load has ended, with or without an asset, so waiting on it also
        // works for a failure.
        ASSERT_TRUE(test::StepUntil([&] { return missing->Loaded(); }));
        EXPECT_FALSE(missing->asset());
    }
    const Ref hollow = cache->LoadAsset(empty, Count(100), false);
    const Ref damaged = cache->LoadAsset(broken, Count(101), true);
    const Ref fine = cache->LoadAsset(Path(1), Count(1), true);
    ASSERT_TRUE(test::StepUntil([&] { return damaged->Loaded() && fine->Loaded(); }));
    EXPECT_FALSE(damaged->asset());
    EXPECT_TRUE(fine->asset()) << "a damaged file holds up no other load";
    EXPECT_EQ(calls[101], 1);
    EXPECT_TRUE(log.Has("加载asb失败 " + broken));
    EXPECT_EQ(calls[99], 2);
    EXPECT_EQ(calls[100], 1);
    EXPECT_EQ(log.Count("加载asb失败 " + absent), 2);
    EXPECT_TRUE(log.Has("wwwcatch缓存中存在,但实际对象已经被销毁 , " + absent));
    EXPECT_TRUE(log.Has("asb资源为空 " + empty));
    EXPECT_THAT(reports, testing::Contains("Download Error 6:" + absent + " 加载asb失败"));
    EXPECT_THAT(reports, testing::Contains("Download Error 5:" + empty + " asb资源为空"));
}

}  // namespace
