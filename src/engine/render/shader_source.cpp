/*
 * Takes the text of a shader apart line by line. Parse cuts the lines and puts the line number on
 * any error; Parser remembers which section is open. While none is, a line is a directive or a
 * property, read word by word through Words; inside a section it is copied unchanged as GLSL.
 * Render state goes to the latest pass, and Finish checks what can only be judged at the end.
 */
#include "engine/render/shader_source.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <span>
#include <utility>

namespace engine {
namespace {

using Choices = std::span<const std::string_view>;

// Each list is in the order of its enumeration.
constexpr std::string_view kPropertyTypes[] = {"float", "int", "vector", "color", "matrix", "texture", "cube"};
constexpr std::string_view kComparisons[] = {"never",   "less",     "equal",        "lessEqual",
                                             "greater", "notEqual", "greaterEqual", "always"};
constexpr std::string_view kStencilOps[] = {"keep", "zero", "replace", "increment", "decrement", "invert"};
constexpr std::string_view kCullModes[] = {"off", "back", "front"};
// OneOf<bool> casts the position, so "off" must stay first.
constexpr std::string_view kSwitches[] = {"off", "on"};
constexpr std::string_view kBlendFactors[] = {"zero",     "one",
                                              "srcColor", "oneMinusSrcColor",
                                              "srcAlpha", "oneMinusSrcAlpha",
                                              "dstColor", "oneMinusDstColor",
                                              "dstAlpha", "oneMinusDstAlpha"};

// Lines are cut at '\n' alone, so the '\r' of a Windows line end has to count as a space.
constexpr std::string_view kSpaces = " \t\r";

// Blank text comes out empty: the first search finds nothing and min() removes it all; the second
// gives npos, and npos + 1 wraps to 0.
std::string_view Trimmed(std::string_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(kSpaces), text.size()));
    return text.substr(0, text.find_last_not_of(kSpaces) + 1);
}

/// Hands out the words of one line.
class Words {
public:
    // Without a "//", find gives npos and the whole line is kept. A "//" also ends values that run
    // to the end of the line, such as a shader's name.
    explicit Words(std::string_view line) : rest(Trimmed(line.substr(0, line.find("//")))) {}

    bool AtEnd() const { return rest.empty(); }

    std::string_view Next() {
        if (AtEnd()) throw ShaderError("a word is missing");
        const std::string_view word = rest.substr(0, rest.find_first_of(kSpaces));
        rest = Trimmed(rest.substr(word.size()));
        return word;
    }

    /// All that is left, spaces included.
    std::string Rest() {
        if (AtEnd()) throw ShaderError("a word is missing");
        return std::string(std::exchange(rest, {}));
    }

    template <class T>
    T Number() {
        const std::string_view word = Next();
        T value{};
        const auto result = std::from_chars(word.data(), word.data() + word.size(), value);
        // The number must fill the whole word: "12px" stops at the 'p' and is refused. So is a
        // value that the type cannot hold, such as 300 for a std::uint8_t.
        if (result.ec != std::errc() || result.ptr != word.data() + word.size()) Refuse(word);
        return value;
    }

    template <class Enum>
    Enum OneOf(Choices choices) {
        const std::string_view word = Next();
        const auto found = std::find(choices.begin(), choices.end(), word);
        if (found == choices.end()) Refuse(word);
        // The position in the list becomes the enumerator: "lessEqual" is at 3 in kComparisons, so
        // it gives the Comparison whose value is 3.
        return static_cast<Enum>(found - choices.begin());
    }

    [[noreturn]] static void Refuse(std::string_view word) { throw ShaderError(fmt::format("unexpected '{}'", word)); }

private:
    // Kept trimmed at both ends, so unless it is empty it starts with a word. It views the
    // caller's text, which must outlive this object.
    std::string_view rest;
};

ShaderSource::Property ReadProperty(Words& words) {
    using Type = ShaderSource::PropertyType;
    ShaderSource::Property property;
    property.type = words.OneOf<Type>(kPropertyTypes);
    property.name = words.Next();
    if (property.type == Type::Color || property.type == Type::Texture || property.type == Type::Cube) {
        property.value = {1, 1, 1, 1};
    }
    // Numbers that are left out keep their defaults: "color _Color 0.5 0.5" gives (0.5, 0.5, 1,
    // 1). A fifth number stays unread, and ReadDirective then refuses it.
    for (int axis = 0; axis < 4 && !words.AtEnd(); ++axis) property.value[axis] = words.Number<float>();
    return property;
}

BlendState ReadBlend(Words& words) {
    BlendState blend;
    blend.source = blend.sourceAlpha = words.OneOf<BlendFactor>(kBlendFactors);
    blend.destination = blend.destinationAlpha = words.OneOf<BlendFactor>(kBlendFactors);
    // Two factors serve colour and alpha alike; four set them apart. Three throw, as the last word
    // is missing.
    if (words.AtEnd()) return blend;
    blend.sourceAlpha = words.OneOf<BlendFactor>(kBlendFactors);
    blend.destinationAlpha = words.OneOf<BlendFactor>(kBlendFactors);
    return blend;
}

std::uint8_t ReadColorMask(Words& words) {
    const std::string_view word = words.Next();
    if (word == "none") return 0;
    std::uint8_t mask = 0;
    for (const char letter : word) {
        const std::size_t channel = std::string_view("rgba").find(letter);
        if (channel == std::string_view::npos) Words::Refuse(word);
        // Red is bit 0 and alpha bit 3, so "rgb" gives 1 + 2 + 4 = 7. Order and repeats make no
        // difference.
        mask |= 1 << channel;
    }
    return mask;
}

