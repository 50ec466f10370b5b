#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// A tree of plain data, as JSON holds it. Members keep their order, and whole numbers all of their 64 bits.
class Value {
public:
    enum class Kind { Null, Bool, Integer, Real, Text, List, Record };

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool value) : kind(Kind::Bool), integer(value) {}
    template <std::integral Int>
    Value(Int value) : kind(Kind::Integer), integer(static_cast<std::int64_t>(value)) {}
    Value(double value) : kind(Kind::Real), real(value) {}
    Value(std::string value) : kind(Kind::Text), text(std::move(value)) {}
    Value(std::string_view value) : Value(std::string(value)) {}
    Value(const char* value) : Value(std::string(value)) {}

    static Value List(std::vector<Value> items = {});
    static Value Record(std::initializer_list<std::pair<std::string_view, Value>> members = {});

    Kind GetKind() const { return kind; }
    bool IsNull() const { return kind == Kind::Null; }
    bool IsBool() const { return kind == Kind::Bool; }
    bool IsNumber() const { return kind == Kind::Integer || kind == Kind::Real; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsList() const { return kind == Kind::List; }
    bool IsRecord() const { return kind == Kind::Record; }

    // A value of another kind gives the fallback, or the empty text.
    bool AsBool(bool fallback = false) const { return IsBool() ? integer != 0 : fallback; }
    std::int64_t AsInteger(std::int64_t fallback = 0) const;
    double AsReal(double fallback = 0) const;
    const std::string& AsText() const { return text; }

    /// The items of a list, or the values of a record's members.
    const std::vector<Value>& Items() const { return items; }
    std::vector<Value>& Items() { return items; }
    /// The names of a record's members, in step with Items().
    const std::vector<std::string>& Keys() const { return keys; }
    std::size_t Size() const { return items.size(); }

    const Value* Find(std::string_view key) const;
    Value* Find(std::string_view key);
    // Both give null for what is absent.
    const Value& operator[](std::string_view key) const;
    const Value& At(std::size_t index) const;

    /// Adds to a list; any other value becomes a list first.
    Value& Append(Value item);
    /// Adds or replaces a member; any other value becomes a record first.
    Value& Set(std::string_view key, Value value);
    void Erase(std::string_view key);

    bool operator==(const Value& other) const;

private:
    Kind kind = Kind::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string text;
    std::vector<std::string> keys;
    std::vector<Value> items;
};

}  // namespace engine
