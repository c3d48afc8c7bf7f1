#include "dictionary/edict_format.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "dictionary/dictionary_line.h"
#include "util/parallel.h"

namespace yomidex {
namespace {

// What begins the field of an edict2 entry's number.
constexpr std::string_view kEntryNumber = "/EntL";
// A part of a text converted on a thread of its own: at least this much,
// and at most kMaxParts parts.
constexpr std::size_t kBytesPerPart = std::size_t{4} << 20;
constexpr std::size_t kMaxParts = 8;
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

// The parts of `text` between `separator`s that stand outside parentheses.
std::vector<std::string_view> splitOutside(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(') ++depth;
    if (text[i] == ')' && depth > 0) --depth;
    if (text[i] == separator && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::vector<std::string_view> splitAll(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// `text`, a headword or reading with its groups; a group of a reading that
// names only headwords of `headwords` restricts it to them.
Element elementOf(std::string_view text, const std::vector<Element>& headwords) {
  Element element;
  std::size_t open = text.find('(');
  element.word = text.substr(0, open);
  while (open != std::string_view::npos) {
    std::size_t close = text.find(')', open);
    std::string_view group = text.substr(
        open + 1, close == std::string_view::npos ? std::string_view::npos : close - open - 1);
    std::vector<std::string_view> named = splitAll(group, ';');
    bool restriction = !headwords.empty() && std::all_of(named.begin(), named.end(), [&](auto n) {
      return std::any_of(headwords.begin(), headwords.end(),
                         [&](const Element& h) { return h.word == n; });
    });
    if (restriction) {
      element.restrictedTo.insert(element.restrictedTo.end(), named.begin(), named.end());
    } else {
      for (std::string_view tag : splitAll(group, ',')) {
        if (!tag.empty() && tag != kCommonTag) element.tags.push_back(tag);
      }
    }
    open = close == std::string_view::npos ? close : text.find('(', close);
  }
  return element;
}

std::vector<Element> elementsOf(std::string_view field, const std::vector<Element>& headwords) {
  std::vector<Element> elements;
  for (std::string_view part : splitOutside(field, ';')) {
    if (!part.empty()) elements.push_back(elementOf(part, headwords));
  }
  return elements;
}

// `gloss` without the field of the entry's number.
// Where the entry's number begins in `gloss` ("/EntL..."): its last field
// (a last slash aside); npos where it has none.
std::size_t entryNumberAt(std::string_view gloss) {
  std::string_view fields = gloss;
  if (!fields.empty() && fields.back() == '/') fields.remove_suffix(1);
  std::size_t at = fields.rfind('/');
  if (at == std::string_view::npos) return at;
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

// Whether an edict line's fields are edict2's: several headwords or
// readings, tags on them, or an entry number.
bool isEdict2(std::string_view head, std::string_view reading, std::string_view gloss) {
  auto marked = [](std::string_view field) {
    return field.find(';') != std::string_view::npos || field.find('(') != std::string_view::npos;
  };
  return marked(head) || marked(reading) || entryNumberAt(gloss) != std::string_view::npos;
}

// The word list lines of the edict2 line of `head`, `reading` (none where
// `hasReading` is false) and `gloss`, each ended by a line feed but for the
// last.
void appendEdict2(std::string_view head, bool hasReading, std::string_view reading,
                  std::string_view gloss, std::size_t budget, std::string& out) {
  std::string plainGloss(gloss);
  bool first = true;
  auto line = [&](std::string_view word, const Element* kana,
                  const std::vector<std::string_view>& tags) {
    if (!first && out.size() >= budget) return;  // the first alone, past the budget
    out.append(first ? "" : "\n").append(word);
    first = false;
    if (kana != nullptr)
      out.append(" ").append(kReadingOpenBytes).append(kana->word).append(kReadingCloseBytes);
    out.append(" ").append(taggedGloss(plainGloss, tags));
  };
  if (!hasReading) {
    for (const Element& kana : elementsOf(head, {})) line(kana.word, nullptr, kana.tags);
    if (first) out.append(head).append(" ").append(plainGloss);
    return;
  }
  std::vector<Element> headwords = elementsOf(head, {});
  std::vector<Element> readings = elementsOf(reading, headwords);
  for (const Element& headword : headwords) {
    for (const Element& kana : readings) {
      const auto& to = kana.restrictedTo;
      if (!to.empty() && std::find(to.begin(), to.end(), headword.word) == to.end()) continue;
      std::vector<std::string_view> tags = headword.tags;
      tags.insert(tags.end(), kana.tags.begin(), kana.tags.end());
      line(headword.word, &kana, tags);
    }
  }
  if (first) out.append(head).append(" ").append(plainGloss);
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
  bool edict2 = false;
};

EdictLine fieldsOf(std::string_view line) {
  EdictLine fields;
  std::size_t space = line.find(' ');
  if (space == std::string_view::npos) return fields;
  fields.hasSpace = true;
  fields.head = line.substr(0, space);
  std::string_view rest = line.substr(space + 1);
  fields.gloss = rest;
  if (!rest.empty() && rest[0] == '[') {
    std::size_t end = rest.find("] ", 1);
    if (end != std::string_view::npos) {
      fields.hasReading = true;
      fields.reading = rest.substr(1, end - 1);
      fields.gloss = rest.substr(end + 2);
    }
  }
  fields.edict2 = isEdict2(fields.head, fields.reading, fields.gloss);
  return fields;
}

// The word list line(s) of one edict line (without its line feed), an
// edict2 line's lines within `budget` bytes of `out`.
void appendLine(std::string_view line, std::size_t budget, std::string& out) {
  EdictLine fields = fieldsOf(line);
  if (!fields.hasSpace) {
    out.append(line);
  } else if (fields.edict2) {
    appendEdict2(fields.head, fields.hasReading, fields.reading, fields.gloss, budget, out);
  } else if (fields.hasReading) {
    out.append(fields.head).append(" ").append(kReadingOpenBytes).append(fields.reading);
    out.append(kReadingCloseBytes).append(" ").append(fields.gloss);
  } else {
    out.append(line);
  }
}

// The bytes a line with a reading bracket gains: 【 and 】 are two bytes
// each, [ and ] one.
constexpr std::size_t kBracketGrowth = 2 * kReadingOpenBytes.size() - 2;

// Converts the lines of `text` in place where none is edict2's (each line
// with a reading bracket grows by kBracketGrowth: the lines are moved from
// the last to the first, each to its place at or after where it was);
// false, `text` untouched, where one is.
bool convertInPlace(TextBuffer& text) {
  std::string_view view = text.view();
  std::size_t growth = 0;
  for (std::size_t start = 0; start < view.size();) {
    std::size_t end = std::min(view.find('\n', start), view.size());
    EdictLine fields = fieldsOf(view.substr(start, end - start));
    if (fields.edict2) return false;
    if (fields.hasReading) growth += kBracketGrowth;
    start = end + 1;
  }
  if (growth == 0) return true;
  std::size_t size = view.size();
  text.resize(size + growth);
  char* bytes = text.mutableData();
  std::string_view old(bytes, size);  // the bytes before a line's start stay as they were
  for (std::size_t end = size;;) {
    std::size_t newline = end == 0 ? std::string_view::npos : old.rfind('\n', end - 1);
    std::size_t start = newline == std::string_view::npos ? 0 : newline + 1;
    EdictLine fields = fieldsOf(old.substr(start, end - start));
    if (fields.hasReading) {
      // head " " 【 reading 】 " " gloss, written from its end.
      growth -= kBracketGrowth;
      char* to = bytes + start + growth;
      std::size_t head = fields.head.size();
      std::size_t reading = fields.reading.size();
      std::size_t gloss = fields.gloss.size();
      std::size_t readingAt = head + 1 + kReadingOpenBytes.size();
      std::size_t glossAt = readingAt + reading + kReadingCloseBytes.size() + 1;
      std::memmove(to + glossAt, fields.gloss.data(), gloss);
      to[glossAt - 1] = ' ';
      std::memcpy(to + readingAt + reading, kReadingCloseBytes.data(), kReadingCloseBytes.size());
      std::memmove(to + readingAt, fields.reading.data(), reading);
      std::memcpy(to + head + 1, kReadingOpenBytes.data(), kReadingOpenBytes.size());
      to[head] = ' ';
      std::memmove(to, bytes + start, head);
    } else {
      std::memmove(bytes + start + growth, bytes + start, end - start);
    }
    if (newline == std::string_view::npos) return true;
    bytes[newline + growth] = '\n';
    end = newline;
  }
}

}  // namespace

void convertToWordList(TextBuffer& text) {
  if (!convertInPlace(text)) text = edictAsWordList(text.view());
}

bool dictionaryFormatNamed(std::string_view name, DictionaryFormat& format) {
  if (name == "wordlist") {
    format = DictionaryFormat::kWordList;
  } else if (name == "edict") {
    format = DictionaryFormat::kEdict;
  } else {
    return false;
  }
  return true;
}

TextBuffer edictAsWordList(std::string_view text) {
  // In parts at the same time, each a run of whole lines with its share of
  // the budget, joined in order.
  std::size_t parts = partCountFor(text.size(), kBytesPerPart, kMaxParts);
  std::vector<std::size_t> starts;
  for (std::size_t p = 0; p < parts; ++p) {
    // Each part but the first begins after the line feed at or after its
    // even share's start.
    std::size_t start = partStart(text.size(), p, parts);
    if (p > 0) {
      std::size_t newline = text.find('\n', start - 1);
      start =
          std::max(newline == std::string_view::npos ? text.size() : newline + 1, starts.back());
    }
    starts.push_back(start);
  }
  starts.push_back(text.size());
  std::vector<std::string> converted(parts);
  runParts(parts, [&](std::size_t p) {
    std::string_view part = text.substr(starts[p], starts[p + 1] - starts[p]);
    std::string& out = converted[p];
    out.reserve(part.size() + part.size() / 16);
    std::size_t budget = kExpandedBytesPerByte * part.size() + kWordListBytesOfAnyText / parts;
    for (std::size_t start = 0; start < part.size();) {
      std::size_t end = std::min(part.find('\n', start), part.size());
      appendLine(part.substr(start, end - start), budget, out);
      if (end < part.size()) out.append(1, '\n');
      start = end + 1;
    }
  });
  return TextBuffer::copyOf(converted);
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
