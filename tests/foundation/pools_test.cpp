/*
 * Checks that the pools never lend one item to two users and keep to their sizes. Most tests take
 * items out, return some of them twice or at awkward moments, and then compare what the next
 * requests yield; refusals are counted in the captured log. The component pool is also run through
 * frames, because it fills up, updates its lent elements, trims itself and judges its idle time as
 * frames pass. Its elements carry a callback that lets a test return elements or end the pool in
 * the middle of an update.
 */
#include <gmock/gmock.h>

#include "foundation/pools/ex_component_pool.h"
#include "foundation/pools/ex_game_object_pool.h"
#include "foundation/pools/object_pool.h"
#include "foundation/pools/pool_errors.h"
#include "support/engine/harness.h"

using namespace engine;

namespace {

TEST(ObjectPool, ListsComeBackEmptyAndOnlyOnce) {
    const test::LogCapture log;
    const auto list = ListPool<int>::Get();
    list->push_back(1);
    ListPool<int>::Release(list);
    ListPool<int>::Release(list);
    EXPECT_EQ(log.Count(PoolErrors::kReleasedTwice), 1);
    EXPECT_EQ(ListPool<int>::Get(), list);
    // Had the second release been accepted, the list would lie in the pool twice and this request
    // would yield it again.
    EXPECT_NE(ListPool<int>::Get(), list);
    EXPECT_TRUE(list->empty());
}

TEST(ObjectPool, RefusesAnObjectThatItHoldsAlreadyWhereverItLies) {
    const test::LogCapture log;
    ObjectPool<int> pool;
    const auto first = pool.Get();
    const auto second = pool.Get();
    pool.Release(first);
    pool.Release(second);
    // By now second lies on top of first, so comparing with the latest return alone would miss
    // this duplicate.
    pool.Release(first);
    EXPECT_EQ(log.Count(PoolErrors::kReleasedTwice), 1);
    EXPECT_EQ(pool.CountInactive(), 2);
    // The pool hands out the latest return first.
    EXPECT_EQ(pool.Get(), second);
    EXPECT_EQ(pool.Get(), first);
    EXPECT_NE(pool.Get(), first) << "lent to one user only";
    pool.Release(first);
    EXPECT_EQ(log.Count(PoolErrors::kReleasedTwice), 1) << "taken out again, it may come back";
}

/// With both items out, a second return of one is refused, so that two requests never get the same one and the other
/// item still finds its slot.
template <class Fixed>
void ExpectASecondReturnRefused(Fixed& pool) {
    const test::LogCapture log;
    const auto first = pool.Request();
    const auto second = pool.Request();
    ASSERT_NE(first, second);
    // The pool has two slots. Were the repeated return accepted, first would fill both and second
    // would have nowhere to go.
    pool.Return(first);
    pool.Return(first);
    pool.Return(second);
    EXPECT_EQ(log.Count(PoolErrors::kReleasedTwice), 1);
    const auto one = pool.Request();
    const auto other = pool.Request();
    EXPECT_TRUE(one && other);
    EXPECT_NE(one, other);
    EXPECT_FALSE(pool.Request());
    EXPECT_EQ(log.Count(PoolErrors::kNoFreeItem), 1);
}

TEST(FixedPools, HandOutNoMoreThanTheirSize) {
    const test::LogCapture log;
    exPool<int> numbers;
    numbers.Init(1);
    // An item from outside does not enlarge the pool: one request succeeds and the next comes back
    // empty.
    numbers.Return(std::make_shared<int>());
    const auto only = numbers.Request();
    EXPECT_FALSE(numbers.Request());
    numbers.Return(only);
    EXPECT_EQ(numbers.Request(), only);

    exGameObjectPool objects;
    objects.Init(SceneObject::Create(), 1);
    const Ref<Transform> placed = objects.Request<Transform>(Vector2{1, 2});
    EXPECT_EQ(placed->Position(), (Vector3{1, 2, 0}));
    EXPECT_FALSE(objects.Request<Transform>());
    // One refusal each from numbers and objects; the checks further down capture their own logs.
    EXPECT_EQ(log.Count(PoolErrors::kNoFreeItem), 2);
    // Clear reaches the copy that is still lent, and the reference to it is empty after the next
    // frame.
    objects.Clear();
    test::Step();
    EXPECT_FALSE(placed);

    exPool<int> pair;
    pair.Init(2);
    ExpectASecondReturnRefused(pair);
    const Ref<SceneObject> prefab = SceneObject::Create();
    exGameObjectPool copies;
    copies.Init(prefab, 2);
    ExpectASecondReturnRefused(copies);
    copies.Clear();
    DestroyNow(prefab);
}

TEST(FixedPools, APoolWithoutATemplateTakesBackTheNothingThatItLent) {
    const test::LogCapture log;
    exGameObjectPool empty;
    empty.Init(nullptr, 2);
    // All the items are empty and equal one another, so returning two of them must not count as a
    // double return. The second round needs both slots again and shows that they were given back.
    for (int round = 0; round < 2; ++round) {
        const auto first = empty.Request();
        const auto second = empty.Request();
        EXPECT_FALSE(first || second);
        empty.Return(first);
        empty.Return(second);
    }
    EXPECT_EQ(log.Count(PoolErrors::kReleasedTwice), 0);
    EXPECT_EQ(log.Count(PoolErrors::kNoFreeItem), 0) << "both slots came back";
}

// The update is counted before the callback runs, since the callback may return this element or
// destroy its pool. Nothing of the element may be touched after it.
struct Spark : PoolObject {
    void Update() override {
        ++updates;
        onUpdate();
    }

