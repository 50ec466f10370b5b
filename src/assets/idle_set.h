#pragma once

#include <memory>

#include "engine/core/time.h"
#include "foundation/containers/indexed_set.h"

/// What the package manager and the asset cache keep after their last holder let go, until it has been idle for a
/// while.
///
/// Only the entry at position 0 is looked at, and at most one is dropped a frame; the set moves its last entry into the
/// gap, so an older entry behind it may wait for that one. Entries have a `float unusedTime` in game seconds.
template <class Entry>
class IdleSet {
public:
    using Item = std::shared_ptr<Entry>;

    explicit IdleSet(std::size_t capacity) : set(capacity) {}

    /// Stamps the entry with the present game time when it joins; false when it is there already.
    bool Add(const Item& entry) {
        if (!set.AddUnique(entry)) return false;
        entry->unusedTime = engine::Time::Now();
        return true;
    }
    /// Adds without stamping, for an entry whose time is set.
    bool AddStamped(const Item& entry) { return set.AddUnique(entry); }
    bool Remove(const Item& entry) { return set.Remove(entry); }
    bool Contains(const Item& entry) const { return set.Contains(entry); }
    int Count() const { return set.Count(); }
    auto begin() const { return set.begin(); }
    auto end() const { return set.end(); }

    /// The entry at position 0, taken out of the set, once it has been idle for `delay` seconds; else null.
    Item TakeExpired(float delay) {
        if (set.Count() == 0) return nullptr;
        Item first = set[0];
        if (engine::Time::Now() - first->unusedTime < delay) return nullptr;
        set.RemoveAt(0);
        return first;
    }

private:
    IndexedSet<Item> set;
};
