#pragma once

#include <string>
#include <vector>

#include "net/codec/byte_reader.h"
#include "net/codec/byte_writer.h"

// The one reader and the one writer behind every message and record. A generated class only lists its fields:
// `T::VisitFields(object, visit)` calls `visit(field...)` with all of them, in wire order.

namespace qz::net::NetBase {

/// A generated message or record; `kMinWireSize` is its size with empty strings and lists.
template <class T>
concept FieldList = requires {
    T::kMinWireSize;
};

/// The size of the count before a string or a list.
inline constexpr std::size_t kCountSize = sizeof(std::uint16_t);

template <class T>
consteval std::size_t MinWireSize() {
    if constexpr (WireNumber<T>) {
        return sizeof(T);
    } else if constexpr (FieldList<T>) {
        return T::kMinWireSize;
    } else {
        return kCountSize;
    }
}

/// Fills fields from a reader.
struct FieldReader {
    void operator()(auto&... fields) { (Read(fields), ...); }

    template <WireNumber T>
    void Read(T& number) {
        number = reader.Read<T>();
    }

    void Read(std::string& text) { text = reader.Read_str(); }

    template <FieldList T>
    void Read(T& record) {
        T::VisitFields(record, *this);
    }

    template <class T>
    void Read(std::vector<T>& list) {
        const std::size_t count = reader.Read_ushort();
        // The count is the peer's claim: allocate only what the remaining bytes could fill.
        reader.Require(count * MinWireSize<T>());
        list = std::vector<T>(count);
        for (std::size_t i = 0; i < count; ++i) Read(list[i]);
    }

    ByteReader& reader;
};

/// Measures fields, and throws EncodeError for one that is too long for its count.
struct FieldMeasurer {
    std::size_t operator()(const auto&... fields) const { return (Measure(fields) + ...); }

    static std::size_t Measure(WireNumber auto number) { return sizeof(number); }
    static std::size_t Measure(const std::string& text) { return kCountSize + ByteWriter::Count(text.size()); }

    template <FieldList T>
    static std::size_t Measure(const T& record) {
        return T::VisitFields(record, FieldMeasurer{});
    }

    template <class T>
    static std::size_t Measure(const std::vector<T>& list) {
        const std::size_t count = ByteWriter::Count(list.size());
        std::size_t size = kCountSize;
        for (std::size_t i = 0; i < count; ++i) size += Measure(list[i]);
        return size;
    }
};

/// Stores fields into room that has been measured for them. Each operation returns the place behind what it stored.
struct FieldWriter {
    std::uint8_t* operator()(const auto&... fields) const {
        std::uint8_t* to = start;
        ((to = Write(to, fields)), ...);
        return to;
    }

    static std::uint8_t* Write(std::uint8_t* to, WireNumber auto number) { return StoreBigEndian(to, number); }

    static std::uint8_t* Write(std::uint8_t* to, const std::string& text) {
        const std::size_t size = text.size();
        to = StoreBigEndian(to, static_cast<std::uint16_t>(size));
        std::memcpy(to, text.data(), size);
        return to + size;
    }

    template <FieldList T>
    static std::uint8_t* Write(std::uint8_t* to, const T& record) {
        return T::VisitFields(record, FieldWriter{to});
    }

    template <class T>
    static std::uint8_t* Write(std::uint8_t* to, const std::vector<T>& list) {
        const std::size_t count = list.size();
        to = StoreBigEndian(to, static_cast<std::uint16_t>(count));
        for (std::size_t i = 0; i < count; ++i) to = Write(to, list[i]);
        return to;
    }

    std::uint8_t* start;
};

/// Throws DecodeError at the first field that does not fit; those before it have their new values.
void ReadFields(ByteReader& reader, FieldList auto& object) {
    FieldReader{reader}.Read(object);
}

/// Measuring first makes it one allocation, and leaves the writer untouched when a field is too long.
void WriteFields(ByteWriter& writer, const FieldList auto& object) {
    FieldWriter::Write(writer.Extend(FieldMeasurer::Measure(object)), object);
}

}  // namespace qz::net::NetBase
