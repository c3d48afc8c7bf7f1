#include "dictionary/entry_ranks.h"

#include <algorithm>
#include <deque>

#include "dictionary/gloss_senses.h"
#include "dictionary/line_words.h"
#include "dictionary/word_order.h"
#include "util/euc_jp.h"
#include "util/parallel.h"

namespace yomidex {
namespace {

// A rank's fields, from the weightiest down: an irregular spelling (1 bit);
// a word of old or rare use (1 bit); not a basic word written in kana
// (1 bit); the word's place in the word order (kPlaceBits bits, all set
// where it is not listed); not common (1 bit); a first meaning of a marked
// register (1 bit); the senses it has fewer than kMostSensesWeighed
// (kSenseBits bits); not a common word written in kana (1 bit).
constexpr unsigned kNotUsuallyKanaShift = 0;
constexpr unsigned kSenseShift = 1;
constexpr unsigned kSenseBits = 8;
constexpr unsigned kMarkedShift = kSenseShift + kSenseBits;
constexpr unsigned kPlaceBits = 16;
constexpr std::uint32_t kMostSensesWeighed = (1u << kSenseBits) - 1;
constexpr std::uint32_t kUnlistedPlace = (1u << kPlaceBits) - 1;
static_assert(WordOrder::kMostWordsRead < kUnlistedPlace, "every place read has a rank");
constexpr unsigned kNotCommonShift = kMarkedShift + 1;
constexpr unsigned kPlaceShift = kNotCommonShift + 1;
constexpr unsigned kNotKanaShift = kPlaceShift + kPlaceBits;
constexpr unsigned kRareShift = kNotKanaShift + 1;
constexpr unsigned kIrregularShift = kRareShift + 1;
static_assert(kIrregularShift < 31, "no rank is EntryRanks::kNotMade");

// Edict's tags of a spelling that is irregular, outdated or rare.
constexpr std::string_view kIrregularSpellingTags[] = {"iK", "ik", "oK", "ok", "io"};
// Edict's tags of a word of old or rare use: archaic, obsolete, rare,
// obscure.
constexpr std::string_view kRareUseTags[] = {"arch", "obs", "rare", "obsc"};
// Edict's tag of a word usually written in kana.
constexpr std::string_view kUsuallyKanaTag = "uk";
// Edict's tags of a register that is not everyone's: male, children's,
// colloquial, slang, vulgar, derogatory, rude.
constexpr std::string_view kMarkedRegisterTags[] = {"male", "chn",   "col", "sl",
                                                    "vulg", "derog", "X"};

// Whether a sense of `range` has one of `tags`.
template <std::size_t N>
bool tagged(const GlossSenses& senses, GlossSenses::Range range,
            const std::string_view (&tags)[N]) {
  for (std::size_t s = range.first; s < range.last; ++s) {
    for (std::string_view tag : senses.sense(s).misc) {
      if (std::find(std::begin(tags), std::end(tags), tag) != std::end(tags)) return true;
    }
  }
  return false;
}

// Whether every sense of `range` has one of `tags`: a word of old use is
// one all of whose senses are.
template <std::size_t N>
bool taggedThroughout(const GlossSenses& senses, GlossSenses::Range range,
                      const std::string_view (&tags)[N]) {
  for (std::size_t s = range.first; s < range.last; ++s) {
    bool has = false;
    for (std::string_view tag : senses.sense(s).misc) {
      has = has || std::find(std::begin(tags), std::end(tags), tag) != std::end(tags);
    }
    if (!has) return false;
  }
  return range.first < range.last;
}

// Whether `word` is written in katakana throughout (the long vowel mark
// and the middle dot too).
bool inKatakana(std::string_view word) {
  return !word.empty() && everyCharacter(word, [](std::string_view character) {
    return isOfRow(character, kKatakanaRow) || character == kLongVowelMark ||
           character == kMiddleDot;
  });
}

// Whether the entry is a common word written in kana: a loanword in
// katakana with no reading apart (コーヒー, バグ), or one whose first sense
// is usually written in kana (為る, する's word; 成る). A reading typed finds
// it as it is written. (A word in hiragana alone is mostly grammar or a
// cry: おおい, "hey", is not 多い.)
bool commonInKana(const LineWords& words, const GlossSenses& senses, GlossSenses::Range range) {
  if (!range.common) return false;
  if (!words.hasReading) return inKatakana(words.word);
  if (range.first == range.last) return false;
  const auto& misc = senses.sense(range.first).misc;
  return std::find(misc.begin(), misc.end(), kUsuallyKanaTag) != misc.end();
}

// The fewest senses that make a common word written in kana a basic one
// (成る, 有る, 掛ける, 様), which a reading finds before words in kanji; a
// word of one or two narrow senses written in kana (蛙, 鬱, 轢く, 点く) is
// not. Counted on the words bench/everyday-measure weighs.
constexpr std::size_t kBasicWordSenses = 4;
// Edict's tag of an adverb, a basic word in kana whatever its senses (斯う,
// 如何, 良く).
constexpr std::string_view kAdverbTag = "adv";

// Whether a common word written in kana is a basic word, found by its
// reading before words written in kanji whatever the word order (skk's
// lists kanji as they are converted, and has no place for a word that is
// not): its kanji irregular (為る), an adverb (斯う), or of many senses.
// Not a loanword, which a hiragana reading seldom means (キル for きる).
bool basicInKana(const LineWords& words, const GlossSenses& senses, GlossSenses::Range range,
                 bool irregularKanji) {
  if (!words.hasReading) return false;
  if (irregularKanji || range.size() >= kBasicWordSenses) return true;
  const auto& pos = senses.sense(range.first).pos;
  return std::find(pos.begin(), pos.end(), kAdverbTag) != pos.end();
}

// The rank of the entry of `line` and `gloss` by `order`, parsed into
// `senses` and `parsed`, which are used again from entry to entry.
std::uint32_t rankWith(std::string_view line, std::string_view gloss, const WordOrder& order,
                       GlossSenses& senses, std::deque<std::string>& parsed) {
  parsed.clear();
  senses.clear();
  LineWords words = wordsOfLine(line, parsed);
  GlossSenses::Range range = senses.add(gloss);
  std::uint32_t place = order.placeOf(words.word, words.hasReading ? words.reading : words.word,
                                      inflects(senses, range));
  // The spelling of a word written in kana is not its kanji's: 為る (oK)
  // is する.
  bool inKana = commonInKana(words, senses, range);
  bool irregularKanji = tagged(senses, range, kIrregularSpellingTags);
  bool basic = inKana && basicInKana(words, senses, range, irregularKanji);
  std::uint32_t rank = std::uint32_t{!inKana && irregularKanji} << kIrregularShift;
  rank |= std::uint32_t{taggedThroughout(senses, range, kRareUseTags)} << kRareShift;
  rank |= std::uint32_t{!basic} << kNotKanaShift;
  rank |= std::min(place, kUnlistedPlace) << kPlaceShift;
  rank |= std::uint32_t{!range.common} << kNotCommonShift;
  GlossSenses::Range first{range.first, std::min(range.first + 1, range.last), range.common};
  rank |= std::uint32_t{tagged(senses, first, kMarkedRegisterTags)} << kMarkedShift;
  rank |= (kMostSensesWeighed - std::min<std::uint32_t>(range.size(), kMostSensesWeighed))
          << kSenseShift;
  rank |= std::uint32_t{!inKana} << kNotUsuallyKanaShift;
  return rank;
}

// Entries a part of makeAll() ranks at least.
constexpr std::size_t kEntriesPerPart = 16384;

}  // namespace

std::string EntryRanks::describe(std::uint32_t rank) {
  if (rank == kNotMade) return "not ranked";
  auto bit = [rank](unsigned shift) { return ((rank >> shift) & 1) != 0; };
  std::string said;
  auto say = [&said](const std::string& what) { said.append(said.empty() ? "" : "; ") += what; };
  if (bit(kIrregularShift)) say("irregular spelling");
  if (bit(kRareShift)) say("of old or rare use");
  if (!bit(kNotKanaShift)) say("a basic word written in kana");
  std::uint32_t place = (rank >> kPlaceShift) & kUnlistedPlace;
  say(place == kUnlistedPlace ? "word order: not listed"
                              : "word order: " + std::to_string(place + 1) + " of its reading");
  say(bit(kNotCommonShift) ? "not common" : "common");
  if (bit(kMarkedShift)) say("marked register");
  std::uint32_t senses = kMostSensesWeighed - ((rank >> kSenseShift) & kMostSensesWeighed);
  say(std::to_string(senses) + (senses == 1 ? " sense" : " senses"));
  if (!bit(kNotUsuallyKanaShift) && bit(kNotKanaShift)) say("usually written in kana");
  return said;
}

bool EntryRanks::common(std::uint32_t rank) {
  return rank != kNotMade && ((rank >> kNotCommonShift) & 1) == 0;
}

std::uint32_t EntryRanks::beforeSenses(std::uint32_t rank) { return rank >> kMarkedShift; }

std::uint32_t EntryRanks::amongReadings(std::uint32_t rank) {
  return rank == kNotMade ? rank : rank | std::uint32_t{1} << kNotKanaShift;
}

bool EntryRanks::basicInKana(std::uint32_t rank) {
  return rank != kNotMade && ((rank >> kNotKanaShift) & 1) == 0;
}

bool EntryRanks::commonInKana(std::uint32_t rank) {
  return rank != kNotMade && ((rank >> kNotUsuallyKanaShift) & 1) == 0;
}

EntryRanks::EntryRanks(ReadingIndex index, const WordOrder& order, WordOrderSource source)
    : index_(std::move(index)),
      order_(&order),
      source_(std::move(source)),
      ranks_(index_.size(), kNotMade),
      budget_(ReadingIndex::ReadBudget::ofEntries(index_)) {}

EntryRanks::EntryRanks(CheckedArray<std::uint32_t> ranks, WordOrderSource source,
                       std::shared_ptr<const void> owner)
    : source_(std::move(source)),
      kept_(ranks),
      owner_(std::move(owner)),
      budget_(ReadingIndex::ReadBudget::ofEntries(index_)) {}

std::uint32_t EntryRanks::rankOf(std::uint32_t position) {
  if (order_ == nullptr) {
    if (position >= kept_.size()) throw DamagedBytes{};
    return kept_[position];
  }
  std::uint32_t& rank = ranks_.at(position);
  if (rank != kNotMade) return rank;
  std::string_view line = index_.line(position);
  budget_.spend(line);
  std::string_view gloss = index_.gloss(position);
  budget_.spend(gloss);
  rank = rankWith(line, gloss, *order_, senses_, parsed_);
  ++made_;
  return rank;
}

void EntryRanks::makeAll() {
  if (complete()) return;
  std::size_t count = ranks_.size();
  std::size_t parts = partCountFor(count, kEntriesPerPart);
  ReadingIndex::ReadBudget::Pool pool(budget_, parts);
  runParts(parts, [&](std::size_t p) {
    ReadingIndex::ReadBudget budget = pool.part();
    GlossSenses senses;
    std::deque<std::string> parsed;
    for (std::size_t i = partStart(count, p, parts); i < partStart(count, p + 1, parts); ++i) {
      if (ranks_[i] != kNotMade) continue;
      std::string_view line = index_.line(i);
      budget.spend(line);
      std::string_view gloss = index_.gloss(i);
      budget.spend(gloss);
      ranks_[i] = rankWith(line, gloss, *order_, senses, parsed);
    }
  });
  made_ = count;
}

std::string_view EntryRanks::bytes() const {
  if (order_ == nullptr) return kept_.checkedBytes();
  if (!complete()) return {};
  return {reinterpret_cast<const char*>(ranks_.data()), ranks_.size() * sizeof(std::uint32_t)};
}

}  // namespace yomidex
