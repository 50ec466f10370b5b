/*
 * Converts between the engine's Value and plain Lua data. Reading descends recursively:
 * ValueReader looks at the kind of each value, decides whether a table is a list or a record, and
 * reads its members one level deeper, with one counter shared by the whole descent. Pushing
 * recurses through the stack, which comes back to this converter for each member. Both directions
 * treat numbers so that integers up to 2^53 are ordinary Lua numbers and larger ones stay exact.
 */
#include <algorithm>

#include "engine/core/value.h"
#include "engine/lua/binding/convert.h"
#include "engine/math/scalar.h"

namespace engine::lua {
namespace {

constexpr int kMaxDepth = 32;
/// Tables that hold each other several times over would otherwise unfold without end.
constexpr int kMaxValues = 1'000'000;
/// Up to here a Lua number holds every integer.
constexpr std::int64_t kMaxExact = std::int64_t{1} << 53;

class ValueReader {
public:
    explicit ValueReader(LuaStack& stack) : stack(stack) {}

    Value Read(int index, int depth) {
        // The outermost value has depth 0, so depth 32 still passes and 33 throws, which is how a
        // table that holds itself ends. The count stops wide growth: 20 tables that each hold the
        // next one twice unfold to 2^20, or 1,048,576, values at the last level alone.
        if (depth > kMaxDepth || ++count > kMaxValues) throw LuaError("the table is too large, or holds itself");
        switch (stack.Kind(index)) {
            case LuaKind::Nil:
                return {};
            case LuaKind::Boolean:
                return stack.Boolean(index);
            case LuaKind::Number:
                return FromNumber(stack.Number(index));
            case LuaKind::String:
                return stack.Text(index);
            case LuaKind::Table:
                return IsList(index) ? ReadList(index, depth) : ReadRecord(index, depth);
            default:
                if (!stack.IsWideInteger(index)) stack.Mismatch(index, "plain value");
                return stack.WideInteger(index);
        }
    }

private:
    static Value FromNumber(double number) {
        // 3.0 becomes the integer 3 and 2.5 stays real. NaN and infinity fail the first comparison
        // and stay real too, so the conversion to an integer never meets them.
        const bool isWhole = std::abs(number) <= kMaxExact && number == std::trunc(number);
        return isWhole ? Value(ToInt<std::int64_t>(number)) : Value(number);
    }

    // {10, 20} has size 2 and 2 entries, so it is a list; with x = 1 added it has 3 entries and is
    // a record. The key test is for tables with gaps: {1, nil, 3, x = 1} may report size 3 and
    // also has 3 entries. An empty table counts as a record.
    bool IsList(int table) {
        const int size = stack.ListSize(table);
        int entries = 0;
        bool onlyNumbers = true;
        for (stack.PushNil(); stack.Next(table); stack.Pop()) {
            ++entries;
            onlyNumbers = onlyNumbers && stack.Kind(-2) == LuaKind::Number;
        }
        return size > 0 && entries == size && onlyNumbers;
    }

    Value ReadList(int table, int depth) {
        Value list = Value::List();
        const int size = stack.ListSize(table);
        for (int item = 1; item <= size; ++item) {
            stack.PushItem(table, item);
            list.Append(Read(stack.Top(), depth + 1));
            stack.Pop();
        }
        return list;
    }

    // Members are gathered first and sorted by key as text, so the key 10 comes before 9.
    Value ReadRecord(int table, int depth) {
        std::vector<std::pair<std::string, Value>> members;
        for (stack.PushNil(); stack.Next(table); stack.Pop(2)) {
            const int value = stack.Top();
            stack.PushCopy(value - 1);
            // Nested reads push above the copied key and pop again, so its text stays in place
            // until the member is stored.
            members.emplace_back(stack.Text(value + 1), Read(value, depth + 1));
        }
        // The order of a table changes from run to run.
        std::sort(members.begin(), members.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        Value record = Value::Record();
        for (auto& [key, value] : members) record.Set(key, std::move(value));
        return record;
    }

    LuaStack& stack;
    int count = 0;
};

// An empty list and an empty record both give an empty table, which reads back as a record.
void PushItems(LuaStack& stack, const Value& value) {
    stack.PushTable();
    for (std::size_t i = 0; i < value.Size(); ++i) {
        value.IsRecord() ? stack.PushText(value.Keys()[i]) : stack.PushNumber(static_cast<double>(i + 1));
        stack.Push(value.Items()[i]);
        stack.StorePair();
    }
}

}  // namespace

Value Converter<Value>::Get(LuaStack& stack, int index) {
    return ValueReader(stack).Read(index, 0);
}

void Converter<Value>::Push(LuaStack& stack, const Value& value) {
    switch (value.GetKind()) {
        case Value::Kind::Null:
            return stack.PushNil();
        case Value::Kind::Bool:
            return stack.PushBoolean(value.AsBool());
        case Value::Kind::Integer:
            // 9007199254740992, which is 2^53, still goes as a number, and the next integer goes
            // through the 64-bit path.
            if (value.AsInteger() < -kMaxExact || value.AsInteger() > kMaxExact) return stack.Push(value.AsInteger());
            [[fallthrough]];
        case Value::Kind::Real:
            return stack.PushNumber(value.AsReal());
        case Value::Kind::Text:
            return stack.PushText(value.AsText());
        case Value::Kind::List:
        case Value::Kind::Record:
            return PushItems(stack, value);
    }
}

}  // namespace engine::lua
