#include "dictionary/edict_format.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "util/parallel.h"

namespace yomidex {
namespace {

// What begins the field of an edict2 entry's number.
constexpr std::string_view kEntryNumber = "/EntL";
// A part of a text converted on a thread of its own: at least this much.
constexpr std::size_t kBytesPerPart = std::size_t{4} << 20;
// Headwords and readings tagged so are common: the entry's own (P) says it.
constexpr std::string_view kCommonTag = "P";

// The header line edict and enamdict begin with: a full-width space, three
// full-width question marks, " /", and the file's name.
constexpr std::string_view kHeaderEucJp = "\xA1\xA1\xA1\xA9\xA1\xA9\xA1\xA9 /";
constexpr std::string_view kHeaderUtf8 = "\xE3\x80\x80\xEF\xBC\x9F\xEF\xBC\x9F\xEF\xBC\x9F /";
constexpr std::string_view kHeaderNames[] = {"EDICT", "ENAMDICT"};

// A headword or reading of an edict2 line: the word, the tags of its
// parenthesised groups, and (a reading) the headwords it is restricted to.
struct Element {
  std::string_view word;
  std::vector<std::string_view> tags;
  std::vector<std::string_view> restrictedTo;
};

// The words of a line's headwords, which a reading's group may name.
using HeadwordNames = std::unordered_set<std::string_view>;

// Calls `each` with every part of `text` between `separator`s (empty ones
// too), or those outside parentheses where `outside`. No part is kept.
template <typename Each>
void forEachPart(std::string_view text, char separator, bool outside, Each each) {
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (outside && text[i] == '(') ++depth;
    if (outside && text[i] == ')' && depth > 0) --depth;
    if (text[i] == separator && depth == 0) {
      each(text.substr(start, i - start));
      start = i + 1;
    }
  }
  each(text.substr(start));
}

// Whether every name of `group` (between ';') is a headword's: then the
// group restricts its reading to them.
bool namesHeadwords(std::string_view group, const HeadwordNames& headwords) {
  if (headwords.empty()) return false;
  bool all = true;
  forEachPart(group, ';', false,
              [&](std::string_view name) { all = all && headwords.count(name) != 0; });
  return all;
}

// `text`, a headword or reading with its groups; a group of a reading that
// names only headwords of `headwords` restricts it to them.
Element elementOf(std::string_view text, const HeadwordNames& headwords) {
  Element element;
  std::size_t open = text.find('(');
  element.word = text.substr(0, open);
  while (open != std::string_view::npos) {
    std::size_t close = text.find(')', open);
    std::string_view group = text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    if (namesHeadwords(group, headwords)) {
      forEachPart(group, ';', false,
                  [&](std::string_view name) { element.restrictedTo.push_back(name); });
    } else {
      forEachPart(group, ',', false, [&](std::string_view tag) {
        if (!tag.empty() && tag != kCommonTag) element.tags.push_back(tag);
      });
    }
    open = close == std::string_view::npos ? close : text.find('(', close);
  }
  return element;
}

std::vector<Element> elementsOf(std::string_view field, const HeadwordNames& headwords) {
  std::vector<Element> elements;
  forEachPart(field, ';', true, [&](std::string_view part) {
    if (!part.empty()) elements.push_back(elementOf(part, headwords));
  });
  return elements;
}

// Which readings apply to which headwords: those restricted to none apply
// to every one; the others to the headwords their restriction names. Each
// list in the readings' order.
struct ReadingsApplying {
  std::vector<std::size_t> unrestricted;
  std::unordered_map<std::string_view, std::vector<std::size_t>> restricted;  // by headword

  explicit ReadingsApplying(const std::vector<Element>& readings) {
    for (std::size_t r = 0; r < readings.size(); ++r) {
      if (readings[r].restrictedTo.empty()) unrestricted.push_back(r);
      for (std::string_view name : readings[r].restrictedTo) {
        std::vector<std::size_t>& named = restricted[name];
        if (named.empty() || named.back() != r) named.push_back(r);  // a name given twice
      }
    }
  }

