/*
 * Checks settings against a table of known keys and stores the accepted ones in engine::Settings.
 * The table pairs a key with a reader function, and Read is the one place where a key is looked up
 * and its value converted. LoadSettings takes settings.json first and the overrides second, both
 * through Apply, which turns a fault into a StartError. SettingsFault runs the same lookup without
 * storing anything, so that ApplyFile can judge the whole file beforehand.
 */
#include "app/settings_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <functional>

#include "app/client_options.h"
#include "engine/device/settings.h"
#include "engine/io/files.h"
#include "engine/io/json.h"
#include "foundation/strings.h"

using engine::Value;

namespace {

/// A kind of setting. `read` takes a value of the file or a text of the command line, and gives null for a bad one.
struct Kind {
    const char* expected;
    Value (*read)(const Value& given);
};

Value ReadSwitch(const Value& given) {
    // Texts are matched exactly, so "True" or "yes" gives null.
    if (given.AsText() == "true" || given.AsText() == "1") return true;
    if (given.AsText() == "false" || given.AsText() == "0") return false;
    return given.IsBool() ? given : Value();
}

Value ReadText(const Value& given) {
    return given.IsText() ? given : Value();
}

template <std::int64_t highest>
Value ReadNumber(const Value& given) {
    // -1 stands for bad input, and the range check below turns it into null along with negative
    // numbers. With highest at 3, the text "0x3" loses its prefix, is parsed in base 16 and gives
    // 3, while "4" parses but gives null.
    std::int64_t number = given.GetKind() == Value::Kind::Integer ? given.AsInteger() : -1;
    if (const std::string_view text = given.AsText(); given.IsText()) {
        const bool hex = text.starts_with("0x") || text.starts_with("0X");
        number = Strings::ParseNumber<std::int64_t>(text.substr(hex ? 2 : 0), hex ? 16 : 10).value_or(-1);
    }
    return number >= 0 && number <= highest ? Value(number) : Value();
}

Value ReadPlatform(const Value& given) {
    const std::string& name = given.AsText();
    return name == "android" || name == "ios" || name == "windows" ? given : Value();
}

Value ReadTextsByName(const Value& given) {
    try {
        // The command line brings the object as JSON text, the file brings it already parsed. An
        // empty object passes, since all_of holds when there are no items.
        const Value record = given.IsText() ? engine::Json::Parse(given.AsText()) : given;
        const bool allText = std::all_of(record.Items().begin(), record.Items().end(), std::mem_fn(&Value::IsText));
        return record.IsRecord() && allText ? record : Value();
    } catch (const engine::JsonError&) {
        return {};
    }
}

constexpr Kind switchKind{"true or false", &ReadSwitch};
constexpr Kind textKind{"a text", &ReadText};

constexpr std::pair<std::string_view, Kind> knownSettings[] = {
    {"isPlatform", switchKind},
    {"isDevelopmentPattern", switchKind},
    {"isInsideTest", switchKind},
    {"isNotNeedToMd5", switchKind},
    {"DebugLogTag", switchKind},
    {"multilVersion", {"a number from 0 to 3", &ReadNumber<3>}},
    {"platform", {"android, ios or windows", &ReadPlatform}},
    {"editor", switchKind},
    {"gameServer", textKind},
    {"pswCode", {"a number of 32 bits", &ReadNumber<0xFFFFFFFF>}},
    {"updateUrl", textKind},
    {"accountUrl", textKind},
    {"accountKey", textKind},
    {"insideTestAccountUrl", textKind},
    {"insideTestAccountKey", textKind},
    {"testIPOne", textKind},
    // What the stand-in for the phone answers, by method name.
    {"bridgeAnswers", {"an object of texts", &ReadTextsByName}},
};

/// The value that the setting takes from `given`, or why it takes none.
std::pair<Value, std::string> Read(std::string_view key, const Value& given) {
    for (const auto& [name, kind] : knownSettings) {
        if (name != key) continue;
        Value value = kind.read(given);
        // The second member tells success from failure: callers test only whether it is empty.
        if (value.IsNull()) return {Value(), fmt::format("{} must be {}", key, kind.expected)};
        return {std::move(value), {}};
    }
    return {Value(), fmt::format("there is no setting \"{}\"", key)};
}

void Apply(std::string_view source, std::string_view key, const Value& given) {
    auto [value, fault] = Read(key, given);
    if (!fault.empty()) throw StartError(fmt::format("{}: {}", source, fault));
    engine::Settings::Set(key, std::move(value));
}

void ApplyFile(const std::string& path) {
    Value file;
    try {
        file = engine::Json::Parse(engine::Files::Read(path));
    } catch (const engine::JsonError& error) {
        throw StartError(fmt::format("{}: {}", path, error.what()));
    } catch (const engine::FileError& error) {
        throw StartError(error.what());
    }
    // A fault in the last entry must leave the earlier ones unapplied, hence this pass over the
    // whole file before the storing loop.
    if (const std::optional<std::string> fault = SettingsFault(file))
        throw StartError(fmt::format("{}: {}", path, *fault));
    for (std::size_t i = 0; i < file.Size(); ++i) Apply(path, file.Keys()[i], file.At(i));
}

}  // namespace

std::optional<std::string> SettingsFault(const engine::Value& file) {
    if (!file.IsRecord()) return "expected a JSON object";
    for (std::size_t i = 0; i < file.Size(); ++i) {
        if (std::string fault = Read(file.Keys()[i], file.At(i)).second; !fault.empty()) return fault;
    }
    return std::nullopt;
}

void LoadSettings(const std::string& appFolder, const std::vector<std::string>& overrides) {
    const std::string path = appFolder + "/settings.json";
    if (!appFolder.empty() && engine::Files::Exists(path)) ApplyFile(path);

    // Overrides are checked and stored one by one, so those before a faulty one are already set
    // when StartError is thrown.
    for (const std::string_view assignment : overrides) {
        // Only the first equals sign splits, so a value may contain more of them:
        // "updateUrl=a?b=c" gives the key updateUrl and the value "a?b=c".
        const std::size_t equals = assignment.find('=');
        if (equals == assignment.npos) throw StartError("--set: expected KEY=VALUE");
        Apply("--set", assignment.substr(0, equals), assignment.substr(equals + 1));
    }
}
