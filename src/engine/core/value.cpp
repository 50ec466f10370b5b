#include "engine/core/value.h"

#include <algorithm>

#include "engine/math/scalar.h"

namespace engine {
namespace {

const Value& Null() {
    static const Value null;
    return null;
}

}  // namespace

Value Value::List(std::vector<Value> items) {
    Value list;
    list.kind = Kind::List;
    list.items = std::move(items);
    return list;
}

Value Value::Record(std::initializer_list<std::pair<std::string_view, Value>> members) {
    Value record;
    record.kind = Kind::Record;
    for (const auto& [key, value] : members) record.Set(key, value);
    return record;
}

std::int64_t Value::AsInteger(std::int64_t fallback) const {
    return kind == Kind::Integer ? integer : kind == Kind::Real ? ToInt<std::int64_t>(real) : fallback;
}

double Value::AsReal(double fallback) const {
    return kind == Kind::Real ? real : kind == Kind::Integer ? static_cast<double>(integer) : fallback;
}

const Value* Value::Find(std::string_view key) const {
    const auto found = std::find(keys.begin(), keys.end(), key);
    return found == keys.end() ? nullptr : &items[found - keys.begin()];
}

Value* Value::Find(std::string_view key) {
    return const_cast<Value*>(std::as_const(*this).Find(key));
}

const Value& Value::operator[](std::string_view key) const {
    const Value* found = Find(key);
    return found ? *found : Null();
}

const Value& Value::At(std::size_t index) const {
    return index < items.size() ? items[index] : Null();
}

Value& Value::Append(Value item) {
    if (!IsList()) *this = List();
    return items.emplace_back(std::move(item));
}

Value& Value::Set(std::string_view key, Value value) {
    if (!IsRecord()) *this = Record();
    if (Value* present = Find(key)) return *present = std::move(value);
    keys.emplace_back(key);
    return items.emplace_back(std::move(value));
}

void Value::Erase(std::string_view key) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) return;
    items.erase(items.begin() + (found - keys.begin()));
    keys.erase(found);
}

// Written out, because clang 14 crashes on the defaulted form of a type that holds itself.
bool Value::operator==(const Value& other) const {
    return kind == other.kind && integer == other.integer && real == other.real && text == other.text &&
           keys == other.keys && items == other.items;
}

}  // namespace engine
