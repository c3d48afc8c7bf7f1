#include "kana/romaji_fold.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace yomidex {
namespace {

constexpr std::size_t kSteps = 6;
constexpr std::size_t kMaxRulesPerByte = 20;  // the vowels of JIS X 0212 share 0x8F

std::size_t stepIndex(FoldStep step) { return static_cast<std::size_t>(step) - 1; }

// The rules by step and by the first byte of their `from`, each list longest
// first: most bytes begin no rule, and are passed over at once. A text none
// of whose bytes begins a rule of a step (or, for step 1, is a capital) is
// left as it is by that step.
class RulesByFirstByte {
 public:
  RulesByFirstByte() {
    for (const FoldRule& rule : kFoldRules) {
      std::size_t step = stepIndex(rule.step);
      unsigned char first = static_cast<unsigned char>(rule.from[0]);
      const FoldRule** list = lists_[step][first];
      std::size_t at = count_[step][first]++;  // at most kMaxRulesPerByte each
      while (at > 0 && list[at - 1]->from.size() < rule.from.size()) {
        list[at] = list[at - 1];
        --at;
      }
      list[at] = &rule;
    }
    for (const FoldRule& rule : kFoldRules) markPair(rule.step, rule.from);
    for (char c = 'A'; c <= 'Z'; ++c) markPair(FoldStep::kLetters, std::string_view(&c, 1));
    for (std::string_view fullWidth : {"\xEF\xBC", "\xEF\xBD", "\xA3"}) {
      markPair(FoldStep::kLetters, fullWidth);
    }
    for (const FullWidthSign& sign : kFullWidthSigns) {
      const char pair[] = {'\xA1', static_cast<char>(sign.second)};
      markPair(FoldStep::kLetters, std::string_view(pair, 2));
    }
  }

  // The longest rule of `step` whose `from` stands at the start of the `size`
  // bytes at `text`, or null.
  const FoldRule* ruleAt(FoldStep step, const char* text, std::size_t size) const {
    std::size_t s = stepIndex(step);
    unsigned char first = static_cast<unsigned char>(text[0]);
    for (std::size_t r = 0; r < count_[s][first]; ++r) {
      std::string_view from = lists_[s][first][r]->from;
      if (from.size() > size) continue;
      std::size_t i = 1;
      while (i < from.size() && text[i] == from[i]) ++i;
      if (i == from.size()) return lists_[s][first][r];
    }
    return nullptr;
  }

  // The steps that may change `text`, as bits (bit s for step s + 1): those
  // whose rules' first two bytes (or a capital, for step 1) stand somewhere
  // in it. One look-up in a table of byte pairs for each byte.
  unsigned stepsThatMayChange(std::string_view text) const {
    unsigned steps = 0;
    for (std::size_t at = 0; at < text.size(); ++at) {
      unsigned char first = static_cast<unsigned char>(text[at]);
      unsigned char second = at + 1 < text.size() ? static_cast<unsigned char>(text[at + 1]) : 0;
      steps |= pairSteps_[first][second];
    }
    return steps;
  }

 private:
  // Marks `step` in the pairs that begin with `from`: all pairs that begin
  // with its byte when it is one byte long.
  void markPair(FoldStep step, std::string_view from) {
    unsigned char first = static_cast<unsigned char>(from[0]);
    for (std::size_t second = 0; second < 256; ++second) {
      if (from.size() == 1 || static_cast<unsigned char>(from[1]) == second) {
        pairSteps_[first][second] |= static_cast<unsigned char>(1u << stepIndex(step));
      }
    }
  }