    int updates = 0;
    Action onUpdate;
};

class ComponentPools : public testing::Test {
protected:
    void Init(int size) {
        prefab = SceneObject::Create("spark");
        pool->Init(prefab, size, holder);
    }

    Ref<Transform> holder = &SceneObject::Create("holder")->GetTransform();
    Ref<SceneObject> prefab;
    // Held by pointer so that a test can destroy the pool from inside the pool's own update.
    std::unique_ptr<exComponentPool<Spark>> pool = std::make_unique<exComponentPool<Spark>>();
};

TEST_F(ComponentPools, FillsUpEveryFifthFrameHoweverOftenItIsSetUp) {
    EXPECT_FALSE(pool->Request());
    Init(1);
    const auto old = pool->Request();
    // Setting up again destroys even the element that is still lent, and at once.
    Init(3);
    EXPECT_FALSE(old->gameObject);
    // One element is added in every five frames until the size of 3 is reached, and then no more.
    for (const int idle : {1, 2, 3, 3}) {
        test::Step(5);
        EXPECT_EQ(pool->IdleCount(), idle);
    }
    EXPECT_EQ(pool->Request()->gameObject->Name(), "spark");
}

TEST_F(ComponentPools, AnElementReturnedTwiceIsLentOnce) {
    Init(1);
    const auto first = pool->Request();
    const auto second = pool->Request(Vector3{1, 2, 3});
    const auto third = pool->Request();
    second->onUpdate = [&] { pool->Return(second); };
    // The elements are updated from the last lent to the first, so third returns first before its
    // turn comes and first counts no update.
    third->onUpdate = [&] { pool->Return(first); };
    test::Step();
    pool->Return(second);

    EXPECT_THAT((std::vector{first->updates, second->updates, third->updates}), testing::ElementsAre(0, 1, 1));
    EXPECT_FALSE(second->gameObject->ActiveSelf());
    // A returned element is switched off, put back under the holder and moved from {1, 2, 3} to
    // the origin.
    EXPECT_EQ(second->transform->Parent(), holder);
    EXPECT_EQ(second->transform->Position(), Vector3::zero);
    // Two elements are idle. If second had been stored twice, both requests would yield it.
    EXPECT_NE(pool->Request(), pool->Request());
}

TEST_F(ComponentPools, TrimsItselfAndAsksToGoAfterAMinute) {
    Init(2);
    for (int i = 0; i < 4; ++i) pool->Request()->OnSpawned();
    // An element destroyed by its user drops out of the count: five were lent, and four remain
    // below.
    DestroyNow(pool->Request()->gameObject);
    // This makes 62.5 s, past the minute, but the pool does not ask to go while elements are lent.
    test::Step(250, 0.25);
    EXPECT_EQ(pool->LentCount(), 4);
    EXPECT_FALSE(pool->CheckNeedDestroy());

    pool->CollectAllBack();
    // Four elements are idle after the collection, and the tick trims them to the size of 2.
    pool->Tick();
    EXPECT_EQ(pool->IdleCount(), 2);
    EXPECT_TRUE(pool->CheckNeedDestroy());
    // A single request and return starts the idle minute afresh.
    pool->Return(pool->Request());
    EXPECT_FALSE(pool->CheckNeedDestroy());

    const auto lent = pool->Request();
    lent->updates = 0;
    // The holder goes and the lent element gets no more updates, but the prefab survives without a
    // parent.
    pool->Destroy(false);
    test::Step();
    EXPECT_FALSE(holder);
    EXPECT_EQ(lent->updates, 0);
    EXPECT_FALSE(prefab->GetTransform().Parent());
}

TEST_F(ComponentPools, MayEndInsideItsOwnUpdate) {
    Init(1);
    const auto first = pool->Request();
    // The second element is updated first and ends the pool, so the loop must stop there without
    // reaching the first.
    pool->Request()->onUpdate = [&] { pool.reset(); };
    test::Step(2);
    EXPECT_EQ(first->updates, 0);
}

}  // namespace
