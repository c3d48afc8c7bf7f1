#include "dictionary/kanji_frequency.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

#include "dictionary/kanjidic.h"
#include "util/euc_jp.h"
#include "util/gzip.h"
#include "util/little_endian.h"
#include "util/text_file.h"

namespace yomidex {
namespace {

// More than any KANJIDIC file holds.
constexpr std::size_t kMostKanjidicBytes = std::size_t{64} << 20;
// The bytes of a plain file read at once.
constexpr std::size_t kReadBlockBytes = std::size_t{64} << 10;

constexpr std::size_t kRows = kLastKanjiRow - kFirstKanjiRow + 1;
constexpr std::size_t kCells = 0xFE - 0xA1 + 1;
static_assert(kRows * kCells == KanjiFrequencies::kPlaces);

// Where a kanji of the main set stands in places_.
std::size_t slotOf(std::string_view kanji) {
  return (static_cast<unsigned char>(kanji[0]) - kFirstKanjiRow) * kCells +
         (static_cast<unsigned char>(kanji[1]) - 0xA1);
}

}  // namespace

namespace {

// Whether every byte of `bytes` is ASCII.
bool allAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

// The frequency of the KANJIDIC line `line`: the digits of its field "F"
// (F1116), which stands among the codes, before the first reading (the
// first byte past ASCII after the kanji); none where it has none. Most
// lines have none, so the line is searched for an F that begins a field
// (the codes' hexadecimal digits hold F too), and only then are the bytes
// before it checked to be codes.
std::optional<std::uint32_t> frequencyOfLine(std::string_view line) {
  for (std::size_t f = line.find('F', 3); f != std::string_view::npos; f = line.find('F', f + 1)) {
    if (line[f - 1] != ' ') continue;
    std::size_t at = f - 1, end = f + 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    if (end == at + 2 || (end != line.size() && line[end] != ' ')) continue;
    if (!allAscii(line.substr(2, at - 2))) return std::nullopt;
    return kanjiNumberOf(line.substr(at + 2, end - at - 2));
  }
  return std::nullopt;
}

}  // namespace

KanjiFrequencies::KanjiFrequencies(std::string_view text) : places_(KanjiFrequencies::kPlaces, 0) {
  addLine(addLines(text));  // the last line, where no line feed ends it
}

std::string_view KanjiFrequencies::addLines(std::string_view text) {
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n')) {
    addLine(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return text;
}

void KanjiFrequencies::addLine(std::string_view line) {
  // Each line is the kanji, a blank, and its fields: only the kanji and
  // its frequency are read, so that reading the whole file costs little
  // more than its bytes.
  if (line.size() < 3 || line.size() > kMostKanjiLineBytes || line[2] != ' ' ||
      !isKanji(line.substr(0, 2))) {
    return;
  }
  std::optional<std::uint32_t> place = frequencyOfLine(line);
  if (!place || *place == 0 || *place >= kUnranked) return;
  std::uint16_t& slot = places_[slotOf(line.substr(0, 2))];
  if (slot == 0) ++ranked_;
  slot = static_cast<std::uint16_t>(*place);
}

Status KanjiFrequencies::read(const std::string& path, KanjiFrequencies& frequencies) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"),
                                                       &std::fclose);
  if (!file) return Status::ofError(Status::Code::kCannotOpen, "", errno == 0 ? EIO : errno);
  // Read in blocks, a line cut by a block's end carried to the next, so
  // that the file is never held whole: a file of the size KANJIDIC is
  // read in less than half the time that holding it takes.
  std::unique_ptr<char[]> block(new char[kReadBlockBytes]);
  KanjiFrequencies read;
  read.places_.assign(KanjiFrequencies::kPlaces, 0);
  std::size_t carried = 0, total = 0;
  bool passingOver = false;  // the rest of a line longer than a block
  for (;;) {
    std::size_t got = std::fread(block.get() + carried, 1, kReadBlockBytes - carried, file.get());
    total += got;
    if (total == got && isGzip(std::string_view(block.get(), got))) {
      return readCompressed(path, frequencies);
    }
    if (total > kMostKanjidicBytes) return Status::ofError(Status::Code::kTooLarge, "", EFBIG);
    std::string_view bytes(block.get(), carried + got);
    if (passingOver) {
      std::size_t end = bytes.find('\n');
      passingOver = end == std::string_view::npos;
      bytes.remove_prefix(passingOver ? bytes.size() : end + 1);
    }
    std::string_view rest = read.addLines(bytes);
    // A line longer than a block is no KANJIDIC line: passed over.
    passingOver = passingOver || rest.size() == kReadBlockBytes;
    carried = passingOver ? 0 : rest.size();
    std::memmove(block.get(), rest.data(), carried);
    if (got == 0) break;
  }
  if (std::ferror(file.get())) return Status::ofError(Status::Code::kCannotRead, "", EIO);
  read.addLine(std::string_view(block.get(), carried));
  frequencies = std::move(read);
  return Status();
}

Status KanjiFrequencies::readCompressed(const std::string& path, KanjiFrequencies& frequencies) {
  TextBuffer bytes;
  Status read = readFileBytes(path, bytes, kMostKanjidicBytes);
  if (!read.ok()) return read;
  std::string text;
  Status unzipped = gunzip(bytes.view(), kMostKanjidicBytes, text);
  if (!unzipped.ok()) return unzipped;
  frequencies = KanjiFrequencies(text);
  return Status();
}

std::string KanjiFrequencies::placeBytes() const {
  std::string bytes;
  bytes.reserve(2 * kPlaces);
  for (std::size_t slot = 0; slot < kPlaces; ++slot) {
    appendLittleEndian(bytes, places_.empty() ? std::uint16_t{0} : places_[slot]);
  }
  return bytes;
}

KanjiFrequencies KanjiFrequencies::ofPlaceBytes(std::string_view bytes) {
  KanjiFrequencies frequencies;
  frequencies.places_.assign(kPlaces, 0);
  for (std::size_t slot = 0; slot < kPlaces && 2 * slot + 1 < bytes.size(); ++slot) {
    std::uint16_t place = getLittleEndian<std::uint16_t>(bytes.data() + 2 * slot);
    if (place == 0 || place >= kUnranked) continue;
    frequencies.places_[slot] = place;
    ++frequencies.ranked_;
  }
  return frequencies;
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