  // Calls `each` with the readings that apply to `headword`, in order,
  // while it says true; false where it said false.
  template <typename Each>
  bool forEachOf(std::string_view headword, Each each) const {
    static const std::vector<std::size_t> kNone;
    auto found = restricted.find(headword);
    const std::vector<std::size_t>& own = found == restricted.end() ? kNone : found->second;
    std::size_t u = 0;
    std::size_t o = 0;
    while (u < unrestricted.size() || o < own.size()) {
      bool fromOwn = u == unrestricted.size() || (o < own.size() && own[o] < unrestricted[u]);
      if (!each(fromOwn ? own[o++] : unrestricted[u++])) return false;
    }
    return true;
  }
};

// Where the entry's number begins in `gloss`: its last field (a last slash
// aside) where that is EntL, digits and an optional X; npos where it is not.
// Read from the end, so a line costs the same however long its gloss.
std::size_t entryNumberAt(std::string_view gloss) {
  std::size_t end = gloss.size();
  if (end > 0 && gloss[end - 1] == '/') --end;
  if (end > 0 && gloss[end - 1] == 'X') --end;
  std::size_t digits = end;
  while (digits > 0 && gloss[digits - 1] >= '0' && gloss[digits - 1] <= '9') --digits;
  if (digits == end || digits < kEntryNumber.size()) return std::string_view::npos;
  std::size_t at = digits - kEntryNumber.size();
  return gloss.substr(at, kEntryNumber.size()) == kEntryNumber ? at : std::string_view::npos;
}

// `gloss` with `tags` before its first gloss, as edict writes them.
std::string taggedGloss(const std::string& gloss, const std::vector<std::string_view>& tags) {
  if (tags.empty() || gloss.empty() || gloss[0] != '/') return gloss;
  std::string tagged = "/(";
  for (std::size_t i = 0; i < tags.size(); ++i) {
    tagged.append(i == 0 ? "" : ",").append(tags[i]);
  }
  return tagged + ") " + gloss.substr(1);
}

// Whether `c` marks an edict2 headword or reading: several of them, or
// tags on one.
bool isEdict2Mark(char c) { return c == ';' || c == '('; }

// The word list lines of the edict2 line of `head`, `reading` (none where
// `hasReading` is false) and `gloss`, each ended by a line feed but for the
// last; returns how many.
std::uint32_t appendEdict2(std::string_view head, bool hasReading, std::string_view reading,
                           std::string_view gloss, std::size_t budget, std::string& out) {
  std::string plainGloss(gloss);
  std::uint32_t lines = 0;
  // Writes a line; false once past the budget, where no more are written
  // (the first is, however long).
  auto line = [&](std::string_view word, const Element* kana,
                  const std::vector<std::string_view>& tags) {
    if (lines > 0 && out.size() >= budget) return false;
    out.append(lines > 0 ? "\n" : "").append(word);
    if (kana != nullptr)
      out.append(" ").append(kReadingOpenBytes).append(kana->word).append(kReadingCloseBytes);
    out.append(" ").append(taggedGloss(plainGloss, tags));
    ++lines;
    return true;
  };
  if (!hasReading) {
    for (const Element& kana : elementsOf(head, {})) {
      if (!line(kana.word, nullptr, kana.tags)) break;
    }
    if (lines == 0) out.append(head).append(" ").append(plainGloss);
    return std::max<std::uint32_t>(lines, 1);
  }
  std::vector<Element> headwords = elementsOf(head, {});
  HeadwordNames names;
  for (const Element& headword : headwords) names.insert(headword.word);
  std::vector<Element> readings = elementsOf(reading, names);
  ReadingsApplying applying(readings);
  for (const Element& headword : headwords) {
    bool more = applying.forEachOf(headword.word, [&](std::size_t r) {
      std::vector<std::string_view> tags = headword.tags;
      tags.insert(tags.end(), readings[r].tags.begin(), readings[r].tags.end());
      return line(headword.word, &readings[r], tags);
    });
    if (!more) return lines;
  }
  if (lines == 0) out.append(head).append(" ").append(plainGloss);
  return std::max<std::uint32_t>(lines, 1);
}

// An edict line's fields: its headword, its reading where the line has a
// reading bracket right after the headword, and its gloss; whether the
// line is edict2's.
struct EdictLine {
  bool hasSpace = false;
  std::string_view head;
  bool hasReading = false;
  std::string_view reading;
  std::string_view gloss;
  bool edict2 = false;  // several headwords or readings, tags on them, or an entry number
};

// Every line of a file is read so: one pass over its headword and reading,
// and none over its gloss but its end.
EdictLine fieldsOf(std::string_view line) {
  EdictLine fields;
  bool marked = false;
  std::size_t space = 0;
  for (; space < line.size() && line[space] != ' '; ++space) marked |= isEdict2Mark(line[space]);
  if (space == line.size()) return fields;
  fields.hasSpace = true;
  fields.head = line.substr(0, space);
  fields.gloss = line.substr(space + 1);
  if (space + 1 < line.size() && line[space + 1] == '[') {
    // The reading runs to the first "] ".
    bool readingMarked = false;
    for (std::size_t i = space + 2; i + 1 < line.size(); ++i) {
      if (line[i] == ']' && line[i + 1] == ' ') {
        fields.hasReading = true;
        fields.reading = line.substr(space + 2, i - space - 2);
        fields.gloss = line.substr(i + 2);
        marked |= readingMarked;
        break;
      }
      readingMarked |= isEdict2Mark(line[i]);
    }
  }
  fields.edict2 = marked || entryNumberAt(fields.gloss) != std::string_view::npos;
  return fields;
}

// The word list line(s) of one edict line (without its line feed), an
// edict2 line's lines within `budget` bytes of `out`; returns how many.
std::uint32_t appendLine(std::string_view line, std::size_t budget, std::string& out) {
  EdictLine fields = fieldsOf(line);
  if (!fields.hasSpace) {
    out.append(line);
  } else if (fields.edict2) {
    return appendEdict2(fields.head, fields.hasReading, fields.reading, fields.gloss, budget, out);
  } else if (fields.hasReading) {
    out.append(fields.head).append(" ").append(kReadingOpenBytes).append(fields.reading);
    out.append(kReadingCloseBytes).append(" ").append(fields.gloss);
  } else {
    out.append(line);
  }
  return 1;
}

// The starts of the parts `text` is converted in, each a run of whole
// lines, and its end.
std::vector<std::size_t> conversionParts(std::string_view text) {
  return partsOfLines(text, partCountFor(text.size(), kBytesPerPart));
}

// Where a line's reading bracket opens and closes, within the text.
struct Bracket {
  std::uint32_t open;
  std::uint32_t close;
};

// Adds the reading brackets of the lines of `text` from `start` to `end`
// to `brackets`, in order; false where a line is edict2's.
bool findBrackets(std::string_view text, std::size_t start, std::size_t end,
                  std::vector<Bracket>& brackets) {
  while (start < end) {
    std::size_t lineEnd = std::min(text.find('\n', start), end);
    std::string_view line = text.substr(start, lineEnd - start);
    EdictLine fields = fieldsOf(line);
    if (fields.edict2) return false;
    if (fields.hasReading) {
      auto open = static_cast<std::uint32_t>(fields.reading.data() - 1 - text.data());
      brackets.push_back({open, open + 1 + static_cast<std::uint32_t>(fields.reading.size())});
    }
    start = lineEnd + 1;
  }
  return true;
}

// The bytes each bracket gains as the word list's.
constexpr std::size_t kOpenGrowth = kReadingOpenBytes.size() - 1;
constexpr std::size_t kCloseGrowth = kReadingCloseBytes.size() - 1;
constexpr std::size_t kBracketGrowth = kOpenGrowth + kCloseGrowth;

// One part of a text converted in place: its bytes from `start` to `end`
// move `before` bytes (what the parts before it gain) and more after each
// of its `brackets`. The part before writes over its first `before` bytes,
// so these are read from `saved`, taken before any part moved.
struct PartInPlace {
  std::size_t start = 0;
  std::size_t end = 0;
  std::size_t before = 0;
  std::vector<Bracket> brackets;
  std::string saved;

