/*
 * Checks the romaji the converter gives for a reading, first on fixed cases, then on random
 * readings and random bytes. The random tests hand each input to a check that returns an empty
 * string when all is well, and expect no failure text at the end. Readings are EUC-JP taken two
 * bytes at a time, and a unit outside the table becomes [X].
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kana/kana_converter.h"
#include "kana/reading_key.h"
#include "kana/romaji_rules.h"
#include "testing/euc_jp.h"
#include "testing/kana_invariants.h"
#include "testing/random_text.h"

namespace yomidex {
namespace {

using test::euc;

struct RomajiCase {
  std::string reading;
  std::string romaji;
};

// っ gives way to a copy of the first character of the next unit's romaji, whatever that is: k in
// kitte, + before another small kana, [ before an unknown unit. With nothing after it, it
// vanishes. So っっ gives +, the first copying the + of the second and the second dropping out. In
// the case starting with 0x41, the pairs are 41 A4, AB A4 and a lone CA, hence three [X].
TEST(ToRomaji, ContractionsDoublingAndMarks) {
  const RomajiCase kCases[] = {
      {euc("きゃ"), "kya"},
      {euc("しゃ"), "sha"},
      {euc("じゃ"), "ja"},
      {euc("ちゃ"), "cha"},
      {euc("ぢゃ"), "dya"},
      {euc("きょう"), "kyou"},
      {euc("きって"), "kitte"},
      {euc("キッテ"), "kitte"},
      {euc("まっちゃ"), "maccha"},
      {euc("いっしょ"), "issho"},
      {euc("ん"), "n'"},
      {euc("ほんや"), "hon'ya"},
      {euc("コーヒー"), "ko-hi-"},
      {euc("ふぁ"), "fa"},
      {euc("ヴァ"), "va"},
      {euc("でぃ"), "di"},
      {euc("てぃ"), "te+i"},
      {euc("ちぇ"), "chi+e"},
      {euc("ぁ"), "+a"},
      {euc("っ"), ""},
      {euc("ッ"), ""},
      {euc("あっ"), "a"},
      {euc("っん"), "nn'"},
      {euc("っっか"), "+kka"},
      {euc("っっ"), "+"},
      {euc("っゃ"), "++ya"},
      {euc("いぃゃ"), "ya"},
      {euc("漢字"), "[X][X]"},
      {euc("っ漢"), "[[X]"},
      {euc("ア・イ"), "a|i"},
      {euc("しゅくだい"), "shukudai"},
      {euc("りょこう"), "ryokou"},
      {euc("にゅう"), "nyuu"},
      {euc("ヴィヴェヴォ"), "vivevo"},
      {euc("フォーク"), "fo-ku"},
      {euc("かんじ"), "kan'ji"},
      {"\xA4\xAB\xA4", "ka[X]"},
      {"\x41\xA4\xAB\xA4\xCA", "[X][X][X]"},
      {"", ""},
  };
  // A failure is labelled with the expected romaji, which is ASCII, as the reading is raw EUC-JP.
  for (const RomajiCase& c : kCases)
    EXPECT_EQ(kanaConverter.toRomaji(c.reading), c.romaji) << c.romaji;
}

TEST(ToRomaji, HiraganaAndKatakanaGiveTheSameRomaji) {
  for (const std::string& reading : {euc("きょうと"), euc("ちゃっと"), euc("ふぃるむ")}) {
    // Converting to katakana first must change nothing, since both columns of a row share its
    // romaji.
    EXPECT_EQ(kanaConverter.toRomaji(reading),
              kanaConverter.toRomaji(kanaConverter.toKatakana(reading)));
  }
}

TEST(ToRomaji, AgreesWithTheRulesAsWrittenOnRandomReadings) {
  // Units that make the passes interact, plus bytes that shift the pairing.
  const std::vector<std::string> kPieces = {
      euc("っ"), euc("ッ"), euc("い"), euc("ぃ"), euc("ゃ"), euc("ゅ"), euc("ょ"),
      euc("し"), euc("ち"), euc("じ"), euc("ふ"), euc("ぁ"), euc("ぇ"), euc("ヴ"),
      euc("で"), euc("ん"), euc("か"), euc("ー"), euc("漢"), "a",       "\xA4",
  };
  EXPECT_EQ(test::firstFailure(20261213, 20000, kPieces, 12, test::checkToRomaji), "");
}

TEST(ToRomaji, RandomBytesGivePrintableAsciiAndTableKanaNeverUnknown) {
  auto check = [](const std::string& bytes) {
    std::string failure = test::checkToRomaji(bytes);
    // The table kana check runs only once the general one has passed, so the first failure is the
    // one reported.
    return failure.empty() ? test::checkTableKanaRomaji(bytes) : failure;
  };
  EXPECT_EQ(test::firstFailureOfBytes(5, 20000, 16, test::anyByte, check), "");
}

// ん is n' wherever it stands, so that no key ends in a bare n: a query
// that does (tabemasen) is read with ん by deinflection, which changes the
// answer of no key.
TEST(ToRomaji, NoKeyEndsInABareN) {
  auto check = [](const std::string& bytes) -> std::string {
    std::string key = readingKeyOf(bytes);
    // The empty test must come first, because back() on an empty string is undefined.
    return !key.empty() && key.back() == 'n' ? "a key ends in a bare n: " + key : "";
  };
  // っ before ん or な copies an n, but the rest of that kana follows it, as in nn' for っん. These
  // pieces put such pairs next to each other.
  const std::vector<std::string> kPieces = {euc("ん"), euc("ン"), euc("な"), euc("っ"), euc("ー"),
                                            euc("ゃ"), euc("漢"), "n",       "\xA4"};
  EXPECT_EQ(test::firstFailure(20261214, 20000, kPieces, 8, check), "");
  EXPECT_EQ(test::firstFailureOfBytes(6, 20000, 8, test::anyByte, check), "");
}

TEST(ToRomaji, LongRunsOfSmallKanaConvertInOnePass) {
  std::string reading;
  for (int i = 0; i < 100000; ++i) reading += euc("っ");
  // Gives the last っ a consonant to double; at the end of the reading it would vanish instead.
  reading += euc("か");
  std::string romaji = kanaConverter.toRomaji(reading);
  // Each っ copies the "+" of the next; the last copies the k: "+" * 99999 + "kka".
  EXPECT_EQ(romaji, std::string(99999, '+') + "kka");
}

}  // namespace
}  // namespace yomidex
