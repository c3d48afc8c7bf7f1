#include "dictionary/kanjidic.h"

#include <algorithm>
#include <string>

#include "dictionary/dictionary_line.h"
#include "dictionary/line_format.h"
#include "kana/kana_script.h"
#include "util/euc_jp.h"

namespace yomidex {
namespace {

// What a field marks: the readings after T1 are names, after T2 the
// radical's names.
constexpr std::string_view kNamesFollow = "T1";
constexpr std::string_view kRadicalNamesFollow = "T2";

// The codes of a line, by their letters (the capitals a code begins with,
// its value after them), each either a record's own field or kept among
// its codes.
constexpr std::string_view kCodeLetters[] = {
    "B",  "C",   "DA", "DB", "DC", "DF", "DG", "DH", "DJ",  "DK",  "DL",  "DM",
    "DN", "DO",  "DP", "DR", "DS", "DT", "E",  "F",  "G",   "H",   "I",   "IN",
    "J",  "K",   "L",  "MN", "MP", "N",  "O",  "P",  "Q",   "S",   "U",   "V",
    "W",  "XDR", "XH", "XI", "XJ", "XN", "XO", "Y",  "ZBP", "ZPP", "ZRP", "ZSP",
};

unsigned char byteAt(std::string_view text, std::size_t at) {
  return static_cast<unsigned char>(text[at]);
}

// The letters `field` begins with as a code, or "" where it is not one.
std::string_view codeLettersOf(std::string_view field) {
  std::size_t capitals = 0;
  while (capitals < field.size() && field[capitals] >= 'A' && field[capitals] <= 'Z') ++capitals;
  std::string_view letters = field.substr(0, capitals);
  if (capitals == field.size() || std::find(std::begin(kCodeLetters), std::end(kCodeLetters),
                                            letters) == std::end(kCodeLetters)) {
    return {};
  }
  return letters;
}

// The kana row a reading is written in (its first kana, after an affix's
// "-"); 0 where it is not kana.
unsigned char kanaRowOf(std::string_view field) {
  std::size_t at = field.find_first_not_of('-');
  if (at == std::string_view::npos || at + 1 >= field.size()) return 0;
  unsigned char row = byteAt(field, at);
  return row == kHiraganaLead || row == kKatakanaLead ? row : 0;
}

// Whether `form` is kana alone (and ー): a reading a key can be made of,
// which no byte of it can end early in a word list line.
bool isKanaOnly(std::string_view form) {
  if (form.empty() || form.size() % 2 != 0) return false;
  for (std::size_t at = 0; at < form.size(); at += 2) {
    std::string_view character = form.substr(at, 2);
    if (!isKana(character) && character != kLongVowelMark) return false;
  }
  return true;
}

bool isHexDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
  });
}

// Files one code of the record: its own field where it has one (the first
// S: later ones are miscounts), else among its codes.
void fileCode(std::string_view letters, std::string_view value, KanjiRecord& record) {
  for (const KanjiNumber& number : kKanjiNumbers) {
    if (number.letters == letters && (record.*number.field).empty()) {
      record.*number.field = value;
      return;
    }
  }
  record.codes.emplace_back(letters, value);
}

// The next field of `line` from `at`: a braced meaning runs to its closing
// brace, every other field to the next space. Moves `at` past it.
std::string_view nextField(std::string_view line, std::size_t& at) {
  while (at < line.size() && line[at] == ' ') ++at;
  std::size_t start = at;
  if (at < line.size() && line[at] == '{') {
    std::size_t close = line.find('}', at);
    at = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    at = std::min(line.find(' ', at), line.size());
  }
  return line.substr(start, at - start);
}

}  // namespace

std::optional<std::uint32_t> kanjiNumberOf(std::string_view digits) {
  if (digits.empty() || digits.size() > 9) return std::nullopt;
  std::uint32_t number = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<std::uint32_t>(c - '0');
  }
  return number;
}

bool parseKanjiLine(std::string_view line, KanjiRecord& record) {
  record = KanjiRecord();
  std::size_t at = 0;
  record.kanji = nextField(line, at);
  record.jis = nextField(line, at);
  if (!isKanji(record.kanji) || record.jis.size() != 4 || !isHexDigits(record.jis)) return false;
  std::vector<std::string_view>* readings = nullptr;  // after T1 or T2
  for (std::string_view field = nextField(line, at); !field.empty(); field = nextField(line, at)) {
    std::string_view letters = codeLettersOf(field);
    if (field.front() == '{') {
      std::string_view meaning = field.substr(1);
      if (!meaning.empty() && meaning.back() == '}') meaning.remove_suffix(1);
      record.meanings.push_back(meaning);
    } else if (field == kNamesFollow) {
      readings = &record.nanori;
    } else if (field == kRadicalNamesFollow) {
      readings = &record.other;
    } else if (unsigned char row = kanaRowOf(field)) {
      if (readings != nullptr) {
        readings->push_back(field);
      } else {
        (row == kKatakanaLead ? record.on : record.kun).push_back(field);
      }
    } else if (!letters.empty()) {
      fileCode(letters, field.substr(letters.size()), record);
    } else {
      record.other.push_back(field);
    }
  }
  return true;
}

std::vector<std::string> readingFormsOf(std::string_view reading) {
  std::string whole;
  std::size_t stem = std::string::npos;  // where the okurigana begin
  for (char c : reading) {
    if (c == '-') continue;
    if (c == '.') {
      if (stem == std::string::npos) stem = whole.size();
      continue;
    }
    whole += c;
  }
  std::vector<std::string> forms;
  if (!whole.empty()) forms.push_back(whole);
  if (stem != std::string::npos && stem > 0 && stem < whole.size()) {
    forms.push_back(whole.substr(0, stem));
  }
  return forms;
}

TextBuffer kanjidicAsWordList(std::string_view text) {
  std::string out;
  std::size_t budget = kKanjiBytesPerByte * text.size() + kWordListBytesOfAnyText;
  KanjiRecord record;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (line.size() > kMostKanjiLineBytes || !parseKanjiLine(line, record)) continue;
    std::vector<std::string> forms;
    for (const auto* readings : {&record.on, &record.kun}) {
      for (std::string_view reading : *readings) {
        for (std::string& form : readingFormsOf(reading)) {
          if (isKanaOnly(form) && std::find(forms.begin(), forms.end(), form) == forms.end()) {
            forms.push_back(form);
          }
        }
      }
    }
    if (forms.empty()) {
      out.append(record.kanji).append(" ").append(line).append("\n");
      continue;
    }
    for (std::size_t f = 0; f < forms.size() && (f == 0 || out.size() < budget); ++f) {
      out.append(record.kanji).append(" ").append(kReadingOpenBytes).append(forms[f]);
      out.append(kReadingCloseBytes).append(" ").append(line).append("\n");
    }
  }
  return TextBuffer::copyOf(out);
}

}  // namespace yomidex
