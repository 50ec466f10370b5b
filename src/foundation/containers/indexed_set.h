#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <stdexcept>
#include <unordered_map>
#include <vector>

/// A set with access by index and removal in constant time, for which the last item moves into the gap.
/// An index out of range throws std::out_of_range.
template <class T, class Hash = std::hash<T>>
class IndexedSet {
public:
    explicit IndexedSet(std::size_t capacity = 0) {
        m_List.reserve(capacity);
        m_Dictionary.reserve(capacity);
    }

    /// An item that is present stays where it is.
    void Add(const T& item) { AddUnique(item); }

    bool AddUnique(const T& item) {
        if (!m_Dictionary.emplace(item, Count()).second) return false;
        m_List.push_back(item);
        return true;
    }

    bool Remove(const T& item) {
        const int index = IndexOf(item);
        if (index >= 0) RemoveAt(index);
        return index >= 0;
    }

    void RemoveAt(int index) {
        m_Dictionary.erase(m_List.at(index));
        if (index != Count() - 1) {
            std::swap(m_List[index], m_List.back());
            m_Dictionary[m_List[index]] = index;
        }
        m_List.pop_back();
    }

    template <class Predicate>
    void RemoveAll(Predicate predicate) {
        for (int index = 0; index < Count();) {
            if (predicate(m_List[index])) {
                RemoveAt(index);
            } else {
                ++index;
            }
        }
    }

    void Clear() {
        m_List.clear();
        m_Dictionary.clear();
    }

    bool Contains(const T& item) const { return m_Dictionary.contains(item); }

    /// -1 for an item that is absent.
    int IndexOf(const T& item) const {
        const auto found = m_Dictionary.find(item);
        return found == m_Dictionary.end() ? -1 : found->second;
    }

    const T& operator[](int index) const { return m_List.at(index); }

    /// Throws std::invalid_argument for an item that stands at another index.
    void Set(int index, T item) {
        T& slot = m_List.at(index);
        if (Contains(item) && IndexOf(item) != index) throw std::invalid_argument("the item is in the set already");
        m_Dictionary.erase(slot);
        slot = std::move(item);
        m_Dictionary[slot] = index;
    }

    int Count() const { return static_cast<int>(m_List.size()); }
    bool IsReadOnly() const { return false; }

    void CopyTo(std::span<T> array, std::size_t arrayIndex) const {
        if (arrayIndex > array.size() || array.size() - arrayIndex < m_List.size()) {
            throw std::out_of_range("the array is too short for the set");
        }
        std::copy(m_List.begin(), m_List.end(), array.begin() + arrayIndex);
    }

    /// The comparison is negative when its first item comes first.
    template <class Comparison>
    void Sort(Comparison comparison) {
        std::stable_sort(m_List.begin(), m_List.end(), [&](const T& a, const T& b) { return comparison(a, b) < 0; });
        for (int index = 0; index < Count(); ++index) m_Dictionary[m_List[index]] = index;
    }

    auto begin() const { return m_List.begin(); }
    auto end() const { return m_List.end(); }

private:
    std::vector<T> m_List;
    std::unordered_map<T, int, Hash> m_Dictionary;
};
