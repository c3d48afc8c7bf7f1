#include "dictionary/query.h"

#include <vector>

#include "kana/reading_key.h"
#include "kana/romaji_fold.h"
#include "kana/romaji_rules.h"
#include "util/charset.h"
#include "util/euc_jp.h"
#include "util/wildcard.h"

namespace yomidex {
namespace {

// The full-width space in UTF-8, where a typed query was not converted.
constexpr std::string_view kFullWidthSpaceUtf8 = "\xE3\x80\x80";

// `text` without the blanks before and after it: spaces, tabs and the
// full-width space (EUC-JP and UTF-8), which a loose lookup forgives.
std::string_view withoutBlanks(std::string_view text) {
  constexpr std::string_view kLooseBlanks[] = {kBlanks[0], kBlanks[1], kBlanks[2],
                                               kFullWidthSpaceUtf8};
  return withoutBlanksAround(text, kLooseBlanks, std::size(kLooseBlanks));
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
  for (std::string_view part : literalRuns(pattern)) {
    parts.push_back(isAscii(part) ? std::string(part) : readingKeyOf(part));
  }
  return joinWithWildcards(parts);
}

// Whether a literal part of `pattern` holds a unit that the kana converter
// cannot read: then the pattern is over words as written.
bool holdsUnreadable(std::string_view pattern) {
  if (isAscii(pattern)) return false;
  for (std::string_view part : literalRuns(pattern)) {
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

// What each kind of query is made of and asks: its text made from what was
// typed (the kind told, blanks dropped where loose), its lookup, and what the
// steps after the lookup make of it.
struct KindRules {
  void (*normalise)(Query& query);
  void (*find)(const Query& query, Lookups& lookups, Hits& hits);
  bool showsKeys;
  bool seeksGlossWords;
  bool readsAsText;
  bool splitsAtBlanks;
  bool oneReading;
  Conjugated conjugated;
};

void dropEnglishMark(Query& query) { query.text.erase(0, 1); }
void patternInRomaji(Query& query) { query.text = romajiPattern(withSingleWildcards(query.text)); }
void singleWildcards(Query& query) { query.text = withSingleWildcards(query.text); }
void seekTyped(Query& query) { query.sought = query.text; }
// How `text` (EUC-JP) is written: in kana throughout (ー too), with a
// kanji, or otherwise.
Script scriptOf(std::string_view text) {
  if (!everyCharacter(text, [](std::string_view character) { return !isKanji(character); })) {
    return Script::kKanji;
  }
  return !text.empty() && everyCharacter(text, isKanaOrLongMark) ? Script::kKana : Script::kNone;
}

void seekReading(Query& query) {
  query.romaji = readingKeyOf(query.text);
  if (spellsKana(query.romaji)) query.sought = query.romaji;
  query.script = scriptOf(query.text);
}

void findExact(const Query& query, Lookups& lookups, Hits& hits) {
  lookups.exact(query.text, hits);
}
void findPattern(const Query& query, Lookups& lookups, Hits& hits) {
  lookups.pattern(query.text, hits);
}
void findWordPattern(const Query& query, Lookups& lookups, Hits& hits) {
  lookups.wordPattern(query.text, hits);
}
void findEnglish(const Query& query, Lookups& lookups, Hits& hits) {
  lookups.english(query.text, hits);
}
void findJapanese(const Query& query, Lookups& lookups, Hits& hits) {
  if (!query.sought.empty()) lookups.exact(query.sought, hits);
  lookups.asWritten(query.text, hits);
  putInIndexOrder(hits);
}

// By QueryKind. Shows keys, seeks gloss words, reads as text, splits at
// blanks, finds one reading, what it may be a conjugation of.
constexpr KindRules kKinds[] = {
    {seekTyped, findExact, false, false, false, true, true, Conjugated::kRomaji},  // kExact
    {patternInRomaji, findPattern, true, false, false, false, false,
     Conjugated::kNothing},  // kPattern
    {singleWildcards, findWordPattern, true, false, false, false, false,
     Conjugated::kNothing},  // kWordPattern
    {dropEnglishMark, findEnglish, true, true, false, false, false,
     Conjugated::kNothing},  // kEnglish
    {seekReading, findJapanese, false, false, true, false, true,
     Conjugated::kAsTyped},  // kJapanese
};

const KindRules& rulesOf(QueryKind kind) { return kKinds[static_cast<std::size_t>(kind)]; }

Query queryOfText(std::string text, bool loose) {
  Query query;
  query.text = std::move(text);
  query.kind = kindOf(query.text);
  const KindRules& rules = rulesOf(query.kind);
  rules.normalise(query);
  query.showsKeys = rules.showsKeys || loose;
  query.loose = loose;
  query.seeksGlossWords = rules.seeksGlossWords;
  query.readsAsText = rules.readsAsText;
  query.splitsAtBlanks = rules.splitsAtBlanks;
  query.oneReading = rules.oneReading;
  query.conjugated = rules.conjugated;
  return query;
}

}  // namespace

Query classifyQuery(std::string_view typed, bool loose) {
  return queryOfText(loose ? looseText(typed) : std::string(typed), loose);
}

Query queryOfForm(const Query& query, std::string_view form) {
  // A form is kana: as typed, it is Japanese; its key, exact.
  return queryOfText(
      query.conjugated == Conjugated::kRomaji ? readingKeyOf(form) : std::string(form), false);
}

void findHits(const Query& query, Lookups& lookups, Hits& hits) {
  rulesOf(query.kind).find(query, lookups, hits);
}

}  // namespace yomidex
