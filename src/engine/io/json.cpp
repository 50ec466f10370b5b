/*
 * Turns JSON text into a Value and back with nlohmann's library. For Parse, the library calls
 * Builder at each token; Builder keeps the containers that are still open on a stack and moves
 * each finished one into its parent, until the outermost becomes the result. Write copies the
 * Value into an ordered tree, which keeps the keys in their order, and has the library print it.
 * Malformed or too deeply nested text throws JsonError, so no partial value is returned.
 */
#include "engine/io/json.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine::Json {
namespace {

using Tree = nlohmann::ordered_json;

/// Builds a value from the parser's events, whose names are the library's.
class Builder {
public:
    explicit Builder(std::string_view text) : text(text) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(std::int64_t value) { return Put(value); }
    bool number_unsigned(std::uint64_t value) { return Put(value); }
    bool number_float(double value, const std::string& /*asWritten*/) { return Put(value); }
    bool string(std::string& value) { return Put(std::move(value)); }
    bool binary(Tree::binary_t& /*value*/) { return false; }
    bool start_object(std::size_t /*size*/) { return Open(Value::Record()); }
    bool start_array(std::size_t /*size*/) { return Open(Value::List()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(std::string& name) {
        open.back().nextKey = std::move(name);
        return true;
    }

    /// The parser counts the bytes that it has read, up to the one where it saw the fault. A column counts
    /// characters, as an editor shows them.
    bool parse_error(std::size_t position, const std::string& /*token*/, const Tree::exception& /*error*/) {
        const std::string_view before = text.substr(0, std::min(position == 0 ? 0 : position - 1, text.size()));
        // Without a line break rfind gives npos, and adding 1 wraps to 0, the start of the text.
        const std::size_t lineStart = before.rfind('\n') + 1;
        const std::string_view onLine = before.substr(lineStart);
        const auto line = 1 + std::count(before.begin(), before.end(), '\n');
        // In UTF-8, the bytes after a character's first look like 10xxxxxx. Skipping them counts é
        // once, though it takes two bytes.
        const auto column =
            1 + std::count_if(onLine.begin(), onLine.end(), [](char byte) { return (byte & 0xC0) != 0x80; });
        throw JsonError(fmt::format("malformed JSON at line {}, column {}", line, column));
    }

    Value result;

private:
    // Each container keeps its own pending key. In {"a":{"b":1}} the inner "b" must not overwrite
    // "a", which is needed when the inner record closes.
    struct Container {
        Value value;
        std::string nextKey;
    };

    bool Put(Value value) {
        if (open.empty()) {
            result = std::move(value);
        } else if (Container& top = open.back(); top.value.IsList()) {
            top.value.Append(std::move(value));
        } else {
            top.value.Set(top.nextKey, std::move(value));
        }
        return true;
    }

    bool Open(Value container) {
        // Tested before the push, so at most maxDepth containers are open. This also limits how
        // deep ToTree recurses on a parsed value.
        if (open.size() >= maxDepth) throw JsonError("JSON is nested too deeply");
        open.push_back({std::move(container), {}});
        return true;
    }

    bool Close() {
        // Popped before Put, which would otherwise take the container for its own parent.
        Value container = std::move(open.back().value);
        open.pop_back();
        return Put(std::move(container));
    }

    std::string_view text;
    std::vector<Container> open;
};

Tree ToTree(const Value& value) {
    Tree tree;
    switch (value.GetKind()) {
        case Value::Kind::Null:
            break;
        case Value::Kind::Bool:
            return value.AsBool();
        case Value::Kind::Integer:
            return value.AsInteger();
        case Value::Kind::Real: {
            const double real = value.AsReal();
            // Whole numbers are written without a fraction, 2.0 as 2. The bound keeps the cast
            // within 64 bits, so 1e300 stays real, as do infinity and NaN, which the library
            // prints as null.
            const bool whole = real == std::trunc(real) && std::abs(real) < 0x1p63;
            return whole ? Tree(static_cast<std::int64_t>(real)) : Tree(real);
        }
        case Value::Kind::Text:
            return value.AsText();
        case Value::Kind::List:
            // Set explicitly, as an empty list would otherwise stay null; the same holds for a
            // record.
            tree = Tree::array();
            for (const Value& item : value.Items()) tree.push_back(ToTree(item));
            break;
        case Value::Kind::Record:
            tree = Tree::object();
            for (std::size_t i = 0; i < value.Size(); ++i) tree[value.Keys()[i]] = ToTree(value.At(i));
            break;
    }
    return tree;
}

}  // namespace

Value Parse(std::string_view text) {
    Builder builder(text);
    // The returned bool can be ignored, since Builder reports faults by throwing.
    Tree::sax_parse(text, &builder);
    return std::move(builder.result);
}

std::string Write(const Value& value, Layout layout) {
    // An indent of -1 puts everything on one line. Characters beyond ASCII are written as they
    // are, and invalid UTF-8 becomes the replacement character, where the library's default would
    // throw.
    return ToTree(value).dump(layout == Layout::Indented ? 2 : -1, ' ', false, Tree::error_handler_t::replace);
}

}  // namespace engine::Json
