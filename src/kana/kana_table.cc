#include "kana/kana_table.h"

namespace yomidex {

// Rows 1 to 83 hold the hiragana 0xA4 0xA1 to 0xA4 0xF3 and the katakana with
// the same second byte. Rows 84 to 88 hold one code in both kana columns: ヴ,
// ヵ and ヶ have no hiragana code, and ・ and ー serve both scripts.
const KanaRecord kKanaTable[kKanaTableSize] = {
    {"+a", "\xA4\xA1", "\xA5\xA1"},   // ぁ ァ small
    {"a", "\xA4\xA2", "\xA5\xA2"},    // あ ア
    {"+i", "\xA4\xA3", "\xA5\xA3"},   // ぃ ィ small
    {"i", "\xA4\xA4", "\xA5\xA4"},    // い イ
    {"+u", "\xA4\xA5", "\xA5\xA5"},   // ぅ ゥ small
    {"u", "\xA4\xA6", "\xA5\xA6"},    // う ウ
    {"+e", "\xA4\xA7", "\xA5\xA7"},   // ぇ ェ small
    {"e", "\xA4\xA8", "\xA5\xA8"},    // え エ
    {"+o", "\xA4\xA9", "\xA5\xA9"},   // ぉ ォ small
    {"o", "\xA4\xAA", "\xA5\xAA"},    // お オ
    {"ka", "\xA4\xAB", "\xA5\xAB"},   // か カ
    {"ki", "\xA4\xAD", "\xA5\xAD"},   // き キ
    {"ku", "\xA4\xAF", "\xA5\xAF"},   // く ク
    {"ke", "\xA4\xB1", "\xA5\xB1"},   // け ケ
    {"ko", "\xA4\xB3", "\xA5\xB3"},   // こ コ
    {"ga", "\xA4\xAC", "\xA5\xAC"},   // が ガ
    {"gi", "\xA4\xAE", "\xA5\xAE"},   // ぎ ギ
    {"gu", "\xA4\xB0", "\xA5\xB0"},   // ぐ グ
    {"ge", "\xA4\xB2", "\xA5\xB2"},   // げ ゲ
    {"go", "\xA4\xB4", "\xA5\xB4"},   // ご ゴ
    {"sa", "\xA4\xB5", "\xA5\xB5"},   // さ サ
    {"shi", "\xA4\xB7", "\xA5\xB7"},  // し シ
    {"su", "\xA4\xB9", "\xA5\xB9"},   // す ス
    {"se", "\xA4\xBB", "\xA5\xBB"},   // せ セ
    {"so", "\xA4\xBD", "\xA5\xBD"},   // そ ソ
    {"za", "\xA4\xB6", "\xA5\xB6"},   // ざ ザ
    {"ji", "\xA4\xB8", "\xA5\xB8"},   // じ ジ
    {"zu", "\xA4\xBA", "\xA5\xBA"},   // ず ズ
    {"ze", "\xA4\xBC", "\xA5\xBC"},   // ぜ ゼ
    {"zo", "\xA4\xBE", "\xA5\xBE"},   // ぞ ゾ
    {"ta", "\xA4\xBF", "\xA5\xBF"},   // た タ
    {"chi", "\xA4\xC1", "\xA5\xC1"},  // ち チ
    {"+tu", "\xA4\xC3", "\xA5\xC3"},  // っ ッ small tsu
    {"tsu", "\xA4\xC4", "\xA5\xC4"},  // つ ツ
    {"te", "\xA4\xC6", "\xA5\xC6"},   // て テ
    {"to", "\xA4\xC8", "\xA5\xC8"},   // と ト
    {"da", "\xA4\xC0", "\xA5\xC0"},   // だ ダ
    {"di", "\xA4\xC2", "\xA5\xC2"},   // ぢ ヂ
    {"du", "\xA4\xC5", "\xA5\xC5"},   // づ ヅ
    {"de", "\xA4\xC7", "\xA5\xC7"},   // で デ
    {"do", "\xA4\xC9", "\xA5\xC9"},   // ど ド
    {"na", "\xA4\xCA", "\xA5\xCA"},   // な ナ
    {"ni", "\xA4\xCB", "\xA5\xCB"},   // に ニ
    {"nu", "\xA4\xCC", "\xA5\xCC"},   // ぬ ヌ
    {"ne", "\xA4\xCD", "\xA5\xCD"},   // ね ネ
    {"no", "\xA4\xCE", "\xA5\xCE"},   // の ノ
    {"ha", "\xA4\xCF", "\xA5\xCF"},   // は ハ
    {"hi", "\xA4\xD2", "\xA5\xD2"},   // ひ ヒ
    {"fu", "\xA4\xD5", "\xA5\xD5"},   // ふ フ
    {"he", "\xA4\xD8", "\xA5\xD8"},   // へ ヘ
    {"ho", "\xA4\xDB", "\xA5\xDB"},   // ほ ホ
    {"ba", "\xA4\xD0", "\xA5\xD0"},   // ば バ
    {"bi", "\xA4\xD3", "\xA5\xD3"},   // び ビ
    {"bu", "\xA4\xD6", "\xA5\xD6"},   // ぶ ブ
    {"be", "\xA4\xD9", "\xA5\xD9"},   // べ ベ
    {"bo", "\xA4\xDC", "\xA5\xDC"},   // ぼ ボ
    {"pa", "\xA4\xD1", "\xA5\xD1"},   // ぱ パ
    {"pi", "\xA4\xD4", "\xA5\xD4"},   // ぴ ピ
    {"pu", "\xA4\xD7", "\xA5\xD7"},   // ぷ プ
    {"pe", "\xA4\xDA", "\xA5\xDA"},   // ぺ ペ
    {"po", "\xA4\xDD", "\xA5\xDD"},   // ぽ ポ
    {"ma", "\xA4\xDE", "\xA5\xDE"},   // ま マ
    {"mi", "\xA4\xDF", "\xA5\xDF"},   // み ミ
    {"mu", "\xA4\xE0", "\xA5\xE0"},   // む ム
    {"me", "\xA4\xE1", "\xA5\xE1"},   // め メ
    {"mo", "\xA4\xE2", "\xA5\xE2"},   // も モ
    {"+ya", "\xA4\xE3", "\xA5\xE3"},  // ゃ ャ small
    {"ya", "\xA4\xE4", "\xA5\xE4"},   // や ヤ
    {"+yu", "\xA4\xE5", "\xA5\xE5"},  // ゅ ュ small
    {"yu", "\xA4\xE6", "\xA5\xE6"},   // ゆ ユ
    {"+yo", "\xA4\xE7", "\xA5\xE7"},  // ょ ョ small
    {"yo", "\xA4\xE8", "\xA5\xE8"},   // よ ヨ
    {"ra", "\xA4\xE9", "\xA5\xE9"},   // ら ラ
    {"ri", "\xA4\xEA", "\xA5\xEA"},   // り リ
    {"ru", "\xA4\xEB", "\xA5\xEB"},   // る ル
    {"re", "\xA4\xEC", "\xA5\xEC"},   // れ レ
    {"ro", "\xA4\xED", "\xA5\xED"},   // ろ ロ
    {"+wa", "\xA4\xEE", "\xA5\xEE"},  // ゎ ヮ small
    {"wa", "\xA4\xEF", "\xA5\xEF"},   // わ ワ
    {"wi", "\xA4\xF0", "\xA5\xF0"},   // ゐ ヰ
    {"we", "\xA4\xF1", "\xA5\xF1"},   // ゑ ヱ
    {"wo", "\xA4\xF2", "\xA5\xF2"},   // を ヲ
    {"n'", "\xA4\xF3", "\xA5\xF3"},   // ん ン syllabic n, with an apostrophe
    {"vu", "\xA5\xF4", "\xA5\xF4"},   // ヴ
    {"+ka", "\xA5\xF5", "\xA5\xF5"},  // ヵ small
    {"+ke", "\xA5\xF6", "\xA5\xF6"},  // ヶ small
    {"|", "\xA1\xA6", "\xA1\xA6"},    // ・ middle dot
    {"-", "\xA1\xBC", "\xA1\xBC"},    // ー prolonged sound mark
    {"end", "  ", "  "},              // terminator, not a kana unit
};

KanaRow kanaRowOf(const KanaRecord& record) {
  return KanaRow{record.romaji, record.hiragana, record.katakana};
}

}  // namespace yomidex
