#pragma once

#include <algorithm>
#include <map>
#include <unordered_map>
#include <vector>

#include "foundation/containers/map_columns.h"

/// A list of values for each key. Use it as MultiMap or SortedMultiMap.
template <class Map>
class BasicMultiMap {
public:
    using K = typename Map::key_type;
    using List = typename Map::mapped_type;
    using V = typename List::value_type;

    std::vector<K> Keys() const { return KeysOf(dictionary); }
    std::vector<List> Values() const { return ValuesOf(dictionary); }

    /// The key's own list, which the caller may change; null when the key is absent.
    List* Get(const K& key) {
        const auto found = dictionary.find(key);
        return found == dictionary.end() ? nullptr : &found->second;
    }

    void Set(const K& key, List list) { dictionary[key] = std::move(list); }

    /// Appends, also a value that the list has already.
    void Add(const K& key, V value) { dictionary[key].push_back(std::move(value)); }

    bool Remove(const K& key) { return dictionary.erase(key) > 0; }
    void Clear() { dictionary.clear(); }

    bool ContainsKey(const K& key) const { return dictionary.contains(key); }

    /// Whether this very list, not an equal one, belongs to a key.
    bool ContainsValue(const List& list) const {
        return std::any_of(begin(), end(), [&](const auto& entry) { return &entry.second == &list; });
    }

    bool ContainsKeyValue(const K& key, const V& value) const {
        const auto found = dictionary.find(key);
        return found != end() && std::count(found->second.begin(), found->second.end(), value) > 0;
    }

    bool TryGetValue(const K& key, List*& list) {
        list = Get(key);
        return list != nullptr;
    }

    /// False, with an empty value, when the key is absent or its list is empty.
    bool TryGetFirstValue(const K& key, V& value) const {
        const auto found = dictionary.find(key);
        const bool any = found != end() && !found->second.empty();
        value = any ? found->second.front() : V{};
        return any;
    }

    /// The number of keys.
    int Count() const { return static_cast<int>(dictionary.size()); }

    auto begin() const { return dictionary.begin(); }
    auto end() const { return dictionary.end(); }

private:
    Map dictionary;
};

template <class K, class V>
using MultiMap = BasicMultiMap<std::unordered_map<K, std::vector<V>>>;

/// Enumerates by ascending key.
template <class K, class V>
using SortedMultiMap = BasicMultiMap<std::map<K, std::vector<V>>>;
