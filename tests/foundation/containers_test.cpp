/*
 * Pins down the edge cases of the container classes: indexes out of range, duplicates, null keys,
 * callbacks that change the container, and results for missing entries. Each test builds its own
 * containers and shares nothing with the others. Several expectations fix an order of items, so a
 * change of the inner storage can break them even when the contents stay right.
 */
#include <gmock/gmock.h>

#include "foundation/containers/bit_flag_set.h"
#include "foundation/containers/distance_comparer.h"
#include "foundation/containers/f_dictionary.h"
#include "foundation/containers/indexed_set.h"
#include "foundation/containers/lru_cache.h"
#include "foundation/containers/multi_map.h"

using testing::ElementsAre;

TEST(BitFlagSet, IgnoresIndexesOutOfRange) {
    // Ten flags have the indexes 0 to 9: 9 is still set after MarkAllFlags, while -1 and 10 read
    // as false and do not throw.
    BitFlagSet bits(10);
    bits.MarkAllFlags();
    bits.ClearFlagByIndex(8);
    EXPECT_THAT(
        (std::vector{bits.GetFlagByIndex(-1), bits.GetFlagByIndex(8), bits.GetFlagByIndex(9), bits.GetFlagByIndex(10)}),
        ElementsAre(false, false, true, false));

    // A set without flags has no valid index, so even marking index 0 must do nothing.
    BitFlagSet none(0);
    none.MarkFlagByIndex(0);
    EXPECT_FALSE(none.GetFlagByIndex(0));
}

TEST(IndexedSet, KeepsItsIndexesTrue) {
    IndexedSet<std::string> set;
    // The second "a" is ignored, which leaves a, b, c, d at the indexes 0 to 3.
    for (const char* item : {"a", "b", "c", "d", "a"}) set.Add(item);
    // Removal moves the last item into the gap: without b the order is a, d, c, and the index
    // stored for d has to change from 3 to 1.
    set.Remove(set[1]);
    EXPECT_THAT(std::vector(set.begin(), set.end()), ElementsAre("a", "d", "c"));
    EXPECT_EQ(set.IndexOf("d"), 1);
    // "c" already stands at index 2, and a second copy at 0 would leave one item with two indexes.
    EXPECT_THROW(set.Set(0, "c"), std::invalid_argument);
    EXPECT_THROW(set.RemoveAt(-1), std::out_of_range);

    set.Set(0, "z");
    // Set has made the order z, d, c; sorting turns it into c, d, z, so the stored indexes must be
    // renewed with it.
    set.Sort([](const std::string& a, const std::string& b) { return a.compare(b); });
    EXPECT_EQ(set.IndexOf("z"), 2);
    EXPECT_FALSE(set.Contains("a"));
    set.RemoveAll([](const std::string& item) { return item != "d"; });
    EXPECT_THAT(std::vector(set.begin(), set.end()), ElementsAre("d"));
}

TEST(LRUCache, CallsBackOnlyForWhatItEvicts) {
    std::vector<int> evicted;
    LRUCache<std::string, int> cache(2, [&](int value) { evicted.push_back(value); });
    cache.Add("one", 1);
    cache.Add("two", 2);
    // Reading counts as use: it makes "two" the oldest entry, and adding "three" to the full cache
    // evicts "two" and not "one".
    EXPECT_EQ(cache.Get("one"), 1);
    cache.Add("three", 3);
    // Replacing the value of a key that is present evicts nothing, so the old value 1 is not
    // reported, but the entry becomes the most recent one.
    cache.Add("one", 11);
    EXPECT_EQ(cache.Get("two"), 0);

    std::vector<int> cleared;
    // Clear reports from the most recent entry to the oldest. The callback removes "three" while
    // 11 is being reported, and 3 must still be reported after it.
    cache.Clear([&](int value) {
        cleared.push_back(value);
        cache.Remove("three");
    });
    EXPECT_THAT(evicted, ElementsAre(2));
    EXPECT_THAT(cleared, ElementsAre(11, 3));
    EXPECT_EQ(cache.Size(), 0);
}

TEST(MultiMap, HandsOutItsOwnLists) {
    SortedMultiMap<std::string, int> map;
    map.Add("b", 1);
    map.Add("a", 2);
    EXPECT_THAT(map.Keys(), ElementsAre("a", "b"));
    // Lists are compared by identity, not by content: the map's own list is found, while a
    // separate list that also holds just 1 is not.
    EXPECT_TRUE(map.ContainsValue(*map.Get("b")));
    EXPECT_FALSE(map.ContainsValue({1}));

    // Get gives access to the stored list, so clearing it empties the entry itself. The lookup
    // then fails and also resets the output from 7 to 0.
    map.Get("b")->clear();
    int first = 7;
    EXPECT_FALSE(map.TryGetFirstValue("b", first));
    EXPECT_EQ(first, 0);
}

TEST(FDictionary, RefusesOnlyKeysThatAreNull) {
    FDictionary<const char*, int> byPointer;
    // A null pointer as key is dropped without an error, whereas the number 0 below is an ordinary
    // key whose second Add replaces the first value.
    byPointer.Add(nullptr, 1);
    EXPECT_EQ(byPointer.Count(), 0);

    FDictionary<long, int> byNumber;
    byNumber.Add(0, 1);
    byNumber.Add(0, 2);
    EXPECT_EQ(byNumber.Get(0), 2);
    EXPECT_FALSE(byNumber.Get(1));
}

TEST(DistanceComparer, IgnoresHeight) {
    engine::Transform& high = engine::SceneObject::Create()->GetTransform();
    engine::Transform& far = engine::SceneObject::Create()->GetTransform();
    // On the ground plane this one is 1 away from the origin and the other 2, so it sorts first;
    // with the height of 100 counted, the order would turn round.
    high.SetPosition({1, 100, 0});
    far.SetPosition({0, 0, -2});
    EXPECT_LT(DistanceComparer<engine::Transform>::Instance().Compare(high, far), 0);
}
