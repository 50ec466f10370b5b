/*
 * Compiles regular expressions with PCRE2 and searches text of 8-bit or 16-bit units through one
 * set of templates. The constructor builds the code and its limits once, and copies of a pattern
 * share both through a pointer to const. Find does the searching; FindAll calls it from an
 * advancing offset, and Replace builds its result from what FindAll returns. Match data is made
 * anew for every search, so a search changes nothing in the pattern.
 */
#include "engine/io/pattern.h"

// Must come before the include: with width 0 the header favours no width, and the code names the
// _8 and _16 functions itself.
#define PCRE2_CODE_UNIT_WIDTH 0
#include <fmt/core.h>
#include <pcre2.h>

#include <new>
#include <stdexcept>

#include "engine/io/utf.h"

namespace engine {
namespace {

// A search that runs into either limit gets a negative code from the library, which Find turns
// into no match.
constexpr uint32_t matchLimit = 1'000'000;
constexpr uint32_t heapLimitKiB = 16 * 1024;

/// The library has one set of functions for each width of code unit.
template <class Char>
struct Api;

#define MIREL_PATTERN_API(Char, bits)                                                \
    template <>                                                                      \
    struct Api<Char> {                                                               \
        using Text = PCRE2_SPTR##bits;                                               \
        using Code = pcre2_code_##bits;                                              \
        using Context = pcre2_match_context_##bits;                                  \
        static constexpr auto compile = pcre2_compile_##bits;                        \
        static constexpr auto freeCode = pcre2_code_free_##bits;                     \
        static constexpr auto newContext = pcre2_match_context_create_##bits;        \
        static constexpr auto freeContext = pcre2_match_context_free_##bits;         \
        static constexpr auto setMatchLimit = pcre2_set_match_limit_##bits;          \
        static constexpr auto setHeapLimit = pcre2_set_heap_limit_##bits;            \
        static constexpr auto newData = pcre2_match_data_create_from_pattern_##bits; \
        static constexpr auto freeData = pcre2_match_data_free_##bits;               \
        static constexpr auto match = pcre2_match_##bits;                            \
        static constexpr auto offsets = pcre2_get_ovector_pointer_##bits;            \
        static constexpr auto groupCount = pcre2_get_ovector_count_##bits;           \
    }
MIREL_PATTERN_API(char, 8);
MIREL_PATTERN_API(char16_t, 16);
#undef MIREL_PATTERN_API

/// An empty view may have no address, which the library takes for a missing text.
template <class Char>
typename Api<Char>::Text Units(std::basic_string_view<Char> text) {
    // Static, because its address is still in use after this function returns.
    static constexpr Char nothing = 0;
    return reinterpret_cast<typename Api<Char>::Text>(text.empty() ? &nothing : text.data());
}

bool ContinuesCharacter(char unit) {
    return IsContinuationByte(unit);
}

bool ContinuesCharacter(char16_t unit) {
    return IsLowSurrogate(unit);
}

}  // namespace

template <class Char>
struct BasicPattern<Char>::Compiled {
    std::shared_ptr<typename Api<Char>::Code> code;
    std::shared_ptr<typename Api<Char>::Context> limits;
};

template <class Char>
BasicPattern<Char>::BasicPattern(View expression, PatternMode mode) {
    using Library = Api<Char>;
    // Without PCRE2_MATCH_INVALID_UTF, a broken sequence in the text would make the match call
    // fail with a UTF error instead of being passed over.
    uint32_t options = PCRE2_UTF | PCRE2_UCP | PCRE2_MATCH_INVALID_UTF;
    if (mode == PatternMode::SingleLine) options |= PCRE2_DOTALL;

    int error = 0;
    PCRE2_SIZE offset = 0;
    Compiled result;
    result.code.reset(Library::compile(Units(expression), expression.size(), options, &error, &offset, nullptr),
                      Library::freeCode);
    if (!result.code) throw std::invalid_argument(fmt::format("malformed pattern: error {} at {}", error, offset));

    result.limits.reset(Library::newContext(nullptr), Library::freeContext);
    if (!result.limits) throw std::bad_alloc();
    Library::setMatchLimit(result.limits.get(), matchLimit);
    Library::setHeapLimit(result.limits.get(), heapLimitKiB);
    compiled = std::make_shared<const Compiled>(std::move(result));
}

template <class Char>
std::optional<BasicMatch<Char>> BasicPattern<Char>::Find(View text, std::size_t from) const {
    using Library = Api<Char>;
    // Ends the loop in FindAll, which steps to size() + 1 after an empty match at the end of the
    // text.
    if (from > text.size()) return std::nullopt;

    const auto* code = compiled->code.get();
    auto* created = Library::newData(code, nullptr);
    if (!created) throw std::bad_alloc();
    const std::shared_ptr<std::remove_pointer_t<decltype(created)>> data(created, Library::freeData);
    const int found = Library::match(code, Units(text), text.size(), from, 0, data.get(), compiled->limits.get());
    // A positive result is the highest group that matched plus one; a negative one means no match
    // or an error, a limit included.
    if (found <= 0) return std::nullopt;

    Match match;
    // Sized by the groups of the pattern, not by `found`. For (a)|(b) on "a", `found` is 2 but
    // there are 3 entries, and group 2 keeps its unmatched default.
    match.groups.resize(Library::groupCount(data.get()));
    const PCRE2_SIZE* offsets = Library::offsets(data.get());
    for (int group = 0; group < found; ++group) {
        const PCRE2_SIZE start = offsets[2 * group];
        const PCRE2_SIZE end = offsets[2 * group + 1];
        // A group below `found` can still be unset: (a)|(b) on "b" gives 3, with group 1 left out.
        if (start != PCRE2_UNSET) match.groups[group] = {true, start, text.substr(start, end - start)};
    }
    return match;
}

template <class Char>
std::vector<BasicMatch<Char>> BasicPattern<Char>::FindAll(View text) const {
    std::vector<Match> matches;
    std::size_t from = 0;
    while (std::optional<Match> match = Find(text, from)) {
        from = match->End();
        // An empty match must move the search on, or it would be found forever. The step covers a
        // whole character: past a two-byte "é" at 0 it goes to 2, not into the middle at 1. For a*
        // on "baa" the matches are empty at 0, "aa" at 1 and empty at 3.
        if (match->Length() == 0) {
            ++from;
            while (from < text.size() && ContinuesCharacter(text[from])) ++from;
        }
        matches.push_back(std::move(*match));
    }
    return matches;
}

template <class Char>
std::basic_string<Char> BasicPattern<Char>::Replace(View text, View replacement) const {
    String result;
    std::size_t copied = 0;
    for (const Match& match : FindAll(text)) {
        // Copies the gap since the last match, then the replacement. With \d+ and "#", "a1b22"
        // becomes "a#b#".
        result.append(text.substr(copied, match.Start() - copied)).append(replacement);
        copied = match.End();
    }
    return result.append(text.substr(copied));
}

// The member templates are defined in this file, so another character type needs its own line here
// and an Api specialization.
template class BasicPattern<char>;
template class BasicPattern<char16_t>;

}  // namespace engine
