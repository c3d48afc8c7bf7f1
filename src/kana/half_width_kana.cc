#include "kana/half_width_kana.h"

namespace yomidex {
namespace {

// The lead byte of a half-width katakana in EUC-JP (SS2), and the range of
// the byte after it.
constexpr unsigned char kHalfWidthLead = 0x8E;
constexpr unsigned char kFirstHalfWidth = 0xA1;
constexpr unsigned char kLastHalfWidth = 0xDF;
// The half-width voiced and semi-voiced marks (ﾞ, ﾟ).
constexpr unsigned char kHalfWidthVoiced = 0xDE;
constexpr unsigned char kHalfWidthSemiVoiced = 0xDF;

// For each half-width character, from 0xA1 on: its full-width form, and
// the one it makes with a voiced and with a semi-voiced mark after it ("":
// none, the mark stands as a character of its own).
struct FullWidth {
  const char* plain;
  const char* voiced;
  const char* semiVoiced;
};
constexpr FullWidth kFullWidth[] = {
    {"\xA1\xA3", "", ""},                  // 。
    {"\xA1\xD6", "", ""},                  // 「
    {"\xA1\xD7", "", ""},                  // 」
    {"\xA1\xA2", "", ""},                  // 、
    {"\xA1\xA6", "", ""},                  // ・
    {"\xA5\xF2", "", ""},                  // ヲ
    {"\xA5\xA1", "", ""},                  // ァ
    {"\xA5\xA3", "", ""},                  // ィ
    {"\xA5\xA5", "", ""},                  // ゥ
    {"\xA5\xA7", "", ""},                  // ェ
    {"\xA5\xA9", "", ""},                  // ォ
    {"\xA5\xE3", "", ""},                  // ャ
    {"\xA5\xE5", "", ""},                  // ュ
    {"\xA5\xE7", "", ""},                  // ョ
    {"\xA5\xC3", "", ""},                  // ッ
    {"\xA1\xBC", "", ""},                  // ー
    {"\xA5\xA2", "", ""},                  // ア
    {"\xA5\xA4", "", ""},                  // イ
    {"\xA5\xA6", "\xA5\xF4", ""},          // ウ ヴ
    {"\xA5\xA8", "", ""},                  // エ
    {"\xA5\xAA", "", ""},                  // オ
    {"\xA5\xAB", "\xA5\xAC", ""},          // カ ガ
    {"\xA5\xAD", "\xA5\xAE", ""},          // キ ギ
    {"\xA5\xAF", "\xA5\xB0", ""},          // ク グ
    {"\xA5\xB1", "\xA5\xB2", ""},          // ケ ゲ
    {"\xA5\xB3", "\xA5\xB4", ""},          // コ ゴ
    {"\xA5\xB5", "\xA5\xB6", ""},          // サ ザ
    {"\xA5\xB7", "\xA5\xB8", ""},          // シ ジ
    {"\xA5\xB9", "\xA5\xBA", ""},          // ス ズ
    {"\xA5\xBB", "\xA5\xBC", ""},          // セ ゼ
    {"\xA5\xBD", "\xA5\xBE", ""},          // ソ ゾ
    {"\xA5\xBF", "\xA5\xC0", ""},          // タ ダ
    {"\xA5\xC1", "\xA5\xC2", ""},          // チ ヂ
    {"\xA5\xC4", "\xA5\xC5", ""},          // ツ ヅ
    {"\xA5\xC6", "\xA5\xC7", ""},          // テ デ
    {"\xA5\xC8", "\xA5\xC9", ""},          // ト ド
    {"\xA5\xCA", "", ""},                  // ナ
    {"\xA5\xCB", "", ""},                  // ニ
    {"\xA5\xCC", "", ""},                  // ヌ
    {"\xA5\xCD", "", ""},                  // ネ
    {"\xA5\xCE", "", ""},                  // ノ
    {"\xA5\xCF", "\xA5\xD0", "\xA5\xD1"},  // ハ バ パ
    {"\xA5\xD2", "\xA5\xD3", "\xA5\xD4"},  // ヒ ビ ピ
    {"\xA5\xD5", "\xA5\xD6", "\xA5\xD7"},  // フ ブ プ
    {"\xA5\xD8", "\xA5\xD9", "\xA5\xDA"},  // ヘ ベ ペ
    {"\xA5\xDB", "\xA5\xDC", "\xA5\xDD"},  // ホ ボ ポ
    {"\xA5\xDE", "", ""},                  // マ
    {"\xA5\xDF", "", ""},                  // ミ
    {"\xA5\xE0", "", ""},                  // ム
    {"\xA5\xE1", "", ""},                  // メ
    {"\xA5\xE2", "", ""},                  // モ
    {"\xA5\xE4", "", ""},                  // ヤ
    {"\xA5\xE6", "", ""},                  // ユ
    {"\xA5\xE8", "", ""},                  // ヨ
    {"\xA5\xE9", "", ""},                  // ラ
    {"\xA5\xEA", "", ""},                  // リ
    {"\xA5\xEB", "", ""},                  // ル
    {"\xA5\xEC", "", ""},                  // レ
    {"\xA5\xED", "", ""},                  // ロ
    {"\xA5\xEF", "", ""},                  // ワ
    {"\xA5\xF3", "", ""},                  // ン
    {"\xA1\xAB", "", ""},                  // ゛
    {"\xA1\xAC", "", ""},                  // ゜

};
static_assert(sizeof(kFullWidth) / sizeof(kFullWidth[0]) == kLastHalfWidth - kFirstHalfWidth + 1,
              "one form for every half-width character");

// The half-width character at `at` of `text` (its second byte), or 0.
unsigned char halfWidthAt(std::string_view text, std::size_t at) {
  if (at + 1 >= text.size() || static_cast<unsigned char>(text[at]) != kHalfWidthLead) return 0;
  unsigned char second = static_cast<unsigned char>(text[at + 1]);
  return second >= kFirstHalfWidth && second <= kLastHalfWidth ? second : 0;
}

}  // namespace

std::string halfWidthKanaAsFullWidth(std::string_view text, std::vector<std::size_t>& from) {
  std::string full;
  full.reserve(text.size());
  from.clear();
  for (std::size_t at = 0; at < text.size();) {
    unsigned char half = halfWidthAt(text, at);
    if (half == 0) {
      full += text[at];
      from.push_back(at++);
      continue;
    }
    const FullWidth& form = kFullWidth[half - kFirstHalfWidth];
    std::string_view written = form.plain;
    std::size_t size = 2;
    unsigned char mark = halfWidthAt(text, at + 2);
    std::string_view joined = mark == kHalfWidthVoiced       ? form.voiced
                              : mark == kHalfWidthSemiVoiced ? form.semiVoiced
                                                             : "";
    if (!joined.empty()) {
      written = joined;
      size = 4;
    }
    full += written;
    from.insert(from.end(), written.size(), at);
    at += size;
  }
  from.push_back(text.size());
  return full;
}

}  // namespace yomidex
