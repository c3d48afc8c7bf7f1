#include "dictionary/query.h"

#include <vector>

#include "kana/reading_key.h"
#include "kana/romaji_fold.h"
#include "kana/romaji_rules.h"
#include "util/charset.h"
#include "util/wildcard.h"

namespace yomidex {
namespace {

// `text` without the blanks before and after it: spaces, tabs and the
// full-width space (EUC-JP and UTF-8), which a loose lookup forgives.
std::string_view withoutBlanks(std::string_view text) {
  constexpr std::string_view kBlanks[] = {" ", "\t", "\xA1\xA1", "\xE3\x80\x80"};
  for (bool trimmed = true; trimmed;) {
    trimmed = false;
    for (std::string_view blank : kBlanks) {
      if (text.substr(0, blank.size()) == blank) {
        text.remove_prefix(blank.size());
        trimmed = true;
      }
      if (text.size() >= blank.size() && text.substr(text.size() - blank.size()) == blank) {
        text.remove_suffix(blank.size());
        trimmed = true;
      }
    }
  }
  return text;
}

// What a loose lookup makes of a typed query before telling its kind.
std::string looseText(std::string_view typed) {
  std::string text(withoutBlanks(typed));
  if (isAscii(text)) return text;
  // Full-width letters, typed with an input method left on, are romaji.
  std::string letters = applyFoldStep(FoldStep::kLetters, text);
  return isAscii(letters) ? letters : text;
}

// A pattern whose parts in kana are turned into romaji.
std::string romajiPattern(std::string_view pattern) {
  if (isAscii(pattern)) return std::string(pattern);
  std::vector<std::string> parts;
  for (std::string_view part : literalParts(pattern)) {
    parts.push_back(isAscii(part) ? std::string(part) : readingKeyOf(part));
  }
  return joinWithWildcards(parts);
}

// Whether a literal part of `pattern` holds a unit that the kana converter
// cannot read: then the pattern is over words as written.
bool holdsUnreadable(std::string_view pattern) {
  if (isAscii(pattern)) return false;
  for (std::string_view part : literalParts(pattern)) {
    if (!isAscii(part) && readingKeyOf(part).find(kUnknownUnitMarker) != std::string::npos) {
      return true;
    }
  }
  return false;
}

QueryKind kindOf(std::string_view text) {
  if (!text.empty() && text[0] == kEnglishMark) return QueryKind::kEnglish;
  if (holdsWildcard(text)) {
    return holdsUnreadable(text) ? QueryKind::kWordPattern : QueryKind::kPattern;
  }
  if (!text.empty() && (text[0] & 0x80) != 0) return QueryKind::kJapanese;
  return QueryKind::kExact;
}

}  // namespace

Query classifyQuery(std::string_view typed, bool loose) {
  Query query;
  query.text = loose ? looseText(typed) : std::string(typed);
  query.kind = kindOf(query.text);
  switch (query.kind) {
    case QueryKind::kEnglish:
      query.text.erase(0, 1);
      break;
    case QueryKind::kPattern:
      query.text = romajiPattern(query.text);
      break;
    case QueryKind::kJapanese:
      query.romaji = readingKeyOf(query.text);
      break;
    case QueryKind::kWordPattern:
    case QueryKind::kExact:
      break;
  }
  return query;
}

void findHits(const Query& query, Lookups& lookups, Hits& hits) {
  switch (query.kind) {
    case QueryKind::kExact:
      lookups.exact(query.text, hits);
      break;
    case QueryKind::kPattern:
      lookups.pattern(query.text, hits);
      break;
    case QueryKind::kWordPattern:
      lookups.wordPattern(query.text, hits);
      break;
    case QueryKind::kEnglish:
      lookups.english(query.text, hits);
      break;
    case QueryKind::kJapanese:
      if (spellsKana(query.romaji)) lookups.exact(query.romaji, hits);
      lookups.asWritten(query.text, hits);
      putInIndexOrder(hits);
      break;
  }
}

}  // namespace yomidex
