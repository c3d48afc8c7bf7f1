#include "kana/romaji_rules.h"

#include <array>
#include <cstdint>
#include <optional>

namespace yomidex {
namespace {

constexpr bool everyPatternHasTheMark() {
  if (kDoublingPattern.find(kSmallKanaMark) == std::string_view::npos) return false;
  for (const ContractionRule& rule : kContractionRules) {
    if (rule.pattern.find(kSmallKanaMark) == std::string_view::npos) return false;
    if (rule.replacement.size() >= rule.pattern.size()) return false;
  }
  return true;
}
static_assert(everyPatternHasTheMark(),
              "text without the small-kana mark must be left unchanged, and every "
              "replacement must be shorter than its pattern");

// Rewrites `text` as if by: find the leftmost occurrence of `pattern`, replace
// it by replacementFor(next), search again from the start; until none is
// left. `next` is the character after the occurrence, or null at the end.
//
// The text is read once from left to right, and each occurrence is found when
// its last character arrives. After a rewrite the text before the occurrence
// is unchanged and held no occurrence, so a new one can only overlap the
// replacement or what follows: pushing the replacement back onto the input
// and reading on finds exactly what a new search from the start would find.
//
// What has been read is written back into `text` itself, at `done`: every
// replacement is shorter than its pattern, so `done` never passes `next`, the
// first character not yet read.
// A plain scan: the texts and patterns here are a few characters long, where
// a library search costs more in calls than it saves.
bool contains(std::string_view text, std::string_view pattern) {
  if (pattern.size() > text.size()) return false;
  for (std::size_t at = 0; at + pattern.size() <= text.size(); ++at) {
    if (text[at] != pattern[0]) continue;
    std::size_t i = 1;
    while (i < pattern.size() && text[at + i] == pattern[i]) ++i;
    if (i == pattern.size()) return true;
  }
  return false;
}

template <typename ReplacementFor>
bool rewriteLeftmostUntilGone(std::string& text, std::string_view pattern,
                              ReplacementFor replacementFor) {
  if (!contains(text, pattern)) return false;
  std::size_t done = 0;
  std::size_t next = 0;
  std::string pushedBack;  // read before text[next], last character first
  auto peek = [&]() -> std::optional<char> {
    if (!pushedBack.empty()) return pushedBack.back();
    if (next < text.size()) return text[next];
    return std::nullopt;
  };
  while (std::optional<char> c = peek()) {
    if (!pushedBack.empty()) {
      pushedBack.pop_back();
    } else {
      ++next;
    }
    text[done++] = *c;
    if (*c != pattern.back() || done < pattern.size() ||
        text.compare(done - pattern.size(), pattern.size(), pattern) != 0) {
      continue;
    }
    done -= pattern.size();
    std::optional<char> following = peek();
    std::string_view replacement = replacementFor(following ? &*following : nullptr);
    pushedBack.append(replacement.rbegin(), replacement.rend());
  }
  text.resize(done);
  return true;
}

// Rules as a set of bits: bit k is kContractionRules[k].
using RuleSet = std::uint32_t;
static_assert(kContractionRuleCount <= 32);

// For each pair of ASCII characters on both sides of a small-kana mark, the
// rules whose pattern has that pair around its mark. Every pattern holds one
// mark with a character on each side, so a rule can only apply to a text
// that has its pair around one of its marks: most rules are ruled out
// without a search.
class RulesByMarkNeighbours {
 public:
  RulesByMarkNeighbours() {
    for (std::size_t k = 0; k < kContractionRuleCount; ++k) {
      std::string_view pattern = kContractionRules[k].pattern;
      std::size_t mark = pattern.find(kSmallKanaMark);
      rules_[pairCode(pattern[mark - 1], pattern[mark + 1])] |= RuleSet{1} << k;
      marks_[k] = mark;
    }
  }

  // The rules whose pattern stands in `text`: those whose pair stands around
  // a mark, and whose whole pattern stands there.
  RuleSet candidatesIn(std::string_view text) const {
    RuleSet candidates = 0;
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
      if (text[at] != kSmallKanaMark) continue;
      RuleSet paired = rules_[pairCode(text[at - 1], text[at + 1])] & ~candidates;
      for (std::size_t k = 0; paired != 0; ++k, paired >>= 1) {
        if ((paired & 1) != 0 && standsAround(text, at, k)) candidates |= RuleSet{1} << k;
      }
    }
    return candidates;
  }

 private:
  // Whether rule k's pattern stands in `text` with its mark at `mark`.
  bool standsAround(std::string_view text, std::size_t mark, std::size_t k) const {
    std::string_view pattern = kContractionRules[k].pattern;
    if (mark < marks_[k] || text.size() - (mark - marks_[k]) < pattern.size()) return false;
    const char* start = text.data() + (mark - marks_[k]);
    for (std::size_t i = 0; i < pattern.size(); ++i) {
      if (start[i] != pattern[i]) return false;
    }
    return true;
  }

  static std::size_t pairCode(char before, char after) {
    return (static_cast<unsigned char>(before) & 0x7F) << 7 |
           (static_cast<unsigned char>(after) & 0x7F);
  }
  // Not cleared: the one table lives in static storage, which is zero before
  // it is built, so only the pages of the pairs entered (and later read) are
  // ever touched.
  std::array<RuleSet, 128 * 128> rules_;
  std::array<std::size_t, kContractionRuleCount> marks_{};  // where each pattern's mark stands
};

// Built at first use: a run that converts no reading never touches it. Only
// ever made here, in static storage (see rules_).
const RulesByMarkNeighbours& rulesByMarkNeighbours() {
  static const RulesByMarkNeighbours kRulesByMarkNeighbours;
  return kRulesByMarkNeighbours;
}

constexpr bool everyRuleHasOneInnerMark() {
  for (const ContractionRule& rule : kContractionRules) {
    std::size_t mark = rule.pattern.find(kSmallKanaMark);
    if (mark == 0 || mark + 1 >= rule.pattern.size()) return false;
    if (rule.pattern.find(kSmallKanaMark, mark + 1) != std::string_view::npos) return false;
  }
  return true;
}
static_assert(everyRuleHasOneInnerMark(), "RulesByMarkNeighbours relies on it");

}  // namespace

void doubleSmallTsu(std::string& romaji) {
  rewriteLeftmostUntilGone(romaji, kDoublingPattern, [](const char* following) {
    return following ? std::string_view(following, 1) : std::string_view();
  });
}

void applyContractionRules(std::string& romaji) {
  // Each rule in order, as long as one of the later ones may still apply; a
  // pair that is not ASCII is read without its top bit, which at worst makes
  // a rule a candidate that then finds nothing.
  RuleSet pending = rulesByMarkNeighbours().candidatesIn(romaji);
  while (pending != 0) {
    std::size_t k = 0;
    while ((pending >> k & 1) == 0) ++k;
    const ContractionRule& rule = kContractionRules[k];
    bool rewritten = rewriteLeftmostUntilGone(romaji, rule.pattern,
                                              [&](const char*) { return rule.replacement; });
    RuleSet later = ~((RuleSet{2} << k) - 1);
    // A rewrite may have made new pairs.
    pending = (rewritten ? rulesByMarkNeighbours().candidatesIn(romaji) : pending) & later;
  }
}

}  // namespace yomidex
