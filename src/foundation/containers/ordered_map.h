#pragma once

#include <list>
#include <unordered_map>
#include <utility>
#include <vector>

/// A hash map that is walked in the order in which its keys were added. Values stay where they are until removed.
template <class K, class V, class Hash = std::hash<K>>
class OrderedMap {
public:
    using Entry = std::pair<const K, V>;

    OrderedMap() = default;
    OrderedMap(OrderedMap&&) = default;
    OrderedMap(const OrderedMap& other) {
        for (const Entry& entry : other) Set(entry.first, entry.second);
    }
    OrderedMap& operator=(OrderedMap other) {
        entries.swap(other.entries);
        index.swap(other.index);
        return *this;
    }

    /// Null for a missing key.
    V* Find(const K& key) {
        const auto found = index.find(key);
        return found == index.end() ? nullptr : &found->second->second;
    }
    const V* Find(const K& key) const { return const_cast<OrderedMap*>(this)->Find(key); }
    /// A copy of the value, or an empty one for a missing key.
    V Get(const K& key) const {
        const V* found = Find(key);
        return found ? *found : V{};
    }
    bool Contains(const K& key) const { return index.contains(key); }

    /// Adds an empty value for a missing key.
    V& operator[](const K& key) {
        if (V* found = Find(key)) return *found;
        return index.emplace(key, entries.emplace(entries.end(), key, V{})).first->second->second;
    }
    /// A key that is present keeps its place.
    void Set(const K& key, V value) { (*this)[key] = std::move(value); }

    bool Remove(const K& key) {
        const auto node = index.extract(key);
        if (node) entries.erase(node.mapped());
        return !node.empty();
    }
    void Clear() { *this = {}; }

    int Count() const { return static_cast<int>(index.size()); }
    bool Empty() const { return index.empty(); }

    // Snapshots, for walks during which the map may change.
    std::vector<K> Keys() const {
        std::vector<K> keys;
        keys.reserve(index.size());
        for (const Entry& entry : entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Values() const {
        std::vector<V> values;
        values.reserve(index.size());
        for (const Entry& entry : entries) values.push_back(entry.second);
        return values;
    }

    auto begin() { return entries.begin(); }
    auto end() { return entries.end(); }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::list<Entry> entries;
    std::unordered_map<K, typename std::list<Entry>::iterator, Hash> index;
};
