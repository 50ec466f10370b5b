/*
 * Writes the Markdown page of the script API from the bindings themselves. Markdown binds
 * everything into a fresh Lua machine, asks it for a description, and writes the tables,
 * enumerations and callback types one after another. The helpers build the text from the inside
 * out: a table's section is made of member rows, and these of code spans. Nothing is sorted here,
 * so the page keeps the order of the description.
 */
#include "script/api_reference.h"

#include <fmt/format.h>

#include "engine/lua/lua_vm.h"
#include "script/lua_binder.h"

namespace ApiReference {
namespace {

using Kind = engine::LuaApi::Kind;

// Ends inside an indented code line, so that the command appended next lands in the code block.
// The line break that opens the following text closes that line; trimming either end would spoil
// the block.
constexpr std::string_view kIntroduction = R"(# Script API

<!-- Made by mirel-script-api from the bind step; edit the registrations, not this page. -->

Every name that the bind step gives the scripts, as the registrations in `src/script` have it. A test fails when this
page and the registrations differ; after a change, regenerate it with

    )";
constexpr std::string_view kHowToRead = R"(

How to read a member:

- `.Name(integer, string) -> Text?` is called with a dot, `:Name(...)` on an object with a colon, and `New(...)` makes
  one. Several lines are overloads, tried in that order; `= value` is the default of a last parameter.
- Types are the scripts' own: `boolean`, `integer` (a number that is cut toward zero), `number`, `int64` (a 64-bit
  value), `string`, `bytes` (a string of bytes), `function`, `table`, `type` (what `typeof` gives), `value` (any plain
  value or table of them), `Vector3` and the like (tables with those fields). `T?` may be nil, `{T}` is a list, and
  `{[K] = V}` a map. A class's name stands for a handle of it; a C++ name, for an opaque handle that can only be
  passed back.
- `out T`: pass any placeholder; its value comes back as a further result.
- A variable is read, written or both; a callback variable takes a function, nil, or a value of its callback type.
- `(...)`: the function reads its arguments itself; see the prose in scripting.md.
)";

/// A cell may not hold a bar, and a line break is written as HTML.
std::string Code(const std::string& text) {
    std::string escaped;
    for (const char c : text) escaped += c == '|' ? std::string("\\|") : std::string(1, c);
    return "`" + escaped + "`";
}

std::string MemberRow(const engine::LuaApi::Member& member) {
    std::vector<std::string> forms;
    for (const auto& form : member.forms) {
        // A method Play with the form (string) is shown as :Play(string) when called on an object
        // and as .Play(string) otherwise. A constructor gets no prefix.
        const char* call = member.kind == Kind::Constructor ? "" : form.onObject ? ":" : ".";
        forms.push_back(Code(fmt::format("{}{}{}", call, member.name, form.text)));
    }
    // A variable has no call forms, so it leaves the switch and gets its row below. There is no
    // default case, which lets a compiler warn about a kind that is not handled.
    switch (member.kind) {
        case Kind::Function:
        case Kind::Native:
            return fmt::format("| {} | function |\n", fmt::join(forms, "<br>"));
        case Kind::Constructor:
            return fmt::format("| {} | constructor |\n", fmt::join(forms, "<br>"));
        case Kind::Constant:
            return fmt::format("| {} | constant |\n", Code(member.name + " = " + member.type));
        case Kind::Variable:
            break;
    }
    const char* access = member.readable && member.writable ? "read, write" : member.readable ? "read" : "write";
    return fmt::format("| {} | {}variable, {} |\n", Code(member.name + ": " + member.type),
                       member.isStatic ? "static " : "", access);
}

std::string TableSection(const engine::LuaApi::Table& table) {
    std::string text = fmt::format("\n### {}\n\n", table.path.empty() ? "Globals" : table.path);
    if (table.isClass) {
        text += table.base.empty() ? "A class." : fmt::format("A class, derived from {}.", Code(table.base));
    } else {
        text += "A table without instances.";
    }
    if (!table.aliases.empty()) {
        std::vector<std::string> names;
        for (const std::string& alias : table.aliases) names.push_back(Code(alias));
        text += fmt::format(" Also known as {}.", fmt::join(names, ", "));
    }
    text += "\n";
    // Returns before the heading row, so a class without members does not show an empty table.
    if (table.members.empty()) return text;
    text += "\n| Member | Kind |\n|---|---|\n";
    for (const auto& member : table.members) text += MemberRow(member);
    return text;
}

}  // namespace

std::string Markdown() {
    // A machine of its own, gone when the function returns, so no running scripts are needed or
    // touched. The binding must come before Describe, which reports what has been registered.
    engine::LuaVm vm;
    vm.OpenLibs();
    LuaBinder::BindAll(vm);
    const engine::LuaApi api = vm.Describe();

    std::string text = std::string(kIntroduction) + kRegenerate + std::string(kHowToRead);
    text += "\n## Tables\n";
    for (const auto& table : api.tables) {
        // A module that only holds other tables says nothing of its own.
        if (!table.isClass && table.members.empty()) continue;
        text += TableSection(table);
    }

    text += "\n## Enumerations\n\nA parameter takes the value or its number; `tostring` gives the name.\n";
    for (const auto& enumeration : api.enumerations) {
        text += fmt::format("\n### {}\n\n| Value | Name |\n|---|---|\n", enumeration.name);
        for (const auto& [number, name] : enumeration.values) text += fmt::format("| {} | {} |\n", number, Code(name));
    }

    text +=
        "\n## Callback types\n\nIn the order of their definition: of several with the same form, a member takes the "
        "first unless it names another.\n\n| Type | Form |\n|---|---|\n";
    // The text above promises the order of definition, and readers need it to tell which type is
    // taken, so these rows must not be sorted.
    for (const auto& type : api.callbackTypes) text += fmt::format("| {} | {} |\n", Code(type.name), Code(type.form));
    return text;
}

}  // namespace ApiReference
