#include "dictionary/gloss_senses.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "kana/deinflection.h"

namespace yomidex {
namespace {

// Parts of speech with a name of their own; the verb classes v1..., v2...,
// v4... and v5... are told by their first two characters. In byte order.
constexpr std::string_view kPartsOfSpeech[] = {
    "adj",     "adj-f",  "adj-i",     "adj-ix", "adj-kari", "adj-ku",   "adj-na", "adj-nari",
    "adj-no",  "adj-pn", "adj-shiku", "adj-t",  "adv",      "adv-n",    "adv-to", "aux",
    "aux-adj", "aux-v",  "conj",      "cop",    "cop-da",   "ctr",      "exp",    "int",
    "iv",      "n",      "n-adv",     "n-pr",   "n-pref",   "n-suf",    "n-t",    "num",
    "pn",      "pref",   "prt",       "suf",    "unc",      "v-unspec", "vi",     "vk",
    "vn",      "vr",     "vs",        "vs-c",   "vs-i",     "vs-s",     "vt",     "vz",
};

// Tags in parentheses that are not parts of speech: how a word is written
// or used, and its field where edict writes that in parentheses. In byte
// order.
constexpr std::string_view kOtherTags[] = {
    "Buddh",  "MA",      "X",    "abbr", "aphorism", "arch",   "ateji", "chn",  "col",  "comp",
    "dated",  "derog",   "eK",   "ek",   "euph",     "fam",    "fem",   "food", "form", "geom",
    "gikun",  "gram",    "hist", "hon",  "hum",      "iK",     "id",    "ik",   "io",   "joc",
    "ling",   "m-sl",    "male", "math", "mil",      "net-sl", "oK",    "obs",  "obsc", "ok",
    "on-mim", "physics", "poet", "pol",  "proverb",  "quote",  "rK",    "rare", "sK",   "sens",
    "sk",     "sl",      "uK",   "uk",   "vulg",     "yoji",
};

// The tag that marks a common word.
constexpr std::string_view kCommonTag = "P";

// The field that is an entry's number in edict2: EntL and digits.
constexpr std::string_view kEntryNumberMark = "EntL";

bool isDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
  });
}

bool isWordOfUse(std::string_view tag) {
  return !tag.empty() && std::all_of(tag.begin(), tag.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_';
  });
}

// Whether `table` holds `tag`: the tables are in byte order.
template <std::size_t N>
bool holds(const std::string_view (&table)[N], std::string_view tag) {
  return std::binary_search(std::begin(table), std::end(table), tag);
}

template <std::size_t N>
constexpr bool inByteOrder(const std::string_view (&table)[N]) {
  for (std::size_t i = 1; i < N; ++i) {
    if (!(table[i - 1] < table[i])) return false;
  }
  return true;
}
static_assert(inByteOrder(kPartsOfSpeech) && inByteOrder(kOtherTags),
              "the tables of tags are searched by halves");

bool isOtherTag(std::string_view tag) { return holds(kOtherTags, tag); }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Calls `take` with each item of a group's inside, split by commas and
// trimmed, until it returns false; whether none did.
template <typename Take>
bool eachItem(std::string_view inside, Take take) {
  while (true) {
    std::size_t comma = inside.find(',');
    if (!take(trimmed(inside.substr(0, comma)))) return false;
    if (comma == std::string_view::npos) return true;
    inside.remove_prefix(comma + 1);
  }
}

// The inside of the group of tags at the start of `text`, and `text` after
// it; nothing where no group of known tags stands there.
std::optional<std::string_view> takeGroup(std::string_view& text) {
  if (text.empty() || (text.front() != '(' && text.front() != '{')) return std::nullopt;
  char close = text.front() == '(' ? ')' : '}';
  std::size_t end = text.find(close);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view inside = text.substr(1, end - 1);
  bool known = eachItem(inside, [&](std::string_view item) {
    return close == '}'
               ? isWordOfUse(item)
               : isDigits(item) || item == kCommonTag || isPartOfSpeech(item) || isOtherTag(item);
  });
  if (!known) return std::nullopt;
  text = trimmed(text.substr(end + 1));
  return inside;
}

// Calls `group` with the inside of each group of tags at the start of
// `field`; what follows them.
template <typename Group>
std::string_view eachGroup(std::string_view field, Group group) {
  std::string_view text = trimmed(field);
  while (std::optional<std::string_view> inside = takeGroup(text)) group(*inside);
  return text;
}

bool isEntryNumber(std::string_view field) {
  return field.size() > kEntryNumberMark.size() &&
         field.substr(0, kEntryNumberMark.size()) == kEntryNumberMark &&
         std::isdigit(static_cast<unsigned char>(field[kEntryNumberMark.size()])) != 0;
}

}  // namespace