  unsigned char count_[kSteps][256] = {};
  const FoldRule* lists_[kSteps][256][kMaxRulesPerByte] = {};
  unsigned char pairSteps_[256][256] = {};  // the steps a pair of bytes may begin a change in
};

// Built at first use: a run that folds nothing never touches its tables.
const RulesByFirstByte& rules() {
  static const RulesByFirstByte kRules;
  return kRules;
}

// The ASCII character whose full-width form begins the `size` bytes at
// `text`, with the form's length; 0 when none does (see kFullWidthSigns).
std::size_t fullWidthAt(const char* text, std::size_t size, char& ascii) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  if (size >= 3 && byte(0) == 0xEF) {
    if (byte(1) == 0xBC && byte(2) >= 0x81 && byte(2) <= 0xBF) {
      ascii = static_cast<char>(byte(2) - 0x81 + 0x21);  // U+FF01 to U+FF3F
      return 3;
    }
    if (byte(1) == 0xBD && byte(2) >= 0x80 && byte(2) <= 0x9E) {
      ascii = static_cast<char>(byte(2) - 0x80 + 0x60);  // U+FF40 to U+FF5E
      return 3;
    }
    return 0;
  }
  if (size >= 2 && byte(0) == 0xA3 && byte(1) >= 0xB0 && byte(1) <= 0xFA) {
    char c = static_cast<char>(byte(1) - 0x80);
    bool alphanumeric = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (!alphanumeric) return 0;
    ascii = c;
    return 2;
  }
  if (size >= 2 && byte(0) == 0xA1) {
    for (const FullWidthSign& sign : kFullWidthSigns) {
      if (sign.second == byte(1)) {
        ascii = sign.ascii;
        return 2;
      }
    }
  }
  return 0;
}

bool isVowel(char c) { return c == 'a' || c == 'i' || c == 'u' || c == 'e' || c == 'o'; }
bool isLetter(char c) { return c >= 'a' && c <= 'z'; }

// The length of the syllable that begins the `size` bytes at `text`, when no
// rule matches there: a vowel, or a mark or other non-letter, alone; a moraic
// n (before anything but a vowel or y), or a consonant that doubles the
// consonant after it, alone; else the consonants up to and with the next
// vowel.
std::size_t syllableAt(const char* text, std::size_t size) {
  char c = text[0];
  char next = size > 1 ? text[1] : '\0';
  if (isVowel(c) || !isLetter(c)) return 1;
  if (c == 'n' && !isVowel(next) && next != 'y') return 1;
  if (next == c || (c == 't' && next == 'c')) return 1;
  std::size_t end = 1;
  while (end < size && isLetter(text[end]) && !isVowel(text[end])) ++end;
  return end < size && isVowel(text[end]) ? end + 1 : end;
}

// One step over the `size` bytes at `in`, written at `out`, which has room
// for twice as many (no rule's `to` is longer than twice its `from`).
// Returns the bytes written. Steps 2, 3 and 4 try their rules where each
// syllable begins; the others at every place, from left to right, each place
// read once.
template <FoldStep kStep>
std::size_t foldStepOf(const char* in, std::size_t size, char* out) {
  constexpr bool kBySyllable =
      kStep == FoldStep::kKunrei || kStep == FoldStep::kHepburn || kStep == FoldStep::kLoanwords;
  char* written = out;
  for (std::size_t at = 0; at < size;) {
    const char* here = in + at;
    std::size_t rest = size - at;
    if (const FoldRule* rule = rules().ruleAt(kStep, here, rest)) {
      for (char c : rule->to) *written++ = c;
      at += rule->from.size();
    } else if constexpr (kBySyllable) {
      std::size_t copied = syllableAt(here, rest);
      for (std::size_t i = 0; i < copied; ++i) *written++ = here[i];
      at += copied;
    } else {
      char c = *here;
      std::size_t taken = 1;
      if constexpr (kStep == FoldStep::kLetters) {
        if (std::size_t fullWidth = fullWidthAt(here, rest, c)) taken = fullWidth;
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      }
      *written++ = c;
      at += taken;
    }
  }
  return static_cast<std::size_t>(written - out);
}

