/*
 * Supplies the dictionary texts, opens them and runs queries on them. The texts and the queries
 * are written in UTF-8 and pass through euc, so both sides meet in EUC-JP.
 */
#include "testing/answer_fixtures.h"

#include "testing/euc_jp.h"

namespace yomidex::test {

std::string wordListText() {
  return euc(
      "# a comment\n茶 【ちゃ】 /(n) tea/(P)/\n抹茶 【まっちゃ】 /(n) green tea/\n"
      "東京 【とうきょう】 /(n) Tokyo/(P)/\n食べる 【たべる】 /(v1,vt) to eat/(P)/\n"
      "を /(prt) object marker/(P)/\n茶道 【さどう】 /(n) tea ceremony/(P)/\n");
}

std::string namesText() {
  return euc("茶屋 【ちゃや】 /Chaya (surname)/\n東 【あずま】 /Azuma (surname)/\n");
}

std::string kanjidicText() {
  return euc(
      "# KANJIDIC\n"
      "茶 4363 U8336 B140 G2 S9 F1116 J3 N3949 Yca2 Wda Wdo チャ サ T1 さ {tea} {tea plant}\n"
      "道 463B U9053 B162 G2 S12 F155 J3 N4737 Ydao4 Wdo ドウ トウ みち T1 じ {road-way} "
      "{street} {district}\n"
      "東 456C U6771 B75 G2 S8 F37 J4 N2397 Ydong1 Wdong トウ ひがし T1 あい あずま {east}\n");
}

// dictionary_ is opened from folder_, which is declared before it and so is built first and
// destroyed last.
OpenDictionary::OpenDictionary(std::string_view text, DictionaryFormat format) : folder_(text) {
  DictionaryOptions options;
  options.useIndexFile = false;
  options.format = format;
  dictionary_ = folder_.open(options);
}

// The answerer must already write to this same stream, since answer is not given it. The found
// flag is dropped: only the text and the status count.
std::string answered(Answerer& answerer, std::ostringstream& out, const std::string& query) {
  out.str("");
  bool found = false;
  if (!answerer.answer(euc(query), found).ok()) return "failed";
  return out.str();
}

}  // namespace yomidex::test
