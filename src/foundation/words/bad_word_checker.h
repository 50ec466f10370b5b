#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The filter for sensitive words. Until a list is set it finds nothing. Invalid UTF-8 is searched as U+FFFD.
/// The optional texts are for the scripts, which get nil back for nil.
namespace BadWordChecker {

/// Replaces the whole list.
void SetBadWords(const std::vector<std::string>& words);

/// One "*" for each UTF-16 unit of each word found.
std::optional<std::string> replaceBadWordToStar(std::optional<std::string> text);

/// The first word found.
std::optional<std::string> CheckBadWord(std::string_view text);
bool ContainBadWord(std::string_view text);

/// The whole characters that fit into `count` bytes.
std::optional<std::string> CheckWordLenth(std::optional<std::string> text, int count);

/// The digest of the text without the white space around it.
std::string StrToMD5(std::string_view text);

}  // namespace BadWordChecker
