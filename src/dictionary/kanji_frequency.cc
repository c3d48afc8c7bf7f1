#include "dictionary/kanji_frequency.h"

#include <algorithm>
#include <optional>

#include "dictionary/kanjidic.h"
#include "util/euc_jp.h"
#include "util/gzip.h"
#include "util/text_file.h"

namespace yomidex {
namespace {

// More than any KANJIDIC file holds.
constexpr std::size_t kMostKanjidicBytes = std::size_t{64} << 20;

constexpr std::size_t kRows = kLastKanjiRow - kFirstKanjiRow + 1;
constexpr std::size_t kCells = 0xFE - 0xA1 + 1;

// Where a kanji of the main set stands in places_.
std::size_t slotOf(std::string_view kanji) {
  return (static_cast<unsigned char>(kanji[0]) - kFirstKanjiRow) * kCells +
         (static_cast<unsigned char>(kanji[1]) - 0xA1);
}

}  // namespace

namespace {

// The frequency of the KANJIDIC line `line`: the digits of its field "F"
// (F1116), which stands among the codes, before the first reading (the
// first byte past ASCII after the kanji); none where it has none.
std::optional<std::uint32_t> frequencyOfLine(std::string_view line) {
  for (std::size_t at = 2; at + 2 < line.size(); ++at) {
    char c = line[at];
    if (static_cast<unsigned char>(c) >= 0x80) break;
    if (c != ' ' || line[at + 1] != 'F') continue;
    std::size_t end = at + 2;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end > at + 2 && (end == line.size() || line[end] == ' ')) {
      return kanjiNumberOf(line.substr(at + 2, end - at - 2));
    }
  }
  return std::nullopt;
}

}  // namespace

KanjiFrequencies::KanjiFrequencies(std::string_view text) : places_(kRows * kCells, 0) {
  // Each line is the kanji, a blank, and its fields: only the kanji and
  // its frequency are read, so that reading the whole file costs little
  // more than its bytes.
  while (!text.empty()) {
    std::size_t end = std::min(text.find('\n'), text.size());
    std::string_view line = text.substr(0, end);
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.size() < 3 || line.size() > kMostKanjiLineBytes || line[2] != ' ' ||
        !isKanji(line.substr(0, 2))) {
      continue;
    }
    std::optional<std::uint32_t> place = frequencyOfLine(line);
    if (!place || *place == 0 || *place >= kUnranked) continue;
    std::uint16_t& slot = places_[slotOf(line.substr(0, 2))];
    if (slot == 0) ++ranked_;
    slot = static_cast<std::uint16_t>(*place);
  }
}

Status KanjiFrequencies::read(const std::string& path, KanjiFrequencies& frequencies) {
  TextBuffer bytes;
  Status read = readFileBytes(path, bytes, kMostKanjidicBytes);
  if (!read.ok()) return read;
  if (!isGzip(bytes.view())) {
    frequencies = KanjiFrequencies(bytes.view());
    return Status();
  }
  std::string text;
  Status unzipped = gunzip(bytes.view(), kMostKanjidicBytes, text);
  if (!unzipped.ok()) return unzipped;
  frequencies = KanjiFrequencies(text);
  return Status();
}

std::uint32_t KanjiFrequencies::rarestIn(std::string_view word) const {
  if (places_.empty()) return kNoKanji;
  std::uint32_t rarest = 0;
  for (std::size_t at = 0; at < word.size();) {
    std::size_t length = lengthByLead(static_cast<unsigned char>(word[at]));
    std::string_view character = word.substr(at, length);
    at += length;
    if (!isKanji(character)) continue;
    std::uint32_t place = places_[slotOf(character)];
    rarest = std::max(rarest, place == 0 ? std::uint32_t{kUnranked} : place);
  }
  return rarest == 0 ? kNoKanji : rarest;
}

}  // namespace yomidex
