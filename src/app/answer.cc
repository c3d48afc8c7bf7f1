#include "app/answer.h"

#include <vector>

#include "util/wildcard.h"

namespace yomidex {
namespace {

// An answer is made whole before it is written, so that nothing of it is
// written when making it fails; in one buffer that serves every answer.
std::string& emptyAnswer() {
  static thread_local std::string answer;
  answer.clear();
  return answer;
}

void addLine(std::string_view key, std::string_view gloss, std::string& answer) {
  answer.append(key).append(1, '\t').append(gloss).append(1, '\n');
}

// Writes `answer`, its lines, and ends it: the empty line after its lines,
// or "No match." when it has none; then flushes. False when `out` has
// failed.
bool writeAnswer(std::string& answer, std::ostream& out) {
  if (answer.empty()) answer.append(kNoMatch).append(1, '\n');
  answer += '\n';
  out << answer << std::flush;
  return static_cast<bool>(out);
}

// The answer that lists the entries filed under the `count` keys at `keys`
// (numbers in `index`), each line under its own key.
bool writeEntriesOfKeys(const ReadingIndex& index, const std::size_t* keys, std::size_t count,
                        std::ostream& out) {
  std::string& answer = emptyAnswer();
  for (const std::size_t* k = keys; k != keys + count; ++k) {
    ReadingIndex::Run run = index.entriesOf(*k);
    std::string_view key = index.key(*k);
    for (std::size_t i = run.first; i < run.last; ++i) addLine(key, index.gloss(i), answer);
  }
  return writeAnswer(answer, out);
}

bool writeEntriesOfKeys(const ReadingIndex& index, const std::vector<std::size_t>& keys,
                        std::ostream& out) {
  return writeEntriesOfKeys(index, keys.data(), keys.size(), out);
}

bool writeEntries(const ReadingIndex& index, const std::vector<IndexEntry>& entries,
                  std::ostream& out) {
  std::string& answer = emptyAnswer();
  for (const IndexEntry& entry : entries) {
    addLine(index.key(entry.key), index.gloss(entry.position), answer);
  }
  return writeAnswer(answer, out);
}

// `query` without the blanks before and after it: spaces, tabs and the
// full-width space (EUC-JP and UTF-8), which a loose lookup forgives.
std::string withoutBlanks(const std::string& query) {
  constexpr std::string_view kBlanks[] = {" ", "\t", "\xA1\xA1", "\xE3\x80\x80"};
  std::string_view text = query;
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
  return std::string(text);
}

}  // namespace

QueryKind kindOf(std::string_view query) {
  if (!query.empty() && query[0] == kEnglishMark) return QueryKind::kEnglish;
  if (holdsWildcard(query)) return QueryKind::kPattern;
  return QueryKind::kExact;
}

bool answerQuery(const ReadingIndex& index, const std::string& query, std::ostream& out) {
  std::size_t key = index.findKey(query);
  return writeEntriesOfKeys(index, &key, key == index.keyCount() ? 0 : 1, out);
}

bool answerLooseQuery(const ReadingIndex& index, const LooseIndex& loose, const std::string& query,
                      std::ostream& out) {
  return writeEntriesOfKeys(index, loose.keysMatching(index, query), out);
}

bool Answerer::answer(const std::string& typed, std::ostream& out) {
  const std::string query = loose_ ? withoutBlanks(typed) : typed;
  switch (kindOf(query)) {
    case QueryKind::kEnglish:
      return answerEnglish(std::string_view(query).substr(1), out);
    case QueryKind::kPattern:
      return answerPattern(query, out);
    case QueryKind::kExact:
      break;
  }
  return loose_ ? answerLooseQuery(index_, *loose_, query, out) : answerQuery(index_, query, out);
}

bool Answerer::answerPattern(std::string_view pattern, std::ostream& out) {
  if (!loose_) return writeEntriesOfKeys(index_, keysMatchingWildcard(index_, pattern), out);
  if (!folded_) folded_.emplace(index_);
  return writeEntriesOfKeys(index_, keysWhoseFoldMatches(*folded_, foldedWildcard(pattern)), out);
}

bool Answerer::answerEnglish(std::string_view words, std::ostream& out) {
  std::vector<std::string> wanted = wordsOf(words);
  if (wanted.empty()) return writeEntries(index_, {}, out);
  if (!glossOrder_) glossOrder_.emplace(index_);
  return writeEntries(index_, entriesWithWords(index_, *glossOrder_, wanted), out);
}

}  // namespace yomidex
