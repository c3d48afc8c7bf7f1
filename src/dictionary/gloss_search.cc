/*
 * Finds dictionary entries by the English words of their glosses, and grades how closely a gloss
 * meets a query. Both jobs expect the query already split into lower-case words, as wordsOf gives
 * them. entriesWithWords walks the glosses in the order a GlossOrder holds, keeps the positions
 * whose gloss passes holdsWord for every word, and turns those into hits. glossMatchOf splits the
 * gloss into words too and compares the two lists.
 */
#include "dictionary/gloss_search.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/radix_sort.h"

namespace yomidex {
namespace {

// Tests plain ASCII ranges, so the bytes of a multi-byte UTF-8 character separate words: "café"
// yields "caf".
bool isWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::size_t nextWord(std::string_view text, std::size_t at, std::string& word) {
  while (at < text.size() && !isWordByte(text[at])) ++at;
  // `at` may equal the size of the text but not exceed it. `word` keeps its old contents when no
  // word is left.
  if (at == text.size()) return std::string_view::npos;
  word.clear();
  for (; at < text.size() && isWordByte(text[at]); ++at) word += lowerCase(text[at]);
  return at;
}

std::vector<std::string> wordsOf(std::string_view text) {
  std::vector<std::string> words;
  std::string word;
  for (std::size_t at = 0; (at = nextWord(text, at, word)) != std::string_view::npos;) {
    words.push_back(word);
  }
  return words;
}

namespace {

// The words of `gloss` as ranking reads them: without a parenthesised remark
// at its end, brackets within it too ("dog (Canis (lupus) familiaris)").
std::vector<std::string> rankedWordsOf(std::string_view gloss) {
  while (!gloss.empty() && gloss.back() == ' ') gloss.remove_suffix(1);
  std::size_t depth = 0;
  // Goes on past the last byte only while inside brackets, so a gloss that does not end in ")"
  // stops at once. Where no "(" closes the remark, the scan reaches the start and the gloss stays
  // whole.
  for (std::size_t at = gloss.size(); at > 0 && (depth > 0 || at == gloss.size());) {
    char c = gloss[--at];
    if (c == ')') ++depth;
    if (c == '(' && depth > 0 && --depth == 0) {
      // A remark that is the whole gloss is kept, as cutting it would leave no words to compare.
      if (at > 0) gloss = gloss.substr(0, at);
      break;
    }
    if (depth == 0) break;
  }
  return wordsOf(gloss);
}

// `from` must not exceed words.size(), since the subtraction is unsigned; glossMatchOf passes 1
// only when a first word "to" exists.
bool beginsWith(const std::vector<std::string>& words, std::size_t from,
                const std::vector<std::string>& wanted) {
  return words.size() - from >= wanted.size() &&
         std::equal(wanted.begin(), wanted.end(), words.begin() + from);
}

}  // namespace

GlossMatch glossMatchOf(std::string_view gloss, const std::vector<std::string>& wanted) {
  std::vector<std::string> words = rankedWordsOf(gloss);
  if (words == wanted) return GlossMatch::kExactly;
  std::size_t to = !words.empty() && words.front() == "to" ? 1 : 0;
  if (to == 1 && words.size() - 1 == wanted.size() && beginsWith(words, 1, wanted)) {
    return GlossMatch::kExactlyButTo;
  }
  // "to water plants" meets "water" from index 1, and "to water" from index 0.
  if (beginsWith(words, 0, wanted) || beginsWith(words, to, wanted)) return GlossMatch::kAtItsStart;
  return GlossMatch::kElsewhere;
}

bool holdsWord(std::string_view text, std::string_view word) {
  auto isWordAt = [&](std::size_t i) {
    if (i > 0 && isWordByte(text[i - 1])) return false;
    std::size_t end = i + word.size();
    if (end < text.size() && isWordByte(text[end])) return false;
    for (std::size_t j = 0; j < word.size(); ++j) {
      if (lowerCase(text[i + j]) != word[j]) return false;
    }
    return true;
  };
  // Keeps the unsigned subtraction below from wrapping.
  if (text.size() < word.size()) return false;
  const std::size_t places = text.size() - word.size() + 1;
  std::size_t i = 0;
#if defined(__SSE2__)
  // Sixteen places at a time: those whose first two bytes, with bit 5 set
  // (which turns a capital into its small letter and leaves a digit as it
  // is), are the word's first two are then compared exactly.
  const bool oneByte = word.size() == 1;
  const __m128i bit5 = _mm_set1_epi8(0x20);
  const __m128i first = _mm_set1_epi8(word[0]);
  // A one-byte word has no second byte: zero compared under a zero mask lets every place pass.
  const __m128i second = _mm_set1_epi8(oneByte ? 0 : word[1]);
  const __m128i secondMask = _mm_set1_epi8(oneByte ? 0 : static_cast<char>(0xFF));
  // A step reads 17 bytes: the last place's second byte lies in the text
  // when the word has two bytes or more; a one-byte word stops a byte early.
  for (; i + 17 <= text.size() && i + 16 <= places; i += 16) {
    const char* at = text.data() + i;
    __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
    __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 1));
    __m128i firstSame = _mm_cmpeq_epi8(_mm_or_si128(here, bit5), first);
    __m128i secondSame =
        _mm_cmpeq_epi8(_mm_and_si128(_mm_or_si128(next, bit5), secondMask), second);
    // Each set bit is a candidate place, taken lowest first and then cleared. Bit 5 also lets some
    // other bytes through (0x10 becomes '0'), so isWordAt decides.
    for (unsigned found = _mm_movemask_epi8(_mm_and_si128(firstSame, secondSame)); found != 0;
         found &= found - 1) {
      if (isWordAt(i + __builtin_ctz(found))) return true;
    }
  }
#endif
  // Takes the places left over, or all of them without SSE2. With 40 bytes of text and a 5-byte
  // word there are 36 places: two steps cover 0 to 31, and this loop 32 to 35.
  for (; i < places; ++i) {
    if (isWordAt(i)) return true;
  }
  return false;
}

GlossOrder::GlossOrder(const ReadingIndex& index) : positions_(index.size()) {
  for (std::size_t i = 0; i < positions_.size(); ++i) positions_[i] = static_cast<std::uint32_t>(i);
  radixSortByKey(positions_, [&](std::uint32_t position) { return index.glossOffset(position); });
}

void entriesWithWords(const ReadingIndex& index, const GlossOrder& order,
                      const std::vector<std::string>& words, Hits& hits) {
  std::vector<std::uint32_t> positions;
  // all_of is true of an empty list, so without this every entry would match.
  if (words.empty()) return;
  ReadingIndex::ReadBudget budget = ReadingIndex::ReadBudget::ofEntries(index);
  for (std::uint32_t position : order.positions()) {
    std::string_view gloss = index.gloss(position);
    budget.spend(gloss);
    if (std::all_of(words.begin(), words.end(),
                    [&](const std::string& word) { return holdsWord(gloss, word); })) {
      positions.push_back(position);
    }
  }
  // Matches were gathered in gloss order; sorting the positions restores index order. `hits` is
  // untouched until here, so a throw during the scan adds nothing to it.
  std::sort(positions.begin(), positions.end());
  hits.reserve(hits.size() + positions.size());
  for (std::uint32_t position : positions) hits.push_back(index.hitAt(position));
}

}  // namespace yomidex