// `read` starts after the directive's own name and takes just the words it needs; ReadDirective
// refuses any that remain. `state` belongs to the latest pass, while `shader` is shared by all
// passes.
struct Directive {
    std::string_view name;
    void (*read)(Words& words, ShaderSource& shader, RenderState& state);
};

// clang-format off
constexpr Directive kDirectives[] = {
    {"shader", [](Words& w, ShaderSource& shader, RenderState&) { shader.name = w.Rest(); }},
    {"queue", [](Words& w, ShaderSource& shader, RenderState&) { shader.queue = w.Number<int>(); }},
    {"lod", [](Words& w, ShaderSource& shader, RenderState&) { shader.lod = w.Number<int>(); }},
    {"fallback", [](Words& w, ShaderSource& shader, RenderState&) { shader.fallback = w.Rest(); }},
    {"tag", [](Words& w, ShaderSource& shader, RenderState&) {
        // Taken in a statement of its own, because an assignment evaluates its right side first,
        // and Rest() would then swallow the name too.
        const std::string name(w.Next());
        shader.tags[name] = w.Rest();
    }},
    {"keywords", [](Words& w, ShaderSource& shader, RenderState&) {
        while (!w.AtEnd()) shader.keywords.emplace_back(w.Next());
    }},
    {"blend", [](Words& w, ShaderSource&, RenderState& state) { state.blend = ReadBlend(w); }},
    {"cull", [](Words& w, ShaderSource&, RenderState& state) { state.cull = w.OneOf<CullMode>(kCullModes); }},
    {"depthTest", [](Words& w, ShaderSource&, RenderState& state) {
        state.depthTest = w.OneOf<Comparison>(kComparisons);
    }},
    {"depthWrite", [](Words& w, ShaderSource&, RenderState& state) { state.depthWrite = w.OneOf<bool>(kSwitches); }},
    {"colorMask", [](Words& w, ShaderSource&, RenderState& state) { state.colorMask = ReadColorMask(w); }},
    {"offset", [](Words& w, ShaderSource&, RenderState& state) {
        // Braces guarantee evaluation from left to right, so the numbers are read in the order
        // written. Function arguments would not; the stencil line below relies on the same rule.
        state.offset = {w.Number<float>(), w.Number<float>()};
    }},
    {"stencil", [](Words& w, ShaderSource&, RenderState& state) {
        state.stencil = {w.Number<std::uint8_t>(), w.OneOf<Comparison>(kComparisons), w.OneOf<StencilOp>(kStencilOps)};
    }},
};
// clang-format on

class Parser {
public:
    // The first pass exists from the start, so that directives ahead of any heading have a state
    // to fill and passes.back() is valid.
    Parser() { shader.passes.emplace_back(); }

    void ReadLine(std::string_view line, int number) {
        const std::string_view trimmed = Trimmed(line);
        if (trimmed == "[pass]") {
            // The first pass needs no heading, but may have one.
            if (code) shader.passes.emplace_back();
            // Adding a pass may move the others in memory, and `code` points into one of them, so
            // it must not be kept. Null also makes the next lines directives again.
            code = nullptr;
        } else if (std::string* section = SectionFor(trimmed)) {
            code = section;
            // The compiler then reports the lines of the file.
            *code += fmt::format("#line {}\n", number + 1);
        } else if (code) {
            // The untrimmed line goes in, since indentation and comments are the GLSL compiler's
            // business.
            code->append(line).push_back('\n');
        } else {
            ReadDirective(line);
        }
    }

    ShaderSource Finish() {
        if (shader.keywords.size() > ShaderSource::kMaxKeywords) throw ShaderError("too many keywords");
        // [common] may be absent; the two stages may not.
        for (const ShaderSource::Pass& pass : shader.passes) {
            if (pass.vertex.empty() || pass.fragment.empty()) throw ShaderError("a pass lacks [vertex] or [fragment]");
        }
        return std::move(shader);
    }

private:
    std::string* SectionFor(std::string_view heading) {
        ShaderSource::Pass& pass = shader.passes.back();
        if (heading == "[common]") return &pass.common;
        if (heading == "[vertex]") return &pass.vertex;
        if (heading == "[fragment]") return &pass.fragment;
        return nullptr;
    }

    void ReadDirective(std::string_view line) {
        Words words(line);
        if (words.AtEnd()) return;
        // A second reader peeks at the first word, because for a property that word is the type,
        // which ReadProperty still has to take from `words`. An unknown directive is thus refused
        // there as an unknown type.
        const std::string_view first = Words(line).Next();
        const auto directive = std::find_if(std::begin(kDirectives), std::end(kDirectives),
                                            [&](const Directive& known) { return known.name == first; });
        if (directive == std::end(kDirectives)) {
            shader.properties.push_back(ReadProperty(words));
        } else {
            words.Next();
            directive->read(words, shader, shader.passes.back().state);
        }
        // Catches surplus words: "cull back front" is refused at "front".
        if (!words.AtEnd()) Words::Refuse(words.Next());
    }

    ShaderSource shader;
    /// The section that is being read; null among the directives.
    std::string* code = nullptr;
};

}  // namespace

ShaderSource ShaderSource::Parse(std::string_view text) {
    Parser parser;
    for (int number = 1; !text.empty(); ++number) {
        const std::string_view line = text.substr(0, text.find('\n'));
        // The last line may have no '\n', and then size + 1 would go one past the end of the text.
        text.remove_prefix(std::min(line.size() + 1, text.size()));
        try {
            parser.ReadLine(line, number);
        } catch (const ShaderError& error) {
            throw ShaderError(fmt::format("line {}: {}", number, error.what()));
        }
    }
    // Errors from here carry no line number, as they concern the whole file.
    return parser.Finish();
}

}  // namespace engine
