/*
 * Checks the way back from romaji to kana, through two readers with different strictness.
 * kanaOfKey takes only the spelling the converter itself gives, while kanaOfTypedRomaji also takes
 * capitals, Kunrei spellings such as si, and an n without its mark. Fixed cases cover both
 * readers, and random readings check that kanaOfKey's kana leads back to the same key.
 */
#include "kana/romaji_kana.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana/kana_table.h"
#include "kana/reading_key.h"
#include "testing/euc_jp.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::euc;

// An empty kana means the reader must return false, so a case cannot expect success with empty
// output.
struct KanaCase {
  std::string romaji;
  std::string kana;  // "" where the romaji spells none
};

// Each case's romaji read by `read`, as the case says.
template <std::size_t N>
void expectKana(bool (*read)(std::string_view, std::string&), const KanaCase (&cases)[N]) {
  for (const KanaCase& c : cases) {
    // A fresh string for each case, so that kana left from an earlier one cannot pass for this
    // one's. After a false return its content is not checked.
    std::string kana;
    bool found = read(c.romaji, kana);
    EXPECT_EQ(found, !c.kana.empty()) << c.romaji;
    if (found) {
      EXPECT_EQ(kana, c.kana) << c.romaji;
    }
  }
}

// ん is n' in a key, so yon'da is read and yonda is not; the typed reader below accepts both.
TEST(KanaOfKey, ReadsTheConvertersSpellings) {
  const KanaCase kCases[] = {
      {"taberu", euc("たべる")},
      {"kyou", euc("きょう")},
      {"kitte", euc("きって")},
      {"maccha", euc("まっちゃ")},
      {"issho", euc("いっしょ")},
      {"yon'da", euc("よんだ")},
      {"hon'ya", euc("ほんや")},
      {"kiya", euc("きや")},
      {"tsunna", euc("つっな")},
      {"masen'deshita", euc("ませんでした")},
      {"fa", euc("ふぁ")},
      {"te+i", euc("てぃ")},
      {"ko-hi-", euc("こーひー")},
      // Spellings no key has.
      {"yonda", ""},
      {"si", ""},
      {"q", ""},
      {"", ""},
      {euc("たべる"), ""},
  };
  expectKana(kanaOfKey, kCases);
}

TEST(KanaOfKey, EveryKeyOfKanaReadsBackToItself) {
  // Every kana that stands alone, and small ones where words have them.
  std::vector<std::string> pieces = {euc("きゃ"), euc("しゅ"), euc("ちょ"), euc("じゃ"),
                                     euc("ふぁ"), euc("っか"), euc("っと"), euc("っぱ"),
                                     euc("っち"), euc("っさ")};
  for (const KanaRecord* r = kKanaTable; std::string(r->romaji) != kKanaTableEnd; ++r) {
    // Romaji starting with + marks a small kana, such as +ya or +tu. Alone it would mostly give
    // keys with a + in them, which the check below passes over.
    if (r->romaji[0] != '+') pieces.push_back(r->hiragana);
  }
  // The check returns an empty string for a pass and a message for a failure.
  std::string failure = test::firstFailure(7, 20000, pieces, 8, [](const std::string& reading) {
    std::string key = readingKeyOf(reading);
    std::string kana;
    if (!spellsKana(key) || key.find('+') != std::string::npos) return std::string();
    if (!kanaOfKey(key, kana)) return "no kana for " + key;
    // Keys are compared, not readings, because two readings can share one spelling: ぢ and でぃ both
    // give di.
    if (readingKeyOf(kana) != key) return "another key for " + key;
    return std::string();
  });
  EXPECT_EQ(failure, "");
}

TEST(KanaOfTypedRomaji, ReadsRomajiAsPeopleTypeIt) {
  const KanaCase kCases[] = {
      {"yonda", euc("よんだ")},
      {"shinde", euc("しんで")},
      {"konnichiha", euc("こんにちは")},
      {"tabemasita", euc("たべました")},
      {"TABETA", euc("たべた")},
      {"shimbun", euc("しんぶん")},
      {"matcha", euc("まっちゃ")},
      {"yon'da", euc("よんだ")},
      {"x", ""},
  };
  expectKana(kanaOfTypedRomaji, kCases);
}

}  // namespace
}  // namespace yomidex