void GlossSenses::clear() {
  parts_.clear();
  senses_.clear();
}

GlossSenses::Range GlossSenses::add(std::string_view gloss) {
  Range range;
  range.first = range.last = static_cast<std::uint32_t>(senses_.size());
  reading_.pos.clear();
  reading_.misc.clear();
  reading_.glosses.clear();
  if (gloss.empty() || gloss.front() != '/') {
    if (!trimmed(gloss).empty()) reading_.glosses.push_back(trimmed(gloss));
  } else {
    std::string_view fields = gloss.substr(1);
    if (!fields.empty() && fields.back() == '/') fields.remove_suffix(1);
    while (true) {
      std::size_t slash = fields.find('/');
      addField(fields.substr(0, slash), range);
      if (slash == std::string_view::npos) break;
      fields.remove_prefix(slash + 1);
    }
  }
  // A sense without glosses says nothing (only the last can be one).
  if (!reading_.glosses.empty()) keepSense(range);
  return range;
}

// Adds what one field holds to the sense being read. A number among its
// groups begins a new sense, which all of their tags belong to: they wait
// in reading_.tags until the groups are read.
void GlossSenses::addField(std::string_view field, Range& range) {
  if (trimmed(field).empty() || isEntryNumber(field)) return;
  bool numbered = false;
  std::vector<std::string_view>& tags = reading_.tags;
  tags.clear();
  std::string_view rest = eachGroup(field, [&](std::string_view inside) {
    eachItem(inside, [&](std::string_view item) {
      if (isDigits(item)) {
        numbered = true;
      } else {
        tags.push_back(item);
      }
      return true;
    });
  });
  if (numbered && !reading_.glosses.empty()) keepSense(range);
  for (std::string_view tag : tags) {
    if (tag == kCommonTag) {
      range.common = true;
    } else {
      (isPartOfSpeech(tag) ? reading_.pos : reading_.misc).push_back(tag);
    }
  }
  if (!rest.empty()) reading_.glosses.push_back(rest);
}

// Keeps the sense read and begins the next. One without parts of speech of
// its own has those of the sense before it.
void GlossSenses::keepSense(Range& range) {
  Spans spans;
  spans.pos = static_cast<std::uint32_t>(parts_.size());
  if (reading_.pos.empty() && range.last > range.first) {
    const Spans& before = senses_.back();
    for (std::uint32_t p = before.pos; p < before.misc; ++p) parts_.push_back(parts_[p]);
  } else {
    parts_.insert(parts_.end(), reading_.pos.begin(), reading_.pos.end());
  }
  spans.misc = static_cast<std::uint32_t>(parts_.size());
  parts_.insert(parts_.end(), reading_.misc.begin(), reading_.misc.end());
  spans.glosses = static_cast<std::uint32_t>(parts_.size());
  parts_.insert(parts_.end(), reading_.glosses.begin(), reading_.glosses.end());
  spans.end = static_cast<std::uint32_t>(parts_.size());
  senses_.push_back(spans);
  ++range.last;
  reading_.pos.clear();
  reading_.misc.clear();
  reading_.glosses.clear();
}

Sense GlossSenses::sense(std::size_t s) const {
  const Spans& spans = senses_[s];
  const std::string_view* parts = parts_.data();
  return Sense{Views(parts + spans.pos, parts + spans.misc),
               Views(parts + spans.misc, parts + spans.glosses),
               Views(parts + spans.glosses, parts + spans.end)};
}

bool isPartOfSpeech(std::string_view tag) {
  if (tag.size() >= 2 && tag[0] == 'v' &&
      std::string_view("1245").find(tag[1]) != std::string_view::npos) {
    return true;
  }
  return holds(kPartsOfSpeech, tag);
}

bool inflects(const GlossSenses& senses, GlossSenses::Range range) {
  for (std::size_t s = range.first; s < range.last; ++s) {
    for (std::string_view tag : senses.sense(s).pos) {
      if ((classesOfPartOfSpeech(tag) & ~(kSuruNoun | kAdjectivalNoun)) != 0) return true;
    }
  }
  return false;
}

namespace {

// The parts of speech of grammar (see namesGrammarAlone), in byte order.
constexpr std::string_view kGrammarTags[] = {"aux", "aux-adj", "aux-v", "conj",
                                             "cop", "exp",     "int",   "prt"};
static_assert(inByteOrder(kGrammarTags));

}  // namespace

bool namesGrammarAlone(const GlossSenses& senses, GlossSenses::Range range) {
  bool any = false;
  for (std::size_t s = range.first; s < range.last; ++s) {
    for (std::string_view tag : senses.sense(s).pos) {
      if (!holds(kGrammarTags, tag)) return false;
      any = true;
    }
  }
  return any;
}

}  // namespace yomidex
