#include "dictionary/gloss_senses.h"

#include <algorithm>
#include <cctype>

namespace yomidex {
namespace {

// Parts of speech with a name of their own; the verb classes v1..., v2...,
// v4... and v5... are told by their first two characters.
constexpr std::string_view kPartsOfSpeech[] = {
    "adj",     "adj-f",  "adj-i",     "adj-ix", "adj-kari", "adj-ku",   "adj-na", "adj-nari",
    "adj-no",  "adj-pn", "adj-shiku", "adj-t",  "adv",      "adv-n",    "adv-to", "aux",
    "aux-adj", "aux-v",  "conj",      "cop",    "cop-da",   "ctr",      "exp",    "int",
    "iv",      "n",      "n-adv",     "n-pr",   "n-pref",   "n-suf",    "n-t",    "num",
    "pn",      "pref",   "prt",       "suf",    "unc",      "v-unspec", "vi",     "vk",
    "vn",      "vr",     "vs",        "vs-c",   "vs-i",     "vs-s",     "vt",     "vz",
};

// Tags in parentheses that are not parts of speech: how a word is written
// or used, and its field where edict writes that in parentheses.
constexpr std::string_view kOtherTags[] = {
    "abbr",    "aphorism", "arch", "ateji",   "Buddh",  "chn",  "col",  "comp", "dated", "derog",
    "eK",      "ek",       "euph", "fam",     "fem",    "food", "form", "geom", "gikun", "gram",
    "hist",    "hon",      "hum",  "iK",      "id",     "ik",   "io",   "joc",  "ling",  "m-sl",
    "MA",      "male",     "math", "mil",     "net-sl", "oK",   "obs",  "obsc", "ok",    "on-mim",
    "physics", "poet",     "pol",  "proverb", "quote",  "rare", "rK",   "sens", "sK",    "sk",
    "sl",      "uK",       "uk",   "vulg",    "X",      "yoji",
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

bool isOtherTag(std::string_view tag) {
  return std::find(std::begin(kOtherTags), std::end(kOtherTags), tag) != std::end(kOtherTags);
}

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The items of a group's inside, split by commas and trimmed.
std::vector<std::string_view> itemsOf(std::string_view inside) {
  std::vector<std::string_view> items;
  while (true) {
    std::size_t comma = inside.find(',');
    items.push_back(trimmed(inside.substr(0, comma)));
    if (comma == std::string_view::npos) return items;
    inside.remove_prefix(comma + 1);
  }
}

// The groups at the start of one field, and what follows them.
struct FieldStart {
  std::vector<std::string_view> tags;
  bool numbered = false;  // a group was a sense's number
  std::string_view rest;
};

// Takes one group of tags from the start of `text`, or nothing where none
// stands there: the group's tags are added to `start`.
bool takeGroup(std::string_view& text, FieldStart& start) {
  if (text.empty() || (text.front() != '(' && text.front() != '{')) return false;
  char close = text.front() == '(' ? ')' : '}';
  std::size_t end = text.find(close);
  if (end == std::string_view::npos) return false;
  std::vector<std::string_view> items = itemsOf(text.substr(1, end - 1));
  bool numbered = false;
  for (std::string_view item : items) {
    bool known = close == '}' ? isWordOfUse(item)
                              : isDigits(item) || item == kCommonTag || isPartOfSpeech(item) ||
                                    isOtherTag(item);
    if (!known) return false;
    numbered = numbered || isDigits(item);
  }
  for (std::string_view item : items) {
    if (!isDigits(item)) start.tags.push_back(item);
  }
  start.numbered = start.numbered || numbered;
  text.remove_prefix(end + 1);
  return true;
}

FieldStart startOf(std::string_view field) {
  FieldStart start;
  std::string_view text = trimmed(field);
  while (takeGroup(text, start)) text = trimmed(text);
  start.rest = text;
  return start;
}

bool isEntryNumber(std::string_view field) {
  return field.size() > kEntryNumberMark.size() &&
         field.substr(0, kEntryNumberMark.size()) == kEntryNumberMark &&
         std::isdigit(static_cast<unsigned char>(field[kEntryNumberMark.size()])) != 0;
}

// A new sense at the end of `senses`, empty, whose storage may be used
// again: `used` senses are in use.
Sense& nextSense(std::vector<Sense>& senses, std::size_t& used) {
  if (used == senses.size()) senses.emplace_back();
  Sense& sense = senses[used++];
  sense.pos.clear();
  sense.misc.clear();
  sense.glosses.clear();
  return sense;
}

// Adds what one field holds to `parsed`, whose last sense in use is
// senses[used - 1].
void addField(std::string_view field, GlossSenses& parsed, std::size_t& used) {
  if (trimmed(field).empty() || isEntryNumber(field)) return;
  FieldStart start = startOf(field);
  if (start.numbered && !parsed.senses[used - 1].glosses.empty()) nextSense(parsed.senses, used);
  Sense& sense = parsed.senses[used - 1];
  for (std::string_view tag : start.tags) {
    if (tag == kCommonTag) {
      parsed.common = true;
    } else {
      (isPartOfSpeech(tag) ? sense.pos : sense.misc).push_back(tag);
    }
  }
  if (!start.rest.empty()) sense.glosses.push_back(start.rest);
}

}  // namespace

bool isPartOfSpeech(std::string_view tag) {
  if (tag.size() >= 2 && tag[0] == 'v' &&
      std::string_view("1245").find(tag[1]) != std::string_view::npos) {
    return true;
  }
  return std::find(std::begin(kPartsOfSpeech), std::end(kPartsOfSpeech), tag) !=
         std::end(kPartsOfSpeech);
}

GlossSenses parseGlossSenses(std::string_view gloss) {
  GlossSenses parsed;
  parseGlossSenses(gloss, parsed);
  return parsed;
}

void parseGlossSenses(std::string_view gloss, GlossSenses& parsed) {
  parsed.common = false;
  std::size_t used = 0;
  nextSense(parsed.senses, used);
  if (gloss.empty() || gloss.front() != '/') {
    if (!trimmed(gloss).empty()) parsed.senses[0].glosses.push_back(trimmed(gloss));
  } else {
    std::string_view fields = gloss.substr(1);
    if (!fields.empty() && fields.back() == '/') fields.remove_suffix(1);
    while (true) {
      std::size_t slash = fields.find('/');
      addField(fields.substr(0, slash), parsed, used);
      if (slash == std::string_view::npos) break;
      fields.remove_prefix(slash + 1);
    }
  }
  // Senses without glosses say nothing (only the last can be one); one
  // without parts of speech of its own has those of the sense before it.
  if (parsed.senses[used - 1].glosses.empty()) --used;
  parsed.senses.resize(used);
  for (std::size_t i = 1; i < used; ++i) {
    if (parsed.senses[i].pos.empty()) parsed.senses[i].pos = parsed.senses[i - 1].pos;
  }
}

}  // namespace yomidex
