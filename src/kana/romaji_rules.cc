#include "kana/romaji_rules.h"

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

// The characters on both sides of each small-kana mark of a text. Every
// contraction pattern holds one mark with a character on each side, so a
// pattern whose pair is not among them cannot occur: most rules are ruled out
// without a search.
class MarkNeighbours {
 public:
  explicit MarkNeighbours(std::string_view text) {
    // A pattern's mark has a character on each side: marks at either end of
    // the text cannot be part of one.
    for (std::size_t at = 1; at + 1 < text.size(); ++at) {
      if (text[at] != kSmallKanaMark) continue;
      if (count_ == kMaxPairs) {
        overflow_ = true;
        return;
      }
      pairs_[count_++] = {text[at - 1], text[at + 1]};
    }
  }

  bool mayHold(std::string_view pattern) const {
    if (overflow_) return true;
    std::size_t mark = 1;
    while (pattern[mark] != kSmallKanaMark) ++mark;  // every pattern has one, not first
    for (std::size_t i = 0; i < count_; ++i) {
      if (pairs_[i].before == pattern[mark - 1] && pairs_[i].after == pattern[mark + 1])
        return true;
    }
    return false;
  }

 private:
  static constexpr std::size_t kMaxPairs = 8;
  struct Pair {
    char before;
    char after;
  };
  Pair pairs_[kMaxPairs] = {};
  std::size_t count_ = 0;
  bool overflow_ = false;
};

constexpr bool everyRuleHasOneInnerMark() {
  for (const ContractionRule& rule : kContractionRules) {
    std::size_t mark = rule.pattern.find(kSmallKanaMark);
    if (mark == 0 || mark + 1 >= rule.pattern.size()) return false;
    if (rule.pattern.find(kSmallKanaMark, mark + 1) != std::string_view::npos) return false;
  }
  return true;
}
static_assert(everyRuleHasOneInnerMark(), "MarkNeighbours relies on it");

}  // namespace

void doubleSmallTsu(std::string& romaji) {
  rewriteLeftmostUntilGone(romaji, kDoublingPattern, [](const char* following) {
    return following ? std::string_view(following, 1) : std::string_view();
  });
}

void applyContractionRules(std::string& romaji) {
  MarkNeighbours neighbours(romaji);
  for (const ContractionRule& rule : kContractionRules) {
    if (!neighbours.mayHold(rule.pattern)) continue;
    if (rewriteLeftmostUntilGone(romaji, rule.pattern,
                                 [&](const char*) { return rule.replacement; })) {
      neighbours = MarkNeighbours(romaji);  // the rewrite may have made new pairs
    }
  }
}

}  // namespace yomidex