  // Moves the bytes from `from` to `to` `by` bytes on: those of the saved
  // bytes from where they were saved, after the others (which lie after
  // them, and may be where these go).
  void move(char* bytes, std::size_t from, std::size_t to, std::size_t by) const {
    std::size_t savedEnd = start + saved.size();
    std::size_t unsaved = std::max(from, savedEnd);
    if (to > unsaved) std::memmove(bytes + unsaved + by, bytes + unsaved, to - unsaved);
    if (from < savedEnd) {
      std::memcpy(bytes + from + by, saved.data() + (from - start), std::min(to, savedEnd) - from);
    }
  }

  // Writes the part's bytes to their places, from the last to the first.
  void convert(char* bytes) const {
    std::size_t growth = before + brackets.size() * kBracketGrowth;
    std::size_t last = end;
    for (auto bracket = brackets.rbegin(); bracket != brackets.rend(); ++bracket) {
      std::size_t open = bracket->open;
      std::size_t close = bracket->close;
      move(bytes, close + 1, last, growth);
      growth -= kCloseGrowth;
      std::memcpy(bytes + close + growth, kReadingCloseBytes.data(), kReadingCloseBytes.size());
      move(bytes, open + 1, close, growth);
      growth -= kOpenGrowth;
      std::memcpy(bytes + open + growth, kReadingOpenBytes.data(), kReadingOpenBytes.size());
      last = open;
    }
    move(bytes, start, last, growth);
  }
};

// Converts the lines of `text` in place where none is edict2's: each
// reading bracket's [ and ] become the word list's, which are longer, so
// every byte moves to its place at or after where it was, in parts at the
// same time. False, `text` untouched, where a line is edict2's, or the
// text is too large for the brackets' places.
bool convertInPlace(TextBuffer& text) {
  std::string_view view = text.view();
  if (view.size() > UINT32_MAX) return false;
  std::vector<std::size_t> starts = conversionParts(view);
  std::vector<PartInPlace> parts(starts.size() - 1);
  std::vector<char> plain(parts.size());
  runParts(parts.size(), [&](std::size_t p) {
    parts[p].start = starts[p];
    parts[p].end = starts[p + 1];
    plain[p] = findBrackets(view, starts[p], starts[p + 1], parts[p].brackets);
  });
  if (std::find(plain.begin(), plain.end(), 0) != plain.end()) return false;
  std::size_t growth = 0;
  for (PartInPlace& part : parts) {
    part.before = growth;
    part.saved.assign(view.substr(part.start, std::min(growth, part.end - part.start)));
    growth += part.brackets.size() * kBracketGrowth;
  }
  if (growth == 0) return true;
  text.resize(view.size() + growth);
  char* bytes = text.mutableData();
  runParts(parts.size(), [&](std::size_t p) { parts[p].convert(bytes); });
  return true;
}

}  // namespace

