#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <unordered_map>

#include "foundation/containers/map_columns.h"

/// A hash map in which a missing key reads as none.
template <class K, class V, class Hash = std::hash<K>>
class FDictionary {
public:
    std::optional<V> Get(const K& key) const {
        const auto found = mHashTable.find(key);
        return found == mHashTable.end() ? std::nullopt : std::optional<V>(found->second);
    }

    /// Adds or replaces. A null key throws std::invalid_argument.
    void Set(const K& key, V value) {
        if (IsNull(key)) throw std::invalid_argument("a key must not be null");
        mHashTable.insert_or_assign(key, std::move(value));
    }

    /// Adds or replaces. A null key is ignored.
    void Add(const K& key, V value) {
        if (!IsNull(key)) Set(key, std::move(value));
    }

    /// A miss gives an empty value.
    bool TryGetValue(const K& key, V& value) const {
        const std::optional<V> found = Get(key);
        value = found.value_or(V{});
        return found.has_value();
    }

    void Remove(const K& key) { mHashTable.erase(key); }
    void Clear() { mHashTable.clear(); }

    bool ContainsKey(const K& key) const { return mHashTable.contains(key); }
    int Count() const { return static_cast<int>(mHashTable.size()); }
    std::vector<K> Keys() const { return KeysOf(mHashTable); }
    std::vector<V> Values() const { return ValuesOf(mHashTable); }

private:
    /// Only pointers and handles can be null.
    static bool IsNull([[maybe_unused]] const K& key) {
        if constexpr (std::is_constructible_v<K, std::nullptr_t> && std::is_constructible_v<bool, K> &&
                      !std::is_arithmetic_v<K>) {
            return !key;
        } else {
            return false;
        }
    }

    std::unordered_map<K, V, Hash> mHashTable;
};