std::size_t foldStep(FoldStep step, const char* in, std::size_t size, char* out) {
  switch (step) {
    case FoldStep::kLetters:
      return foldStepOf<FoldStep::kLetters>(in, size, out);
    case FoldStep::kKunrei:
      return foldStepOf<FoldStep::kKunrei>(in, size, out);
    case FoldStep::kHepburn:
      return foldStepOf<FoldStep::kHepburn>(in, size, out);
    case FoldStep::kLoanwords:
      return foldStepOf<FoldStep::kLoanwords>(in, size, out);
    case FoldStep::kMarks:
      return foldStepOf<FoldStep::kMarks>(in, size, out);
    case FoldStep::kLongVowels:
      return foldStepOf<FoldStep::kLongVowels>(in, size, out);
  }
  return 0;
}

constexpr bool everyRuleFitsTheRoom() {
  for (const FoldRule& rule : kFoldRules) {
    if (rule.from.empty() || rule.to.size() > 2 * rule.from.size()) return false;
  }
  return true;
}
static_assert(everyRuleFitsTheRoom(), "foldStep writes at most twice what it reads");

constexpr bool fewRulesPerFirstByte() {
  for (const FoldRule& rule : kFoldRules) {
    std::size_t same = 0;
    for (const FoldRule& other : kFoldRules)
      same += other.step == rule.step && other.from[0] == rule.from[0];
    if (same > kMaxRulesPerByte) return false;
  }
  return true;
}
static_assert(fewRulesPerFirstByte(), "RulesByFirstByte holds kMaxRulesPerByte rules a byte");

// Room for a text and what the steps make of it: every step writes at most
// twice what it reads, and only step 2 writes more than it reads, at most half
// as much again. Small texts (all queries, nearly all keys) stay on the stack.
class FoldBuffers {
 public:
  explicit FoldBuffers(std::size_t size) {
    std::size_t room = 3 * size + 8;
    if (room > kSmall) {
      large_[0].resize(room);
      large_[1].resize(room);
      buffers_[0] = large_[0].data();
      buffers_[1] = large_[1].data();
    }
  }
  char* text() { return buffers_[current_]; }
  char* other() { return buffers_[1 - current_]; }
  void swap() { current_ = 1 - current_; }

 private:
  static constexpr std::size_t kSmall = 512;
  char small_[2][kSmall];
  std::vector<char> large_[2];
  char* buffers_[2] = {small_[0], small_[1]};
  int current_ = 0;
};

}  // namespace

std::string applyFoldStep(FoldStep step, std::string_view text) {
  std::string folded(2 * text.size(), '\0');
  folded.resize(foldStep(step, text.data(), text.size(), folded.data()));
  return folded;
}

void foldRomaji(std::string_view romaji, std::string& folded) {
  unsigned steps = rules().stepsThatMayChange(romaji);
  if (steps == 0) {
    folded.assign(romaji);
    return;
  }
  FoldBuffers buffers(romaji.size());
  std::size_t size = romaji.size();
  std::copy(romaji.begin(), romaji.end(), buffers.text());
  for (FoldStep step : {FoldStep::kLetters, FoldStep::kKunrei, FoldStep::kHepburn,
                        FoldStep::kLoanwords, FoldStep::kMarks, FoldStep::kLongVowels}) {
    // A step runs only where a byte of the text may begin a change in it; a
    // step that ran may have made bytes that begin changes in the next.
    if ((steps >> stepIndex(step) & 1) == 0) continue;
    size = foldStep(step, buffers.text(), size, buffers.other());
    buffers.swap();
    steps = rules().stepsThatMayChange(std::string_view(buffers.text(), size));
  }
  folded.assign(buffers.text(), size);
}

std::string inIndexSyllables(std::string_view romaji) {
  std::string text(romaji);
  for (FoldStep step : {FoldStep::kLetters, FoldStep::kKunrei, FoldStep::kHepburn}) {
    text = applyFoldStep(step, text);
  }
  return text;
}

std::string foldRomaji(std::string_view romaji) {
  std::string folded;
  foldRomaji(romaji, folded);
  return folded;
}

}  // namespace yomidex