namespace {

// What one part of a text gives: its word list lines, how many lines it
// has, and its lines that gave other than one line each (their number in
// the part, from 0, and how many).
struct ConvertedPart {
  std::string out;
  std::uint32_t lines = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> lineCounts;
};

// The steps of the lines of `parts`, in order (see line_numbers.h).
std::vector<LineStep> lineStepsOf(const std::vector<ConvertedPart>& parts) {
  std::vector<LineStep> steps;
  std::uint32_t published = 1;  // the part's first line's
  std::uint32_t gained = 0;     // the lines gained before it
  for (const ConvertedPart& part : parts) {
    for (auto [line, count] : part.lineCounts) {
      addLineSteps(published + line + gained, published + line, count, steps);
      gained += count - 1;
    }
    published += part.lines;
  }
  return steps;
}

}  // namespace

void convertToWordList(TextBuffer& text, std::vector<LineStep>& steps) {
  steps.clear();
  if (!convertInPlace(text)) {
    text = edictAsWordList(text.view(), &steps);
    return;
  }
  // The file's header (its name, copyright and date) is no entry: made a
  // blank line of as many bytes, which keeps every line where it was.
  if (beginsWithEdictHeader(text.view())) {
    std::size_t end = std::min(text.view().find('\n'), text.view().size());
    std::fill(text.mutableData(), text.mutableData() + end, ' ');
  }
}

TextBuffer edictAsWordList(std::string_view text, std::vector<LineStep>* steps) {
  // In parts at the same time, each a run of whole lines with its share of
  // the budget, joined in order.
  std::vector<std::size_t> starts = conversionParts(text);
  std::size_t parts = starts.size() - 1;
  std::vector<ConvertedPart> converted(parts);
  runParts(parts, [&](std::size_t p) {
    std::string_view part = text.substr(starts[p], starts[p + 1] - starts[p]);
    ConvertedPart& into = converted[p];
    into.out.reserve(part.size() + part.size() / 16);
    std::size_t budget = kExpandedBytesPerByte * part.size() + kWordListBytesOfAnyText / parts;
    for (std::size_t start = 0; start < part.size(); ++into.lines) {
      std::size_t end = std::min(part.find('\n', start), part.size());
      // The file's header (its name, copyright and date) is no entry: a
      // blank line of as many bytes, as where edict is converted in place.
      bool header = p == 0 && start == 0 && beginsWithEdictHeader(part);
      if (header) into.out.append(end - start, ' ');
      std::uint32_t count =
          header ? 1 : appendLine(part.substr(start, end - start), budget, into.out);
      if (count != 1) into.lineCounts.emplace_back(into.lines, count);
      if (end < part.size()) into.out.append(1, '\n');
      start = end + 1;
    }
  });
  if (steps) *steps = lineStepsOf(converted);
  std::vector<std::string> pieces(parts);
  for (std::size_t p = 0; p < parts; ++p) pieces[p] = std::move(converted[p].out);
  return TextBuffer::copyOf(pieces);
}

std::string_view glossShown(std::string_view gloss) {
  std::size_t at = entryNumberAt(gloss);
  return at == std::string_view::npos ? gloss : gloss.substr(0, at + 1);
}

std::uint64_t entryNumberOf(std::string_view gloss) {
  std::size_t at = entryNumberAt(gloss);
  if (at == std::string_view::npos) return 0;
  std::uint64_t number = 0;
  for (std::size_t i = at + kEntryNumber.size(); i < gloss.size(); ++i) {
    char digit = gloss[i];
    if (digit < '0' || digit > '9' || number > UINT64_MAX / 10 - 9) break;
    number = number * 10 + static_cast<std::uint64_t>(digit - '0');
  }
  return number;
}

bool beginsWithEdictHeader(std::string_view text) {
  for (std::string_view header : {kHeaderEucJp, kHeaderUtf8}) {
    if (text.substr(0, header.size()) != header) continue;
    std::string_view name = text.substr(header.size());
    for (std::string_view known : kHeaderNames) {
      if (name.substr(0, known.size()) == known) return true;
    }
  }
  return false;
}

}  // namespace yomidex
