// The senses of a gloss written in edict's conventions:
//
//   /(v1,vt) (1) to eat/(2) to live on (e.g. a salary)/to live off/(P)/
//
// A gloss is fields between slashes. A field may begin with groups in
// parentheses (or braces, for a field of use such as {comp}), each a list of
// tags split by commas; a group that is a number, "(2)", begins a new sense.
// A tag that names a part of speech (v1, n, adj-i, v5k-s, ...) belongs to the
// sense's `pos`, any other known tag (uk, abbr, col, comp, ...) to its
// `misc`; the tag P marks the entry as common and belongs to neither. A
// group that holds anything but known tags and numbers is no group of tags:
// it and the rest of its field are gloss text. What is left of a field is one
// gloss of the sense. A field that is an entry's number in edict2 (EntL...)
// is dropped.
//
// A sense without part-of-speech tags of its own takes those of the sense
// before it, as edict means it. Text that does not follow the conventions (no
// slashes, say) is one sense whose one gloss is all of it: parsing never
// fails. The parts are views into the gloss parsed.

#ifndef YOMIDEX_DICTIONARY_GLOSS_SENSES_H_
#define YOMIDEX_DICTIONARY_GLOSS_SENSES_H_

#include <string_view>
#include <vector>

namespace yomidex {

struct Sense {
  std::vector<std::string_view> pos;   // parts of speech
  std::vector<std::string_view> misc;  // other tags
  std::vector<std::string_view> glosses;
};

struct GlossSenses {
  std::vector<Sense> senses;
  bool common = false;  // edict's (P)
};

GlossSenses parseGlossSenses(std::string_view gloss);

// The same into `parsed`, whose storage is used again: for many glosses one
// after the other.
void parseGlossSenses(std::string_view gloss, GlossSenses& parsed);

// Whether `tag` names a part of speech.
bool isPartOfSpeech(std::string_view tag);

}  // namespace yomidex

#endif  // YOMIDEX_DICTIONARY_GLOSS_SENSES_H_
