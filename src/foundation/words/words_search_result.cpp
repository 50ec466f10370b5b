/*
 * Gives a search result its text form and its hash.
 */
#include "foundation/words/words_search_result.h"

#include "engine/io/utf.h"

const WordsSearchResult WordsSearchResult::Empty;

std::string WordsSearchResult::ToString() const {
    return std::to_string(start) + "|" + engine::ToUtf8(keyword);
}

int WordsSearchResult::GetHashCode() const {
    // Keyword and index stay out of it; a success from 3 to 4 gives 97 << 2 = 388.
    return static_cast<int>((start * 31u + end) << (success ? 2 : 1));
}
