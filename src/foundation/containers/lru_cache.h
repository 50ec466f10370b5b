#pragma once

#include <functional>
#include <list>
#include <unordered_map>
#include <utility>

/// A cache of fixed capacity that makes room by evicting the entry that was used longest ago.
/// Its callbacks may use the cache.
template <class K, class V>
class LRUCache {
public:
    using ValueCallback = std::function<void(const V&)>;

    /// A capacity of 0 or less means 4. The callback gets each value that is evicted to make room, and no other.
    explicit LRUCache(int capacity, ValueCallback onEvict = {})
        : maxCapacity(capacity > 0 ? capacity : 4), onLeastRecentUsedRemove(std::move(onEvict)) {
        nodeOfKey.reserve(maxCapacity);
    }

    LRUCache(const LRUCache&) = delete;
    LRUCache& operator=(const LRUCache&) = delete;

    /// Adds or replaces the entry and makes it the most recent.
    void Add(K key, V value) {
        while (!nodeOfKey.contains(key) && Size() >= maxCapacity) EvictOldest();
        if (Node* node = Use(key)) {
            node->value = std::move(value);
            return;
        }
        nodes.push_front({key, std::move(value)});
        nodeOfKey.emplace(std::move(key), nodes.begin());
    }

    /// A hit makes the entry the most recent; a miss gives an empty value.
    bool TryGetValue(const K& key, V& value) {
        const Node* node = Use(key);
        value = node ? node->value : V{};
        return node != nullptr;
    }

    V Get(const K& key) {
        V value{};
        TryGetValue(key, value);
        return value;
    }

    bool Remove(const K& key) {
        const auto found = nodeOfKey.find(key);
        if (found == nodeOfKey.end()) return false;
        const auto node = found->second;
        nodeOfKey.erase(found);
        nodes.erase(node);
        return true;
    }

    /// Hands every value to `func`, the most recent first, and then empties the cache.
    void Clear(const ValueCallback& func = {}) {
        if (func) {
            const std::list<Node> snapshot = nodes;
            for (const Node& node : snapshot) func(node.value);
        }
        nodeOfKey.clear();
        nodes.clear();
    }

    int Size() const { return static_cast<int>(nodes.size()); }

private:
    struct Node {
        K key;
        V value;
    };

    Node* Use(const K& key) {
        const auto found = nodeOfKey.find(key);
        if (found == nodeOfKey.end()) return nullptr;
        nodes.splice(nodes.begin(), nodes, found->second);
        return &nodes.front();
    }

    void EvictOldest() {
        const Node oldest = std::move(nodes.back());
        Remove(oldest.key);
        if (onLeastRecentUsedRemove) onLeastRecentUsedRemove(oldest.value);
    }

    int maxCapacity;
    ValueCallback onLeastRecentUsedRemove;
    std::list<Node> nodes;  // the most recent first
    std::unordered_map<K, typename std::list<Node>::iterator> nodeOfKey;
};
