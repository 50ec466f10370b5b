/*
 * Packs flags eight to a byte, and access by index goes through one range check before it touches
 * the storage.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

/// A fixed number of bits. An index out of range reads as clear and is not written.
class BitFlagSet {
public:
    // Rounds up to whole bytes, so 10 bits take 2. The sum is made in 64 bits because sizes near
    // the 32-bit limit would wrap.
    explicit BitFlagSet(std::uint32_t bitSize) : m_aBitFlags((std::uint64_t{bitSize} + 7) / 8), m_nBitSize(bitSize) {}

    // This also sets the spare bits of the last byte, which InRange keeps from being read.
    void MarkAllFlags() { std::fill(m_aBitFlags.begin(), m_aBitFlags.end(), 0xFF); }
    void ClearAllFlags() { std::fill(m_aBitFlags.begin(), m_aBitFlags.end(), 0); }

    bool GetFlagByIndex(std::int64_t index) const { return InRange(index) && (m_aBitFlags[index / 8] & Bit(index)); }

    void MarkFlagByIndex(std::int64_t index) {
        if (InRange(index)) m_aBitFlags[index / 8] |= Bit(index);
    }

    void ClearFlagByIndex(std::int64_t index) {
        if (InRange(index)) m_aBitFlags[index / 8] &= ~Bit(index);
    }

    std::uint32_t Size() const { return m_nBitSize; }

private:
    bool InRange(std::int64_t index) const { return index >= 0 && index < m_nBitSize; }
    static int Bit(std::int64_t index) { return 1 << (index % 8); }

    std::vector<std::uint8_t> m_aBitFlags;
    std::uint32_t m_nBitSize;
};
