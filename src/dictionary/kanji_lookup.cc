#include "dictionary/kanji_lookup.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <tuple>

#include "dictionary/gloss_search.h"
#include "dictionary/query.h"
#include "util/charset.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// How a kanji stands among those of an answer: less is more common. By its
// frequency rank (F, to 2,501), then its grade (G: 1 to 6 taught at school,
// 8 the other common-use kanji, 9 and 10 for names); none comes last.
using CommonRank = std::pair<std::uint32_t, std::uint32_t>;

CommonRank commonRankOf(const KanjiRecord& record) {
  constexpr std::uint32_t kNone = UINT32_MAX;
  return {kanjiNumberOf(record.frequency).value_or(kNone),
          kanjiNumberOf(record.grade).value_or(kNone)};
}

// Whether the meanings of `record` hold every one of `words`.
bool meaningsHold(const KanjiRecord& record, const std::vector<std::string>& words) {
  std::string meanings;
  for (std::string_view meaning : record.meanings) meanings.append(meaning).append(" / ");
  return std::all_of(words.begin(), words.end(),
                     [&](const std::string& word) { return holdsWord(meanings, word); });
}

// The kanji a kanji's line begins with.
std::string_view kanjiOfLine(std::string_view line) { return line.substr(0, line.find(' ')); }

// Adds the kanji of the hits of `scratch` to `answer`, each once, where
// `wanted` says so; `seen` holds the kanji added.
template <typename Wanted>
void addKanjiOf(const Answer& scratch, Wanted wanted, std::set<std::string_view>& seen,
                KanjiAnswer& answer) {
  KanjiRecord record;
  for (const Hit& hit : scratch.hits) {
    if (seen.count(kanjiOfLine(hit.gloss)) != 0) continue;
    if (!parseKanjiLine(hit.gloss, record) || !wanted(record)) continue;
    parseKanjiLine(answer.lines.emplace_back(hit.gloss), record);
    answer.kanji.push_back(record);
    seen.insert(record.kanji);
  }
}

}  // namespace

std::vector<std::string_view> kanjiOf(std::string_view text) {
  std::vector<std::string_view> found;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t length =
        std::max<std::size_t>(1, characterLength(text.substr(at), Charset::kEucJp));
    std::string_view character = text.substr(at, length);
    at += length;
    if (isKanji(character) && std::find(found.begin(), found.end(), character) == found.end()) {
      found.push_back(character);
    }
  }
  return found;
}

Status lookUpKanji(Dictionary& kanji, std::string_view typed, Answer& scratch,
                   KanjiAnswer& answer) {
  answer.kanji.clear();
  answer.lines.clear();
  std::set<std::string_view> seen;
  AnswerOptions options;  // the gloss, which is the kanji's line; in index order
  std::vector<std::string_view> written = kanjiOf(typed);
  if (!written.empty()) {
    for (std::string_view character : written) {
      Status status = kanji.answer(character, options, scratch);
      if (!status.ok()) return status;
      addKanjiOf(
          scratch, [&](const KanjiRecord& r) { return r.kanji == character; }, seen, answer);
    }
    return Status();
  }
  Status status = kanji.answer(typed, options, scratch);
  if (!status.ok()) return status;
  if (scratch.query.seeksGlossWords) {
    std::vector<std::string> words = wordsOf(scratch.query.text);
    addKanjiOf(
        scratch, [&](const KanjiRecord& r) { return meaningsHold(r, words); }, seen, answer);
  } else {
    addKanjiOf(
        scratch, [](const KanjiRecord&) { return true; }, seen, answer);
  }
  // For English, by how well a meaning meets the query's words (茶's "tea"
  // before 薄's "weak (tea)"); then by rank, then as found: each rank made
  // once.
  std::vector<std::string> words;
  if (scratch.query.seeksGlossWords) words = wordsOf(scratch.query.text);
  std::vector<std::tuple<GlossMatch, CommonRank, std::size_t>> order;
  for (std::size_t k = 0; k < answer.kanji.size(); ++k) {
    GlossMatch match = GlossMatch::kElsewhere;
    for (std::string_view meaning : answer.kanji[k].meanings) {
      if (!words.empty()) match = std::min(match, glossMatchOf(meaning, words));
    }
    order.emplace_back(match, commonRankOf(answer.kanji[k]), k);
  }
  std::sort(order.begin(), order.end());
  std::vector<KanjiRecord> sorted;
  for (const auto& [match, rank, k] : order) sorted.push_back(std::move(answer.kanji[k]));
  answer.kanji = std::move(sorted);
  return Status();
}

}  // namespace yomidex
