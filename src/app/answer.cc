#include "app/answer.h"

#include <algorithm>
#include <vector>

#include "kana/kana_converter.h"
#include "kana/romaji_fold.h"
#include "util/wildcard.h"

namespace yomidex {
namespace {

constexpr std::string_view kUnknownUnit = "[X]";

// An answer, made whole before it is written, so that nothing of it is
// written when making it fails; in one buffer that serves every answer.
class Answer {
 public:
  Answer(const ReadingIndex& index, const AnswerStyle& style) : index_(index), style_(style) {
    text().clear();
  }

  // The line of the entry at `position`, filed under key `k`.
  void add(std::size_t k, std::size_t position) { add(index_.key(k), position); }
  void add(std::string_view key, std::size_t position) {
    std::string& answer = text();
    answer.append(key).append(1, '\t');
    if (style_.showWord) {
      LineWords words = wordsOfLine(index_.line(position));
      answer.append(words.word);
      if (words.hasReading) answer.append("\xA1\xDA").append(words.reading).append("\xA1\xDB");
      answer.append(1, '\t');
    }
    answer.append(index_.gloss(position)).append(1, '\n');
  }
  // Every entry filed under the `count` keys at `keys`.
  void addKeys(const std::size_t* keys, std::size_t count) {
    for (const std::size_t* k = keys; k != keys + count; ++k) {
      std::string_view key = index_.key(*k);
      ReadingIndex::Run run = index_.entriesOf(*k);
      for (std::size_t i = run.first; i < run.last; ++i) add(key, i);
    }
  }
  void addKeys(const std::vector<std::size_t>& keys) { addKeys(keys.data(), keys.size()); }

  // Writes the answer and ends it: the empty line after its lines, or "No
  // match." when it has none; then flushes. False when `out` has failed.
  bool write(std::ostream& out) {
    std::string& answer = text();
    if (answer.empty()) answer.append(kNoMatch).append(1, '\n');
    answer += '\n';
    if (style_.console == Charset::kEucJp || isAscii(answer)) {
      out << answer << std::flush;
    } else {
      out << convertText(answer, Charset::kEucJp, style_.console) << std::flush;
    }
    return static_cast<bool>(out);
  }

 private:
  static std::string& text() {
    static thread_local std::string answer;
    return answer;
  }

  const ReadingIndex& index_;
  const AnswerStyle& style_;
};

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

// The romaji of `kana` as the index pass makes a reading's.
std::string romajiOf(std::string_view kana) {
  return kanaConverter.toRomaji(kanaConverter.toKatakana(std::string(kana)));
}

// A pattern whose parts in kana are turned into romaji.
std::string romajiPattern(std::string_view pattern) {
  if (isAscii(pattern)) return std::string(pattern);
  std::vector<std::string> parts;
  for (std::string_view part : literalParts(pattern)) {
    parts.push_back(isAscii(part) ? std::string(part) : romajiOf(part));
  }
  return joinWithWildcards(parts);
}

}  // namespace

QueryKind kindOf(std::string_view query) {
  if (!query.empty() && query[0] == kEnglishMark) return QueryKind::kEnglish;
  if (holdsWildcard(query)) return QueryKind::kPattern;
  if (!query.empty() && (query[0] & 0x80) != 0) return QueryKind::kJapanese;
  return QueryKind::kExact;
}

bool answerQuery(const ReadingIndex& index, const std::string& query, std::ostream& out) {
  AnswerStyle style;
  Answer answer(index, style);
  std::size_t key = index.findKey(query);
  answer.addKeys(&key, key == index.keyCount() ? 0 : 1);
  return answer.write(out);
}

bool answerLooseQuery(const ReadingIndex& index, const LooseIndex& loose, const std::string& query,
                      std::ostream& out) {
  AnswerStyle style;
  Answer answer(index, style);
  answer.addKeys(loose.keysMatching(index, query));
  return answer.write(out);
}

bool Answerer::answer(const std::string& typed, std::ostream& out) {
  std::string query = loose_ ? withoutBlanks(typed) : typed;
  if (loose_ && !isAscii(query)) {
    // Full-width letters, typed with an input method left on, are romaji.
    std::string letters = applyFoldStep(FoldStep::kLetters, query);
    if (isAscii(letters)) query = letters;
  }
  switch (kindOf(query)) {
    case QueryKind::kEnglish:
      return answerEnglish(std::string_view(query).substr(1), out);
    case QueryKind::kPattern:
      return answerPattern(romajiPattern(query), out);
    case QueryKind::kJapanese:
      return answerJapanese(query, out);
    case QueryKind::kExact:
      break;
  }
  return answerExact(query, out);
}

std::vector<std::size_t> Answerer::keysOf(const std::string& romaji) const {
  if (loose_) return loose_->keysMatching(index_, romaji);
  std::size_t key = index_.findKey(romaji);
  if (key == index_.keyCount()) return {};
  return {key};
}

bool Answerer::answerExact(const std::string& query, std::ostream& out) {
  Answer answer(index_, style_);
  answer.addKeys(keysOf(query));
  return answer.write(out);
}

bool Answerer::answerPattern(std::string_view pattern, std::ostream& out) {
  Answer answer(index_, style_);
  if (!loose_) {
    answer.addKeys(keysMatchingWildcard(index_, pattern));
  } else {
    if (!folded_) folded_.emplace(index_);
    answer.addKeys(keysWhoseFoldMatches(*folded_, foldedWildcard(pattern)));
  }
  return answer.write(out);
}

const GlossOrder& Answerer::glossOrder() {
  if (!glossOrder_) glossOrder_.emplace(index_);
  return *glossOrder_;
}

bool Answerer::answerEnglish(std::string_view words, std::ostream& out) {
  Answer answer(index_, style_);
  std::vector<std::string> wanted = wordsOf(words);
  if (!wanted.empty()) {
    for (const IndexEntry& entry : entriesWithWords(index_, glossOrder(), wanted)) {
      answer.add(entry.key, entry.position);
    }
  }
  return answer.write(out);
}

bool Answerer::answerJapanese(const std::string& query, std::ostream& out) {
  std::vector<std::size_t> positions;
  std::string romaji = romajiOf(query);
  if (!romaji.empty() && romaji.find(kUnknownUnit) == std::string::npos) {
    for (std::size_t k : keysOf(romaji)) {
      ReadingIndex::Run run = index_.entriesOf(k);
      for (std::size_t i = run.first; i < run.last; ++i) positions.push_back(i);
    }
  }
  if (!headwords_) headwords_.emplace(index_, glossOrder());
  std::vector<std::size_t> written = headwords_->positionsOf(index_, query);
  positions.insert(positions.end(), written.begin(), written.end());
  std::sort(positions.begin(), positions.end());
  positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
  Answer answer(index_, style_);
  for (std::size_t position : positions) answer.add(index_.keyAt(position), position);
  return answer.write(out);
}

}  // namespace yomidex
